// The whole conversion of a CT series into a compressed volume (read, sort,
// decode, compress, write), QuorvantileImport beside dcm2niix -z y (gzip by
// pigz in parallel), each a child process timed from its start to its end,
// on the cores this benchmark may use (start it under taskset to choose them):
//   Import/<series>     QuorvantileImport <series> -o <project>
//   Window/<series>/<narrowed>  ImportWindowRun <series> <project> [<slices>]: the
//                       window's way, the series read once for its pictures,
//                       then written whole (0) or its middle half (1)
//   Dcm2niix/<series>   dcm2niix -z y -o <folder> <series> (no JPEG-LS in Debian's)
// The series are made from the head CT on first use (a few minutes each):
// - under <test data>/bench/ct512, 512 x 512 x 400: upsampled as
//   SampleProject::Upsampled, written by GDCM as single-frame CT files, then
//   transcoded by gdcmconv (JPEG 2000 lossless) and dcmcjpls (JPEG-LS lossless);
// - under <test data>/bench/cbct, a cone-beam scan of the jaws, 800 x 800 x
//   600 voxels of 0.2 mm: the jaw region resampled by vtkImageReslice, written
//   by pydicom (make-conebeam-series.py) as one multi-frame Enhanced CT file
//   and as single-frame CT files.
// Counters: the child's peak resident memory in MiB and over the volume's
// bytes, and the project's size on disk.
// Goals: Import/plain <= 1.5 x Dcm2niix/plain; Import/j2k <= 0.3 x
// Dcm2niix/j2k; Import/jpegls <= 2 x Import/plain; peak <= 2.5 x the volume.
#include <benchmark/benchmark.h>
#include <gdcmAttribute.h>
#include <gdcmWriter.h>
#include <gdcmUIDGenerator.h>
#include <vtkImageData.h>
#include <vtkImageReslice.h>
#include <vtkNew.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "QlmProgramRun.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SampleProject.h"

namespace fs = std::filesystem;

namespace {

// A cone-beam scan of the jaws: 16 x 16 x 12 cm in voxels of 0.2 mm.
constexpr int ConeBeamDimensions[3] = {800, 800, 600};
constexpr double ConeBeamSpacing = 0.2;

struct Series {
  const char* Name;
  const char* Folder;  // below <test data>/bench
  double VolumeBytes;
  int Slices;
};
constexpr double SampleBytes = 512.0 * 512.0 * 400.0 * 2.0;
constexpr double ConeBeamBytes = 800.0 * 800.0 * 600.0 * 2.0;
const Series AllSeries[] = {
    {"plain", "ct512/plain", SampleBytes, 400},
    {"j2k", "ct512/j2k", SampleBytes, 400},
    {"jpegls", "ct512/jpegls", SampleBytes, 400},
    {"cbct-series", "cbct/series", ConeBeamBytes, ConeBeamDimensions[2]},
    {"cbct-multiframe", "cbct/multiframe", ConeBeamBytes, ConeBeamDimensions[2]},
};

fs::path BenchRoot() { return QlmTestData::Root() / "bench"; }
fs::path SeriesRoot() { return BenchRoot() / "ct512"; }
fs::path ConeBeamRoot() { return BenchRoot() / "cbct"; }

// One slice of `volume` (HU + 1024) as a CT file of signed HU, its rows
// reversed: the head CT's last row is the face, which lies anterior, at the
// lowest y of the patient frame.
void WriteSlice(vtkImageData* volume, int z, const std::string& study, const std::string& series,
                const fs::path& path) {
  const int* d = volume->GetDimensions();
  const double* spacing = volume->GetSpacing();
  const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer(0, 0, z));
  std::vector<int16_t> pixels(static_cast<size_t>(d[0]) * d[1]);
  for (int y = 0; y < d[1]; ++y)
    for (int x = 0; x < d[0]; ++x)
      pixels[static_cast<size_t>(y) * d[0] + x] = static_cast<int16_t>(voxels[(d[1] - 1 - y) * d[0] + x] - 1024);

