#pragma once
// Reads one series found by QlmDicomScanner into a QlmDicomVolume: decodes
// its files side by side on the program's threads, maps the sorted frames
// into the program's frame exactly (filling a missing slice between its
// neighbours), or resamples them (gantry tilt, oblique planes, uneven
// spacing) saying so in the volume's warnings, as it says the slices read
// by a rescale other than the one most slices share, those whose own
// rescale puts most of their values beyond the program's and the frames
// found damaged as they are decoded (both left out, their places filled as
// gaps), and the files whose values it clamped.
#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QlmDicomVolumeReader {
public:
  // What a cancelled read throws.
  static constexpr const char* Cancelled = "A leitura da série foi cancelada.";

  // Only the sorted frames first .. last (from 0, both included) are read;
  // the default reads all of them.
  void SetSlices(int first, int last) {
    this->First = first;
    this->Last = last;
  }
  // Called on the calling thread with the part done, 0 .. 1.
  void SetProgress(std::function<void(double)> progress) { this->Progress = std::move(progress); }
  // When the flag turns true, Read stops soon and throws.
  void SetCancel(const std::atomic<bool>* cancel) { this->Cancel = cancel; }
  // The frames of a multi-frame file are decoded in ranges of at most this
  // many bytes of the volume each, side by side (default
  // QlmDicomLimits::FrameRangeBytes).
  void SetRangeBytes(double bytes) { this->RangeBytes = bytes; }

  // Throws QlmDicomError with a Portuguese message naming the files: slices
  // of another size or orientation, duplicated positions, fewer than 3
  // slices or a gap too wide (after the damaged ones are left out, which it
  // names first), a syntax without a codec, a decoding stopped from outside,
  // slices out of range, a cancelled read; QlmDicomIsolation::ProgramFault
  // where the program's own code failed in a file's decoding (never a file's
  // fault).
  QlmDicomVolume Read(const QlmDicomSeries& series) const;
  // Why Read refuses the whole series, judged from what the scan found
  // (its frames' size, place and spacing) without reading a file: the
  // message Read throws; empty when nothing there refuses it.
  static std::string Refusal(const QlmDicomSeries& series);

private:
  std::vector<QlmDicomFrame> SelectedFrames(const QlmDicomSeries& series) const;
  // Where most of the series' frames share one rescale, decodes each of
  // `frames` whose rescale differs by its own: leaves it out when that puts
  // most of its values beyond the program's (a slope or intercept no
  // scanner meant), adding it to `leftOutFrames`; else it is read by its
  // own. What it says of them, naming them.
  std::vector<std::string> LeaveOutStrayRescales(const QlmDicomSeries& series, std::vector<QlmDicomFrame>& frames,
                                                 std::vector<QlmDicomFrame>& leftOutFrames) const;
  // Which of `frames` (by their index, those of `which`) a decoding finds
  // damaged, with the sentence that names each and says why.
  std::map<size_t, std::string> DamagedAmong(const std::vector<QlmDicomFrame>& frames,
                                             const std::vector<size_t>& which) const;
  // The geometry of `frames`, as GeometryOf; where it is refused, the
  // frames that may be why are decoded first (those on the sides of a gap
  // too wide, else all of them; each frame once), and those found damaged
  // are left out (into `leftOutFrames`, said in `leftOut`) before the
  // geometry is taken again: a damaged file refuses no series that the
  // others make, and a refusal names it.
  QlmDicomGeometry GeometryBesideDamaged(std::vector<QlmDicomFrame>& frames, std::vector<QlmDicomFrame>& leftOutFrames,
                                      std::vector<std::string>& leftOut) const;
  void CheckCancel() const;
  void Report(double part) const;

  int First = 0;
  int Last = -1;
  std::function<void(double)> Progress;
  const std::atomic<bool>* Cancel = nullptr;
  double RangeBytes = QlmDicomLimits::FrameRangeBytes;
};
