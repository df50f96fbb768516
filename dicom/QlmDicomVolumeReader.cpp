#include "dicom/QlmDicomVolumeReader.h"

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomGapError.h"
#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomPixelDecoder.h"
#include "dicom/QlmDicomResampler.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {
// The share of the progress the decoding takes when a resampling follows.
constexpr double DecodeShare = 0.7;

struct FileWork {
  std::string File;
  std::vector<QlmDicomPixelDecoder::Target> Targets;
  std::vector<size_t> Frames;  // each target's frame, by its index in the frames read
};

// The works of multi-frame files cut into ranges of consecutive frames of
// at most `rangeBytes` decoded each, so that a file's frames decode side by
// side and come back a range at a time.
std::vector<FileWork> InRanges(const std::vector<FileWork>& works, size_t frameBytes, double rangeBytes) {
  const size_t perItem = std::max<size_t>(1, static_cast<size_t>(rangeBytes / frameBytes));
  std::vector<FileWork> ranges;
  for (const FileWork& work : works) {
    std::vector<size_t> order(work.Targets.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&work](size_t a, size_t b) { return work.Targets[a].FrameIndex < work.Targets[b].FrameIndex; });
    for (size_t start = 0; start < order.size(); start += perItem) {
      FileWork range{work.File, {}, {}};
      for (size_t i = start; i < std::min(order.size(), start + perItem); ++i) {
        range.Targets.push_back(work.Targets[order[i]]);
        range.Frames.push_back(work.Frames[order[i]]);
      }
      ranges.push_back(std::move(range));
    }
  }
  return ranges;
}

// What a decoding clamped into the program's values, and in which files:
// "<n> dos valores lidos (<p> %), do arquivo <f>, estavam <beyond> valor
// que o projeto guarda, e ficaram nele."
struct ClampedValues {
  uint64_t Count = 0;
  std::map<size_t, std::string> FileOfWork;  // the works that clamped, in the order of the frames

  void Add(uint64_t count, size_t work, const std::string& file) {
    this->Count += count;
    if (count > 0) this->FileOfWork.emplace(work, file);
  }
  std::string Said(double read, const std::string& beyond) const {
    std::vector<std::string> files;
    for (const auto& [work, file] : this->FileOfWork)
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    return std::to_string(this->Count) + " dos valores lidos (" + QlmDicomText::Number(100.0 * this->Count / read, 1) +
           " %), " + (files.size() == 1 ? "do arquivo " : "dos arquivos ") + QlmDicomText::Files(files) + ", estavam " +
           beyond + " valor que o projeto guarda, e ficaram nele.";
  }
};

// Decodes each work in the children (`rows` x `columns` frames) into its
// targets; placed(i, outcome) follows work i on the calling thread, with
// what it clamped and which of its frames are damaged (all of them when its
// child died on it or ran past the time limit). Throws QlmDicomError naming
// a file that cannot be decoded, or whose decoding was stopped from outside;
// QlmDicomIsolation::ProgramFault naming the file where the program's own
// code aborted.
void Decode(const std::vector<FileWork>& works, int rows, int columns,
            const std::function<void(int, const QlmDicomPixelDecoder::Outcome&)>& placed,
            const std::function<bool()>& cancelled) {
  const size_t sliceSize = static_cast<size_t>(rows) * columns;
  QlmDicomIsolation::Run(
      static_cast<int>(works.size()),
      [&](int i) {
        std::error_code error;
        const double output = 2.0 * sliceSize * works[i].Targets.size();
        QlmDicomIsolation::LimitMemory(
            QlmDicomLimits::DecodeMemory(static_cast<double>(std::filesystem::file_size(works[i].File, error)), output));
        return QlmDicomPixelDecoder::DecodeToBytes(works[i].File, rows, columns, works[i].Targets);
      },
      [&](int i, QlmDicomIsolation::Status status, std::string& bytes) {
        if (status == QlmDicomIsolation::Status::Faulted)
          throw QlmDicomIsolation::ProgramFault("A decodificação do arquivo " + works[i].File + " " +
                                                QlmDicomText::StoppedByTheProgram + ".");
        if (status == QlmDicomIsolation::Status::Failed) throw QlmDicomError(bytes);
        if (status == QlmDicomIsolation::Status::Killed)
          throw QlmDicomError("A decodificação do arquivo " + works[i].File + " " + QlmDicomText::StoppedFromOutside + ".");
        const std::string damaged = "O arquivo " + works[i].File + " está danificado: ";
        QlmDicomPixelDecoder::Outcome outcome;
        if (status == QlmDicomIsolation::Status::TimedOut)
          outcome.Damaged.assign(works[i].Targets.size(), damaged + "sua decodificação passou do tempo limite.");
        else if (status == QlmDicomIsolation::Status::Crashed ||
                 !QlmDicomPixelDecoder::Place(bytes, rows, columns, works[i].Targets, outcome))
          outcome = {{}, std::vector<std::string>(works[i].Targets.size(), damaged + "sua decodificação falhou.")};
        placed(i, outcome);
      },
      cancelled);
}

