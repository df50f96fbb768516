#include "dicom/QlmDicomVolumeReader.h"

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomPixelDecoder.h"
#include "dicom/QlmDicomResampler.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>

namespace {
// The share of the progress the decoding takes when a resampling follows.
constexpr double DecodeShare = 0.7;

struct FileWork {
  std::string File;
  std::vector<QlmDicomPixelDecoder::Target> Targets;
};

// The works of multi-frame files cut into ranges of consecutive frames of
// at most `rangeBytes` decoded each, so that a file's frames decode side by
// side and come back a range at a time.
std::vector<FileWork> InRanges(std::vector<FileWork> works, size_t frameBytes, double rangeBytes) {
  const size_t perItem = std::max<size_t>(1, static_cast<size_t>(rangeBytes / frameBytes));
  std::vector<FileWork> ranges;
  for (FileWork& work : works) {
    std::vector<QlmDicomPixelDecoder::Target>& targets = work.Targets;
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.FrameIndex < b.FrameIndex; });
    for (size_t start = 0; start < targets.size(); start += perItem) {
      const auto from = targets.begin() + static_cast<std::ptrdiff_t>(start);
      ranges.push_back({work.File, {from, from + static_cast<std::ptrdiff_t>(std::min(perItem, targets.size() - start))}});
    }
  }
  return ranges;
}

// How many of the values read were clamped to the end of the program's
// values that `beyond` names: "<n> valores (<p> %) ... <beyond> valor que o
// projeto guarda, ficaram nele."
std::string ClampedSaid(uint64_t count, double read, const std::string& beyond) {
  return std::to_string(count) + " dos valores lidos (" + QlmDicomText::Number(100.0 * count / read, 1) + " %) estavam " +
         beyond + " valor que o projeto guarda, e ficaram nele.";
}

}  // namespace

std::vector<QlmDicomFrame> QlmDicomVolumeReader::SelectedFrames(const QlmDicomSeries& series) const {
  std::vector<QlmDicomFrame> frames = series.Frames;
  QlmDicomGeometry::Sort(frames);
  const int count = static_cast<int>(frames.size());
  const int last = this->Last < 0 ? count - 1 : this->Last;
  if (this->First < 0 || this->First > last || last >= count)
    throw QlmDicomError("As imagens " + std::to_string(this->First + 1) + " a " + std::to_string(last + 1) +
                        " não existem: a série tem " + std::to_string(count) + " imagens.");
  return std::vector<QlmDicomFrame>(frames.begin() + this->First, frames.begin() + last + 1);
}

void QlmDicomVolumeReader::CheckCancel() const {
  if (this->Cancel && this->Cancel->load()) throw QlmDicomError(Cancelled);
}

void QlmDicomVolumeReader::Report(double part) const {
  if (this->Progress) this->Progress(part);
}