  gdcm::Writer writer;
  gdcm::File& file = writer.GetFile();
  file.GetHeader().SetDataSetTransferSyntax(gdcm::TransferSyntax::ExplicitVRLittleEndian);
  gdcm::DataSet& set = file.GetDataSet();
  const auto put = [&set](auto attribute) { set.Replace(attribute.GetAsDataElement()); };
  gdcm::UIDGenerator uids;
  put(gdcm::Attribute<0x0008, 0x0016>{gdcm::MediaStorage::GetMSString(gdcm::MediaStorage::CTImageStorage)});
  put(gdcm::Attribute<0x0008, 0x0018>{uids.Generate()});
  put(gdcm::Attribute<0x0008, 0x0060>{"CT"});
  put(gdcm::Attribute<0x0010, 0x0010>{"Bench^Head"});
  put(gdcm::Attribute<0x0020, 0x000d>{study.c_str()});
  put(gdcm::Attribute<0x0020, 0x000e>{series.c_str()});
  put(gdcm::Attribute<0x0020, 0x0013>{z + 1});
  put(gdcm::Attribute<0x0020, 0x0032>{{-120.0, -120.0, -80.0 + z * spacing[2]}});
  put(gdcm::Attribute<0x0020, 0x0037>{{1, 0, 0, 0, 1, 0}});
  put(gdcm::Attribute<0x0028, 0x0002>{1});
  put(gdcm::Attribute<0x0028, 0x0004>{"MONOCHROME2"});
  put(gdcm::Attribute<0x0028, 0x0010>{static_cast<uint16_t>(d[1])});
  put(gdcm::Attribute<0x0028, 0x0011>{static_cast<uint16_t>(d[0])});
  put(gdcm::Attribute<0x0028, 0x0030>{{spacing[1], spacing[0]}});
  put(gdcm::Attribute<0x0028, 0x0100>{16});
  put(gdcm::Attribute<0x0028, 0x0101>{16});
  put(gdcm::Attribute<0x0028, 0x0102>{15});
  put(gdcm::Attribute<0x0028, 0x0103>{1});
  put(gdcm::Attribute<0x0028, 0x1052>{0});
  put(gdcm::Attribute<0x0028, 0x1053>{1});
  gdcm::DataElement data(gdcm::Tag(0x7fe0, 0x0010));
  data.SetVR(gdcm::VR::OW);
  data.SetByteValue(reinterpret_cast<const char*>(pixels.data()), static_cast<uint32_t>(pixels.size() * 2));
  set.Replace(data);
  writer.SetCheckFileMetaInformation(true);
  writer.SetFileName(path.c_str());
  if (!writer.Write()) throw std::runtime_error("cannot write " + path.string());
}

// Runs a shell command; throws when it fails.
void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The head CT of the test data; throws when it cannot be read.
vtkSmartPointer<vtkImageData> HeadCT() {
  vtkSmartPointer<vtkImageData> head = SampleProject::LoadHeadCT(QlmTestData::Path(QlmTestData::CraniumMatrix));
  if (!head) throw std::runtime_error("no head CT in the test data");
  return head;
}

// The 512 x 512 x 400 series in every syntax, made when missing.
void MakeSample() {
  const fs::path root = SeriesRoot();
  if (fs::exists(root / ".complete")) return;
  vtkSmartPointer<vtkImageData> volume = SampleProject::Upsampled(HeadCT());
  fs::remove_all(root);
  fs::create_directories(root / "plain");
  gdcm::UIDGenerator uids;
  const std::string study = uids.Generate(), series = uids.Generate();
  for (int z = 0; z < volume->GetDimensions()[2]; ++z) {
    char name[32];
    std::snprintf(name, sizeof name, "CT%04d", z);
    WriteSlice(volume, z, study, series, root / "plain" / name);
  }
  const std::string r = "'" + root.string() + "'";
  Shell("mkdir -p " + r + "/j2k " + r + "/jpegls && cd " + r + "/plain && ls | xargs -P $(nproc) -I{} gdcmconv --quiet --j2k {} ../j2k/{}");
  Shell("cd " + r + "/plain && ls | xargs -P $(nproc) -I{} dcmcjpls +el {} ../jpegls/{}");
  Shell("touch " + r + "/.complete");
}

// The jaw region of the head CT on the cone-beam grid, centred on it across
// and from its lowest slice up; air outside it.
vtkSmartPointer<vtkImageData> ConeBeamVolume() {
  vtkSmartPointer<vtkImageData> jaw = SampleProject::JawRegion(HeadCT());
  double bounds[6];
  jaw->GetBounds(bounds);
  vtkNew<vtkImageReslice> reslice;
  reslice->SetInputData(jaw);
  reslice->SetInterpolationModeToLinear();
  reslice->SetBackgroundLevel(0);
  reslice->SetOutputSpacing(ConeBeamSpacing, ConeBeamSpacing, ConeBeamSpacing);
  const double across = ConeBeamSpacing / 2;
  reslice->SetOutputOrigin((bounds[0] + bounds[1]) / 2 - across * (ConeBeamDimensions[0] - 1),
                           (bounds[2] + bounds[3]) / 2 - across * (ConeBeamDimensions[1] - 1), bounds[4]);
  reslice->SetOutputExtent(0, ConeBeamDimensions[0] - 1, 0, ConeBeamDimensions[1] - 1, 0, ConeBeamDimensions[2] - 1);
  reslice->Update();
  return reslice->GetOutput();
}