// The frame numbers (from 1) of a file named as a sentence lists them:
// "3", "3 e 5", "1 a 13 e 20".
std::string FrameNumbers(const std::vector<int>& numbers) {
  std::vector<std::string> runs;
  for (size_t first = 0, last = 0; first < numbers.size(); first = ++last) {
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    runs.push_back(std::to_string(numbers[first]) + (last > first ? " a " + std::to_string(numbers[last]) : ""));
  }
  return QlmDicomText::Files(runs, std::numeric_limits<size_t>::max());
}

// What the reading says of the frames of one file that it left out for one
// damage, `damage` (the sentence that names the file and says why): which
// frames of a multi-frame file (`numbers`, from 1), or the file.
std::string LeftOutSaid(std::string damage, const std::vector<int>& numbers, bool multiFrame) {
  if (damage.ends_with('.')) damage.pop_back();
  if (!multiFrame) return damage + "; ele ficou fora do volume.";
  return damage + (numbers.size() == 1 ? "; o quadro " : "; os quadros ") + FrameNumbers(numbers) +
         (numbers.size() == 1 ? " ficou fora do volume." : " ficaram fora do volume.");
}

// How far the decoding that looks for a frame's padding lifts its values
// (HU), so that those below the program's down to -33792 HU are told apart.
constexpr double PaddingLift = 32768;

// How many of the program values `lifted` (lifted by PaddingLift) take the
// one value below the program's, clamped aside, that most of them take.
uint64_t MostBelow(const std::vector<uint16_t>& lifted) {
  std::vector<uint64_t> counts(static_cast<size_t>(PaddingLift));
  for (const uint16_t value : lifted)
    if (value > 0 && value < PaddingLift) ++counts[value];
  return *std::max_element(counts.begin(), counts.end());
}

// What maps a frame's stored values: its file's Modality LUT Sequence, or
// its rescale (slope, intercept).
using Rescale = std::tuple<bool, double, double>;

Rescale RescaleOf(const QlmDicomFrame& frame) { return {frame.ModalityLut, frame.Slope, frame.Intercept}; }

// The rescale that more than half of the frames share; none when no rescale is.
std::optional<Rescale> SharedRescale(const std::vector<QlmDicomFrame>& frames) {
  std::map<Rescale, size_t> counts;
  for (const QlmDicomFrame& frame : frames) ++counts[RescaleOf(frame)];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == counts.end() || 2 * most->second <= frames.size()) return std::nullopt;
  return most->first;
}

// "a escala dos valores 1 e o deslocamento -1024", "a tabela dos valores do seu arquivo".
std::string Words(const Rescale& rescale) {
  const auto& [lut, slope, intercept] = rescale;
  if (lut) return "a tabela dos valores (Modality LUT Sequence) do seu arquivo";
  return "a escala dos valores " + QlmDicomText::Value(slope) + " e o deslocamento " + QlmDicomText::Value(intercept);
}

// What the other frames have: "1 e -1024", "a tabela dos valores do seu arquivo".
std::string OthersWords(const Rescale& rescale) {
  const auto& [lut, slope, intercept] = rescale;
  return lut ? Words(rescale) : QlmDicomText::Value(slope) + " e " + QlmDicomText::Value(intercept);
}

