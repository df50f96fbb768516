/*
 * Helpers shared by the import tests. They run the program with arguments and split its output
 * into lines. They also build test series on disk: copies changed by dcmodify, a copy with a run
 * of slices removed, very deep folders and folders holding a previous project that cannot be
 * written. DICOM attributes are read through dcmdump. A written project is opened and its main
 * volume block decoded with CQlmImageCompressor, and the result is compared voxel by voxel with
 * the head CT region or a stepped series.
 */
#include "ImportRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vtkNew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "SmallDisk.h"
#include "dicom/QlmDicomVolume.h"
#include "ct/CQlmImageCompressor.h"
#include "project/CQlmProjectData.h"

namespace ImportRun {

std::string Program() { return QLM_IMPORT_PROGRAM; }

QlmProgramRun Import(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {QLM_IMPORT_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return QlmProgramRun(command);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// When the text has no newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string ModifiedCopy(const QlmTempDir& folder, const std::string& name,
                         const std::vector<std::string>& modifications) {
  const std::string copy = folder.File(name + "-changed");
  std::filesystem::copy(Series(name), copy);
  // -nb makes dcmodify change the copies in place without keeping backup files; each modification
  // is single-quoted so the shell passes it as one word.
  std::string command = "dcmodify -nb";
  for (const std::string& m : modifications) command += " '" + m + "'";
  QlmCommandOutput(command + " '" + copy + "'/*.dcm");
  return copy;
}

std::string Series(const std::string& name) { return QlmJawRegion::Series(name); }

std::string WideGap(const std::string& folder) {
  std::filesystem::copy(Series("plain"), folder);
  for (const char* name : {"slice08.dcm", "slice09.dcm", "slice10.dcm", "slice11.dcm", "slice12.dcm"})
    std::filesystem::remove(folder + "/" + name);
  return folder;
}

std::string DumpedValue(const std::string& file, const std::string& tag) {
  const std::string line = QlmCommandOutput("dcmdump +P " + tag + " '" + file + "'");
  // dcmdump prints the value between the first '[' and ']' of its line; an absent tag gives no
  // brackets and so an empty string.
  const size_t open = line.find('['), close = line.find(']');
  return open == std::string::npos || close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

std::string SeriesUid(const std::string& folder) { return DumpedValue(folder + "/slice00.dcm", "0020,000e"); }

vtkSmartPointer<vtkImageData> ProjectVolume(const std::string& project) {
  CQlmProjectData data;
  if (!data.Open(project)) return nullptr;
  auto volume = vtkSmartPointer<vtkImageData>::New();
  CQlmImageCompressor* codec = CQlmImageCompressor::New();
  codec->ImageData = volume;
  codec->VolumeBlock = data.MainVolumeBlock;
  // The codec is deleted whether decoding worked or not; the volume is returned only on success.
  const bool decoded = codec->Decompress();
  codec->Delete();
  return decoded ? volume : nullptr;
}

namespace {

// Voxels are read in x-fastest order, matching the nested loops. Slice z of the volume is region
// slice first + z * step, e.g. first 2, step 3 gives 2, 5, 8. With halfTurned, x 0 of a 256-wide
// volume compares against column 255.
size_t VoxelsOtherThanTheRegion(const int* d, const uint16_t* voxels, int first, int step, bool halfTurned) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  size_t differing = 0;
  for (int z = 0; z < d[2]; ++z)
    for (int y = 0; y < d[1]; ++y)
      for (int x = 0; x < d[0]; ++x)
        differing += *voxels++ !=
                     region.At(halfTurned ? d[0] - 1 - x : x, halfTurned ? d[1] - 1 - y : y, first + z * step) + 1024;
  return differing;
}

}  // namespace

size_t VoxelsOtherThanTheHeadCT(vtkImageData* volume, int first, int step, bool halfTurned) {
  return VoxelsOtherThanTheRegion(volume->GetDimensions(), static_cast<const uint16_t*>(volume->GetScalarPointer()),
                                  first, step, halfTurned);
}

size_t VoxelsOtherThanTheHeadCT(const QlmDicomVolume& volume, int first, int step) {
  return VoxelsOtherThanTheRegion(volume.Dimensions.data(), volume.Voxels.data(), first, step, false);
}

size_t VoxelsOtherThan(vtkImageData* volume, const QlmSteppedSeries& series) {
  const int* d = volume->GetDimensions();
  const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer());
  size_t differing = 0;
  for (int z = 0; z < d[2]; ++z) {
    const bool read = series.Read(z);
    for (int y = 0; y < d[1]; ++y)
      for (int x = 0; x < d[0]; ++x) differing += std::abs(*voxels++ - series.Expected(x, y, z)) > (read ? 0 : 0.5);
  }
  return differing;
}

std::vector<std::string> AsAUser() {
  // Without root, the permissions already apply, so nothing is put before the program.
  if (::geteuid() != 0) return {};
  return {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
}

std::string DeepFolder(const std::string& folder, size_t characters) {
  // Each level adds 201 characters, e.g. from a 30-character folder, 25 levels reach 5055 ≥ 5000.
  // Each step works relative to an open descriptor, so no call is given the whole long path.
  const std::string name(200, 'p');
  std::string path = folder;
  ::mkdir(folder.c_str(), 0755);
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (descriptor >= 0 && path.size() < characters) {
    ::mkdirat(descriptor, name.c_str(), 0755);
    const int below = ::openat(descriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(descriptor);
    descriptor = below;
    path += "/" + name;
  }
  if (descriptor >= 0) ::close(descriptor);
  return path;
}

std::vector<UnwritableFolder> UnwritableFolders(SmallDisk& disk) {
  for (const char* folder : {"cheia", "leitura", "trancada"}) {
    std::filesystem::create_directory(disk.Folder() + "/" + folder);
    QlmBytes::WriteFile(disk.Folder() + "/" + folder + "/Paciente.qlm", PreviousProject);
  }
  const std::string full = disk.Folder() + "/cheia";
  const std::string readOnly = disk.ReadOnlyFolder() + "/leitura";
  const std::string locked = disk.LockedFolder("trancada");
  // Without a locked folder, no case is returned at all.
  if (locked.empty()) return {};
  return {{full, "o disco da pasta " + full + " está cheio"},
          {readOnly, "o disco da pasta " + readOnly + " é somente leitura"},
          {locked, "não há permissão para gravar na pasta " + locked}};
}

}  // namespace ImportRun