// The cone-beam scan as a multi-frame file and as a series, made when missing.
void MakeConeBeam() {
  const fs::path root = ConeBeamRoot();
  if (fs::exists(root / ".complete")) return;
  fs::remove_all(root);
  fs::create_directories(root);
  {
    vtkSmartPointer<vtkImageData> volume = ConeBeamVolume();
    const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer());
    const size_t count = static_cast<size_t>(volume->GetNumberOfPoints());
    std::vector<int16_t> hu(count);
    for (size_t i = 0; i < count; ++i) hu[i] = static_cast<int16_t>(voxels[i] - 1024);
    std::ofstream raw(root / "volume.raw", std::ios::binary);
    raw.write(reinterpret_cast<const char*>(hu.data()), static_cast<std::streamsize>(count * 2));
    if (!raw.flush()) throw std::runtime_error("cannot write " + (root / "volume.raw").string());
  }
  const std::string r = "'" + root.string() + "'";
  Shell("/usr/bin/python3 '" QLM_CONEBEAM_SCRIPT "' " + r + " " + std::to_string(ConeBeamDimensions[0]) + " " +
        std::to_string(ConeBeamDimensions[1]) + " " + std::to_string(ConeBeamDimensions[2]) + " " +
        std::to_string(ConeBeamSpacing));
  fs::remove(root / "volume.raw");
  Shell("touch " + r + "/.complete");
}

// The series of `series`, made when missing; false with the reason in `why`.
bool MakeSeries(const Series& series, std::string& why) {
  try {
    if (std::string(series.Folder).rfind("cbct", 0) == 0)
      MakeConeBeam();
    else
      MakeSample();
    return true;
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

// Times `command` (made for an empty output folder) over the benchmark's iterations.
template <class Command>
void TimeConversion(benchmark::State& state, Command command) {
  const Series& series = AllSeries[state.range(0)];
  std::string why;
  if (!MakeSeries(series, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const fs::path folder = BenchRoot() / series.Folder;
  double peak = 0, written = 0;
  for (auto _ : state) {
    QlmTempDir output;
    const QlmProgramRun run(command(folder.string(), output.Path()));
    if (run.Status != 0) {
      state.SkipWithError("the conversion failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    peak = std::max(peak, run.PeakBytes);
    written = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(output.Path())) written += entry.file_size();
  }
  state.SetLabel(series.Name);
  state.counters["peak_MiB"] = peak / (1024 * 1024);
  state.counters["peak_x_volume"] = peak / series.VolumeBytes;
  state.counters["output_MiB"] = written / (1024 * 1024);
}

void Import(benchmark::State& state) {
  TimeConversion(state, [](const std::string& series, const fs::path& output) {
    return std::vector<std::string>{QLM_IMPORT_PROGRAM, series, "-o", (output / "Paciente.qlm").string()};
  });
}

// The window's way; narrowed (second argument 1) to the middle half of the slices.
void Window(benchmark::State& state) {
  const int slices = AllSeries[state.range(0)].Slices;
  const bool narrowed = state.range(1) == 1;
  TimeConversion(state, [&](const std::string& series, const fs::path& output) {
    std::vector<std::string> command{QLM_WINDOW_RUN, series, (output / "Paciente.qlm").string()};
    if (narrowed) {
      command.push_back(std::to_string(slices / 4 + 1));
      command.push_back(std::to_string(slices * 3 / 4));
    }
    return command;
  });
}

void Dcm2niix(benchmark::State& state) {
  TimeConversion(state, [](const std::string& series, const fs::path& output) {
    return std::vector<std::string>{"dcm2niix", "-z", "y", "-o", output.string(), "-f", "volume", series};
  });
}

}  // namespace

BENCHMARK(Import)->DenseRange(0, 4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Window)->ArgsProduct({{0, 3, 4}, {0, 1}})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Dcm2niix)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