// Why `frame`, its rescale other than the series' `shared` one, is left
// out: it puts `beyond` of its values out of the program's.
std::string StrayRescaleSaid(const QlmDicomFrame& frame, bool multiFrame, const Rescale& shared, uint64_t beyond) {
  return "A imagem " + frame.Name(multiFrame) + " tem " + Words(RescaleOf(frame)) +
         ", onde as outras imagens da série têm " + OthersWords(shared) + ", o que põe " + std::to_string(beyond) +
         " dos seus valores fora do que o projeto guarda; ela ficou fora do volume.";
}

// That the frames `names` of rescale `own`, other than the series' `shared`
// one, were read by it.
std::string OwnRescaleSaid(const std::vector<std::string>& names, const Rescale& own, const Rescale& shared) {
  const bool one = names.size() == 1;
  return std::string(one ? "A imagem " : "As imagens ") + QlmDicomText::Files(names) + (one ? " tem " : " têm ") +
         Words(own) + ", onde as outras imagens da série têm " + OthersWords(shared) +
         (one ? ", e foi lida assim." : ", e foram lidas assim.");
}

// That the frames of `frames` whose files have a rescale beside their
// Modality LUT Sequence, which the standard allows alone, were read by the
// table; empty when none has.
std::vector<std::string> RescaleBesideSaid(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  std::vector<std::string> names;
  for (const QlmDicomFrame& frame : frames)
    if (frame.RescaleBeside) names.push_back(frame.Name(multiFrame));
  if (names.empty()) return {};
  const bool one = names.size() == 1;
  return {std::string(one ? "A imagem " : "As imagens ") + QlmDicomText::Files(names) + (one ? " tem" : " têm") +
          " uma tabela dos valores (Modality LUT Sequence) e também uma escala e um deslocamento (Rescale Slope e "
          "Rescale Intercept), onde só um dos dois é permitido: " +
          (one ? "foi lida pela tabela." : "foram lidas pela tabela.")};
}

// A refusal of `frames`, saying first which frames were left out before it
// (`leftOut`), which may be why too few are left.
std::string RefusalSaid(const std::vector<QlmDicomFrame>& frames, const std::vector<std::string>& leftOut,
                        const QlmDicomError& error) {
  std::string said;
  for (const std::string& sentence : leftOut) said += sentence + " ";
  // With no frame left, what left them out is all there is to say.
  if (frames.empty() && !said.empty()) said.pop_back();
  return frames.empty() && !said.empty() ? said : said + error.what();
}

// The geometry of `frames`; a refusal says first which frames were left out
// before it (`leftOut`).
QlmDicomGeometry GeometryOf(const std::vector<QlmDicomFrame>& frames, const std::vector<QlmDicomFrame>& leftOutFrames,
                            const std::vector<std::string>& leftOut) {
  try {
    return QlmDicomGeometry(frames, leftOutFrames);
  } catch (const QlmDicomGapError& gap) {
    throw QlmDicomGapError(RefusalSaid(frames, leftOut, gap), gap.Below, gap.Above);
  } catch (const QlmDicomError& error) {
    throw QlmDicomError(RefusalSaid(frames, leftOut, error));
  }
}

// One decoding of the frames read: what it clamped, and the frames it
// found damaged (by their index in the frames read) with the sentence that
// names the file and says why.
struct Decoding {
  ClampedValues Below, Above;
  std::map<size_t, std::string> Damaged;
  std::map<size_t, std::string> Notes;  // what the values of a frame say beyond them
};

// What a decoding for `geometry` of `count` sorted frames fills: without
// resampling, the volume, the slices straight at their places and the
// missing ones to be filled after; else a stack of the slices that the
// resampling reads.
QlmVoxelBuffer DecodedFor(const QlmDicomGeometry& geometry, size_t count) {
  return QlmVoxelBuffer(geometry.Resampled ? static_cast<size_t>(geometry.Columns) * geometry.Rows * count
                                           : geometry.GetVoxelCount());
}

