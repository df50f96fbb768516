// The whole conversion of a 512 x 512 x 400 CT series into a compressed
// volume (read, sort, decode, compress, write), QuorvantileImport beside
// dcm2niix -z y (gzip by pigz in parallel), each a child process timed from
// its start to its end, on the cores this benchmark may use (start it under
// taskset to choose them):
//   Import/<syntax>     QuorvantileImport <series> -o <project>
//   Dcm2niix/<syntax>   dcm2niix -z y -o <folder> <series> (no JPEG-LS in Debian's)
// The series is made from the head CT on first use (a few minutes) under
// <test data>/bench/ct512: upsampled as SampleProject::Upsampled, written by
// GDCM as single-frame CT files, then transcoded by gdcmconv (JPEG 2000
// lossless) and dcmcjpls (JPEG-LS lossless). Counters: the child's peak
// resident memory in MiB and over the volume's bytes (512 x 512 x 400 x 2).
// Goals: Import/plain <= 1.5 x Dcm2niix/plain; Import/j2k <= 0.3 x
// Dcm2niix/j2k; Import/jpegls <= 2 x Import/plain; peak <= 2.5 x the volume.
#include <benchmark/benchmark.h>
#include <gdcmAttribute.h>
#include <gdcmWriter.h>
#include <gdcmUIDGenerator.h>
#include <vtkImageData.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "QlmProgramRun.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SampleProject.h"

namespace fs = std::filesystem;

namespace {

constexpr double VolumeBytes = 512.0 * 512.0 * 400.0 * 2.0;
const char* const Syntaxes[] = {"plain", "j2k", "jpegls"};

fs::path SeriesRoot() { return QlmTestData::Root() / "bench" / "ct512"; }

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

// The series in every syntax, made when missing; empty with the reason in `why`.
bool MakeSeries(std::string& why) {
  const fs::path root = SeriesRoot();
  if (fs::exists(root / ".complete")) return true;
  try {
    vtkSmartPointer<vtkImageData> head = SampleProject::LoadHeadCT(QlmTestData::Path(QlmTestData::CraniumMatrix));
    if (!head) throw std::runtime_error("no head CT in the test data");
    vtkSmartPointer<vtkImageData> volume = SampleProject::Upsampled(head);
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
    return true;
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

// Times `command` (made for an empty output folder) over the benchmark's iterations.
template <class Command>
void TimeConversion(benchmark::State& state, Command command) {
  std::string why;
  if (!MakeSeries(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const fs::path series = SeriesRoot() / Syntaxes[state.range(0)];
  double peak = 0;
  for (auto _ : state) {
    QlmTempDir output;
    const QlmProgramRun run(command(series.string(), output.Path()));
    if (run.Status != 0) {
      state.SkipWithError("the conversion failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    peak = std::max(peak, run.PeakBytes);
  }
  state.SetLabel(Syntaxes[state.range(0)]);
  state.counters["peak_MiB"] = peak / (1024 * 1024);
  state.counters["peak_x_volume"] = peak / VolumeBytes;
}

void Import(benchmark::State& state) {
  TimeConversion(state, [](const std::string& series, const fs::path& output) {
    return std::vector<std::string>{QLM_IMPORT_PROGRAM, series, "-o", (output / "Paciente.qlm").string()};
  });
}

void Dcm2niix(benchmark::State& state) {
  TimeConversion(state, [](const std::string& series, const fs::path& output) {
    return std::vector<std::string>{"dcm2niix", "-z", "y", "-o", output.string(), "-f", "volume", series};
  });
}

}  // namespace

BENCHMARK(Import)->DenseRange(0, 2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Dcm2niix)->DenseRange(0, 1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