QlmDicomVolume QlmDicomVolumeReader::Read(const QlmDicomSeries& series) const {
  // Loaded once here, the library's dictionaries are the children's too.
  QlmDicomLibrary::Initialize();
  const std::vector<QlmDicomFrame> frames = this->SelectedFrames(series);
  const QlmDicomGeometry geometry(frames);
  QlmDicomVolume volume;
  volume.Dimensions = geometry.Dimensions;
  volume.Spacing = geometry.Spacing;
  volume.Origin = geometry.Origin;
  volume.Warnings = geometry.Warnings;

  // Without resampling the slices go straight to their place in the volume;
  // otherwise into a stack that the resampling reads. Either is written
  // while the children run, out of their reach.
  const size_t sliceSize = static_cast<size_t>(geometry.Columns) * geometry.Rows;
  QlmVoxelBuffer stack;
  QlmVoxelBuffer& decoded = geometry.Resampled ? stack : volume.Voxels;
  decoded = QlmVoxelBuffer(sliceSize * frames.size());
  std::map<std::string, size_t> workOfFile;
  std::vector<FileWork> works;
  for (size_t k = 0; k < frames.size(); ++k) {
    const QlmDicomFrame& frame = frames[k];
    QlmDicomPixelDecoder::Target target;
    target.FrameIndex = frame.FrameIndex;
    target.Slope = frame.Slope;
    target.Intercept = frame.Intercept;
    target.Voxels = decoded.data();
    if (geometry.Resampled) {
      target.Start = static_cast<std::ptrdiff_t>(k * sliceSize);
      target.RowStep = geometry.Columns;
    } else {
      target.Start = geometry.Start + static_cast<std::ptrdiff_t>(k) * geometry.Steps[2];
      target.ColumnStep = geometry.Steps[0];
      target.RowStep = geometry.Steps[1];
    }
    const auto [found, added] = workOfFile.emplace(frame.File, works.size());
    if (added) works.push_back({frame.File, {}});
    works[found->second].Targets.push_back(target);
  }
  works = InRanges(std::move(works), 2 * sliceSize, this->RangeBytes);

  const double decodeShare = geometry.Resampled ? DecodeShare : 1.0;
  const int fileCount = static_cast<int>(works.size());
  this->Report(0);
  int done = 0;
  QlmDicomPixelDecoder::Clamped clamped;
  QlmDicomIsolation::Run(
      fileCount,
      [&](int i) {
        std::error_code error;
        const double output = 2.0 * sliceSize * works[i].Targets.size();
        QlmDicomIsolation::LimitMemory(
            QlmDicomLimits::DecodeMemory(static_cast<double>(std::filesystem::file_size(works[i].File, error)), output));
        try {
          return QlmDicomPixelDecoder::DecodeToBytes(works[i].File, geometry.Rows, geometry.Columns, works[i].Targets);
        } catch (const QlmDicomError&) {
          throw;
        } catch (const std::bad_alloc&) {
          throw QlmDicomError("O arquivo " + works[i].File +
                              " está danificado: sua decodificação pede mais memória do que o arquivo justifica.");
        } catch (const std::exception&) {
          throw QlmDicomError("O arquivo " + works[i].File + " está danificado: sua decodificação falhou.");
        }
      },
      [&](int i, QlmDicomIsolation::Status status, std::string& bytes) {
        const std::string damaged = "O arquivo " + works[i].File + " está danificado: ";
        if (status == QlmDicomIsolation::Status::Failed) throw QlmDicomError(bytes);
        if (status == QlmDicomIsolation::Status::TimedOut)
          throw QlmDicomError(damaged + "sua decodificação passou do tempo limite.");
        if (status == QlmDicomIsolation::Status::Killed)
          throw QlmDicomError("A decodificação do arquivo " + works[i].File + " " + QlmDicomText::StoppedFromOutside + ".");
        if (status == QlmDicomIsolation::Status::Crashed ||
            !QlmDicomPixelDecoder::Place(bytes, geometry.Rows, geometry.Columns, works[i].Targets, clamped))
          throw QlmDicomError(damaged + "sua decodificação falhou.");
        this->Report(decodeShare * ++done / fileCount);
      },
      [this] { return this->Cancel && this->Cancel->load(); });
  this->CheckCancel();
  if (geometry.Resampled) {
    const int slices = geometry.Dimensions[2];
    volume.Voxels = QlmVoxelBuffer(geometry.GetVoxelCount());
    QlmDicomResampler::Resample(geometry, stack, volume.Voxels, [&](int done) {
      this->CheckCancel();
      this->Report(decodeShare + (1 - decodeShare) * (done + 1) / slices);
    });
  }
  volume.Warnings.insert(volume.Warnings.end(), series.Warnings.begin(), series.Warnings.end());
  const double read = static_cast<double>(sliceSize) * frames.size();
  if (clamped.Below > 0) volume.Warnings.push_back(ClampedSaid(clamped.Below, read, "abaixo de -1024 HU, o menor"));
  if (clamped.Above > 0) volume.Warnings.push_back(ClampedSaid(clamped.Above, read, "acima de 64511 HU, o maior"));
  for (const std::string& what : series.CharacterWarnings)
    volume.Warnings.push_back("O texto " + what + " da série tem caracteres que não puderam ser lidos e foram trocados por �.");
  return volume;
}