// Where the `k`th of the sorted frames lies in `decoded`, made for `geometry`.
QlmDicomPixelDecoder::Target PlaceOf(const QlmDicomGeometry& geometry, size_t k, QlmVoxelBuffer& decoded) {
  QlmDicomPixelDecoder::Target target;
  target.Voxels = decoded.data();
  if (geometry.Resampled) {
    target.Start = static_cast<std::ptrdiff_t>(k * geometry.Columns * geometry.Rows);
    target.RowStep = geometry.Columns;
  } else {
    target.Start = geometry.Start + geometry.Places[k] * geometry.Steps[2];
    target.ColumnStep = geometry.Steps[0];
    target.RowStep = geometry.Steps[1];
  }
  return target;
}

// Moves the frames kept of a decoding for `before` where a decoding for
// `after` puts them, in a buffer made anew: `kept` holds, for each frame of
// `after`, its index among the frames `before` decoded.
void MoveKept(const QlmDicomGeometry& before, const QlmDicomGeometry& after, const std::vector<size_t>& kept,
              QlmVoxelBuffer& decoded) {
  QlmVoxelBuffer moved = DecodedFor(after, kept.size());
  for (size_t k = 0; k < kept.size(); ++k) {
    const QlmDicomPixelDecoder::Target from = PlaceOf(before, kept[k], decoded), to = PlaceOf(after, k, moved);
    for (std::ptrdiff_t row = 0; row < after.Rows; ++row)
      for (std::ptrdiff_t column = 0; column < after.Columns; ++column)
        to.Voxels[to.Start + row * to.RowStep + column * to.ColumnStep] =
            from.Voxels[from.Start + row * from.RowStep + column * from.ColumnStep];
  }
  decoded = std::move(moved);
}

// Decodes the sorted `frames` into `decoded`, made anew (DecodedFor),
// written while the children run, out of their reach. progress(part)
// follows each work on the calling thread.
Decoding DecodeInto(const QlmDicomGeometry& geometry, const std::vector<QlmDicomFrame>& frames, double rangeBytes,
                    QlmVoxelBuffer& decoded, const std::function<void(double)>& progress,
                    const std::function<bool()>& cancelled) {
  const size_t sliceSize = static_cast<size_t>(geometry.Columns) * geometry.Rows;
  decoded = DecodedFor(geometry, frames.size());
  std::map<std::string, size_t> workOfFile;
  std::vector<FileWork> works;
  for (size_t k = 0; k < frames.size(); ++k) {
    const QlmDicomFrame& frame = frames[k];
    QlmDicomPixelDecoder::Target target = PlaceOf(geometry, k, decoded);
    target.FrameIndex = frame.FrameIndex;
    target.Slope = frame.Slope;
    target.Intercept = frame.Intercept;
    const auto [found, added] = workOfFile.emplace(frame.File, works.size());
    if (added) works.push_back({frame.File, {}, {}});
    works[found->second].Targets.push_back(target);
    works[found->second].Frames.push_back(k);
  }
  works = InRanges(works, 2 * sliceSize, rangeBytes);
  Decoding decoding;
  int done = 0;
  Decode(
      works, geometry.Rows, geometry.Columns,
      [&](int i, const QlmDicomPixelDecoder::Outcome& outcome) {
        decoding.Below.Add(outcome.Values.Below, i, works[i].File);
        decoding.Above.Add(outcome.Values.Above, i, works[i].File);
        for (size_t t = 0; t < outcome.Damaged.size(); ++t)
          if (!outcome.Damaged[t].empty()) decoding.Damaged.emplace(works[i].Frames[t], outcome.Damaged[t]);
        for (size_t t = 0; t < outcome.Notes.size(); ++t)
          if (!outcome.Notes[t].empty()) decoding.Notes.emplace(works[i].Frames[t], outcome.Notes[t]);
        progress(++done / static_cast<double>(works.size()));
      },
      cancelled);
  return decoding;
}

// Leaves the `damaged` frames (by their index) out of `frames`, and of
// `places`, the places of `frames` on the volume's steps, into
// `leftOutFrames`; what it says of them, a sentence a file and damage.
std::vector<std::string> LeaveOutDamaged(const std::map<size_t, std::string>& damaged, std::vector<QlmDicomFrame>& frames,
                                         std::vector<QlmDicomFrame>& leftOutFrames, std::vector<int>& places) {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  std::vector<std::pair<std::string, std::vector<int>>> numbersOfDamage;
  for (const auto& [k, said] : damaged) {
    const auto same = std::find_if(numbersOfDamage.begin(), numbersOfDamage.end(),
                                   [&said](const auto& one) { return one.first == said; });
    if (same == numbersOfDamage.end())
      numbersOfDamage.push_back({said, {frames[k].FrameIndex + 1}});
    else
      same->second.push_back(frames[k].FrameIndex + 1);
    leftOutFrames.push_back(frames[k]);
  }
  for (auto k = damaged.rbegin(); k != damaged.rend(); ++k) {
    frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(k->first));
    places.erase(places.begin() + static_cast<std::ptrdiff_t>(k->first));
  }
  std::vector<std::string> said;
  for (auto& [damage, numbers] : numbersOfDamage) {
    std::sort(numbers.begin(), numbers.end());
    said.push_back(LeftOutSaid(damage, numbers, multiFrame));
  }
  return said;
}

// Whether the frames kept, at `places` in the volume `before` planned, lie
// there in the volume `after` plans: both mapped exactly, alike.
bool SameLayout(const QlmDicomGeometry& before, const QlmDicomGeometry& after, const std::vector<int>& places) {
  return !before.Resampled && !after.Resampled && before.Dimensions == after.Dimensions &&
         before.Start == after.Start && before.Steps == after.Steps && after.Places == places;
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

std::string QlmDicomVolumeReader::Refusal(const QlmDicomSeries& series) {
  try {
    const QlmDicomGeometry geometry(QlmDicomVolumeReader().SelectedFrames(series), series.LeftOutFrames);
  } catch (const QlmDicomError& error) {
    return error.what();
  }
  return {};
}

void QlmDicomVolumeReader::CheckCancel() const {
  if (this->Cancel && this->Cancel->load()) throw QlmDicomError(Cancelled);
}

void QlmDicomVolumeReader::Report(double part) const {
  if (this->Progress) this->Progress(part);
}

std::vector<std::string> QlmDicomVolumeReader::LeaveOutStrayRescales(const QlmDicomSeries& series,
                                                                     std::vector<QlmDicomFrame>& frames,
                                                                     std::vector<QlmDicomFrame>& leftOutFrames) const {
  const std::optional<Rescale> shared = SharedRescale(series.Frames);
  if (!shared) return {};
  // Frames of another size are the geometry's to refuse.
  const QlmDicomFrame& reference = QlmDicomGeometry::Reference(frames);
  const int rows = reference.Rows, columns = reference.Columns;
  std::vector<uint16_t> scratch(static_cast<size_t>(rows) * columns);
  // Each stray frame decoded by its own rescale, for the values it puts
  // beyond the program's; and again, lifted by PaddingLift HU, for those
  // below it: the padding of a scan's field of view without a Pixel
  // Padding Value, the one value below it that most of those take, is no
  // value of the frame's.
  std::vector<size_t> strays;
  std::vector<FileWork> works;
  std::vector<std::pair<size_t, bool>> strayOfWork;  // each work's stray, by its index in `strays`, and whether lifted
  for (size_t k = 0; k < frames.size(); ++k) {
    const QlmDicomFrame& frame = frames[k];
    if (RescaleOf(frame) == *shared || frame.Rows != rows || frame.Columns != columns) continue;
    strays.push_back(k);
    QlmDicomPixelDecoder::Target target;
    target.FrameIndex = frame.FrameIndex;
    target.Slope = frame.Slope;
    target.Intercept = frame.Intercept;
    target.Voxels = scratch.data();
    target.RowStep = columns;
    works.push_back({frame.File, {target}, {k}});
    strayOfWork.push_back({strays.size() - 1, false});
    // A table maps no intercept.
    if (frame.ModalityLut) continue;
    target.Intercept += PaddingLift;
    works.push_back({frame.File, {target}, {k}});
    strayOfWork.push_back({strays.size() - 1, true});
  }
  if (strays.empty()) return {};
  std::vector<uint64_t> beyond(strays.size()), padding(strays.size());
  Decode(
      works, rows, columns,
      // A frame damaged at decoding is the decoding's to leave out.
      [&](int i, const QlmDicomPixelDecoder::Outcome& outcome) {
        if (!outcome.Damaged.front().empty()) return;
        const auto [stray, lifted] = strayOfWork[static_cast<size_t>(i)];
        if (lifted)
          padding[stray] = MostBelow(scratch);
        else
          beyond[stray] = outcome.Values.Below + outcome.Values.Above;
      },
      [this] { return this->Cancel && this->Cancel->load(); });
  this->CheckCancel();
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  std::vector<std::string> said;
  std::map<Rescale, std::vector<std::string>> readByTheirOwn;
  std::vector<size_t> leftOut;
  for (size_t s = 0; s < strays.size(); ++s) {
    const QlmDicomFrame& frame = frames[strays[s]];
    // A rescale is the file's word, unless it puts most of the frame's
    // values, its padding aside, beyond the program's.
    if (2 * (beyond[s] - std::min(padding[s], beyond[s])) <= scratch.size() - padding[s]) {
      readByTheirOwn[RescaleOf(frame)].push_back(frame.Name(multiFrame));
      continue;
    }
    said.push_back(StrayRescaleSaid(frame, multiFrame, *shared, beyond[s]));
    leftOut.push_back(strays[s]);
    leftOutFrames.push_back(frame);
  }
  for (auto k = leftOut.rbegin(); k != leftOut.rend(); ++k) frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(*k));
  for (const auto& [own, names] : readByTheirOwn) said.push_back(OwnRescaleSaid(names, own, *shared));
  return said;
}

std::map<size_t, std::string> QlmDicomVolumeReader::DamagedAmong(const std::vector<QlmDicomFrame>& frames,
                                                                  const std::vector<size_t>& which) const {
  // Each frame is decoded at the size its own header gives: a sound frame of
  // another size than the rest is not damaged.
  std::map<std::pair<int, int>, std::vector<size_t>> bySize;
  for (const size_t k : which) bySize[{frames[k].Rows, frames[k].Columns}].push_back(k);
  std::map<size_t, std::string> damaged;
  for (const auto& [size, indices] : bySize) {
    const auto [rows, columns] = size;
    std::vector<uint16_t> scratch(static_cast<size_t>(rows) * columns);
    std::vector<FileWork> works;
    for (const size_t k : indices) {
      QlmDicomPixelDecoder::Target target;
      target.FrameIndex = frames[k].FrameIndex;
      target.Slope = frames[k].Slope;
      target.Intercept = frames[k].Intercept;
      target.Voxels = scratch.data();
      target.RowStep = columns;
      works.push_back({frames[k].File, {target}, {k}});
    }
    Decode(
        works, rows, columns,
        [&](int i, const QlmDicomPixelDecoder::Outcome& outcome) {
          if (!outcome.Damaged.front().empty())
            damaged.emplace(works[static_cast<size_t>(i)].Frames.front(), outcome.Damaged.front());
        },
        [this] { return this->Cancel && this->Cancel->load(); });
    this->CheckCancel();
  }
  return damaged;
}

QlmDicomGeometry QlmDicomVolumeReader::GeometryBesideDamaged(std::vector<QlmDicomFrame>& frames,
                                                          std::vector<QlmDicomFrame>& leftOutFrames,
                                                          std::vector<std::string>& leftOut) const {
  // The frames found sound in an earlier round, by file and frame: none is decoded twice.
  std::set<std::pair<std::string, int>> sound;
  const auto damagedAmong = [&](const std::vector<size_t>& which) {
    std::vector<size_t> unknown;
    for (const size_t k : which)
      if (!sound.count({frames[k].File, frames[k].FrameIndex})) unknown.push_back(k);
    std::map<size_t, std::string> damaged = this->DamagedAmong(frames, unknown);
    for (const size_t k : unknown)
      if (!damaged.count(k)) sound.insert({frames[k].File, frames[k].FrameIndex});
    return damaged;
  };
  for (;;) {
    std::map<size_t, std::string> damaged;
    try {
      return GeometryOf(frames, leftOutFrames, leftOut);
    } catch (const QlmDicomGapError& gap) {
      damaged = damagedAmong({gap.Below, gap.Above});
      if (damaged.empty()) throw;
    } catch (const QlmDicomError&) {
      if (frames.empty()) throw;
      std::vector<size_t> all(frames.size());
      std::iota(all.begin(), all.end(), size_t{0});
      damaged = damagedAmong(all);
      if (damaged.empty()) throw;
    }
    std::vector<int> places(frames.size());
    const std::vector<std::string> said = LeaveOutDamaged(damaged, frames, leftOutFrames, places);
    leftOut.insert(leftOut.end(), said.begin(), said.end());
  }
}

QlmDicomVolume QlmDicomVolumeReader::Read(const QlmDicomSeries& series) const {
  // Loaded once here, the library's dictionaries are the children's too.
  QlmDicomLibrary::Initialize();
  std::vector<QlmDicomFrame> frames = this->SelectedFrames(series);
  std::vector<QlmDicomFrame> leftOutFrames = series.LeftOutFrames;
  std::vector<std::string> leftOut = this->LeaveOutStrayRescales(series, frames, leftOutFrames);
  QlmDicomGeometry geometry = this->GeometryBesideDamaged(frames, leftOutFrames, leftOut);
  const std::function<bool()> cancelled = [this] { return this->Cancel && this->Cancel->load(); };
  const double decodeShare = geometry.Resampled ? DecodeShare : 1.0;
  this->Report(0);
  QlmVoxelBuffer decoded;
  Decoding decoding = DecodeInto(geometry, frames, this->RangeBytes, decoded,
                                 [&](double part) { this->Report(decodeShare * part); }, cancelled);
  this->CheckCancel();
  // A frame damaged at decoding is left out, as the scan leaves out a
  // damaged file: where the frames kept keep their places its place is a
  // gap to fill, else they are moved where they now lie, decoded once.
  if (!decoding.Damaged.empty()) {
    std::vector<size_t> kept;
    for (size_t k = 0; k < frames.size(); ++k)
      if (!decoding.Damaged.count(k)) kept.push_back(k);
    std::vector<int> places = geometry.Places;
    const std::vector<std::string> said = LeaveOutDamaged(decoding.Damaged, frames, leftOutFrames, places);
    leftOut.insert(leftOut.end(), said.begin(), said.end());
    QlmDicomGeometry after = GeometryOf(frames, leftOutFrames, leftOut);
    if (!SameLayout(geometry, after, places)) MoveKept(geometry, after, kept, decoded);
    geometry = std::move(after);
  }

  QlmDicomVolume volume;
  volume.Dimensions = geometry.Dimensions;
  volume.Spacing = geometry.Spacing;
  volume.Origin = geometry.Origin;
  volume.Warnings = leftOut;
  volume.Warnings.insert(volume.Warnings.end(), geometry.Warnings.begin(), geometry.Warnings.end());
  if (geometry.Resampled) {
    const int slices = geometry.Dimensions[2];
    volume.Voxels = QlmVoxelBuffer(geometry.GetVoxelCount());
    QlmDicomResampler::Resample(geometry, decoded, volume.Voxels, [&](int done) {
      this->CheckCancel();
      this->Report(decodeShare + (1 - decodeShare) * (done + 1) / slices);
    });
  } else {
    volume.Voxels = std::move(decoded);
    QlmDicomResampler::FillMissing(geometry, volume.Voxels);
    if (decodeShare < 1) this->Report(1);
  }
  volume.Warnings.insert(volume.Warnings.end(), series.Warnings.begin(), series.Warnings.end());
  const std::vector<std::string> beside = RescaleBesideSaid(frames);
  volume.Warnings.insert(volume.Warnings.end(), beside.begin(), beside.end());
  for (const auto& [k, note] : decoding.Notes) volume.Warnings.push_back(note);
  const double read = static_cast<double>(geometry.Columns) * geometry.Rows * frames.size();
  if (decoding.Below.Count > 0) volume.Warnings.push_back(decoding.Below.Said(read, "abaixo de -1024 HU, o menor"));
  if (decoding.Above.Count > 0) volume.Warnings.push_back(decoding.Above.Said(read, "acima de 64511 HU, o maior"));
  for (const std::string& what : series.CharacterWarnings)
    volume.Warnings.push_back("O texto " + what + " da série tem caracteres que não puderam ser lidos e foram trocados por �.");
  return volume;
}
