#pragma once
// What of one series' frames forms volumes: the stack that all but a few
// frames share (a tenth of them at most: another size or orientation, a
// scout not marked as one) is kept and the few are left out, said; the
// acquisitions of the series (Acquisition Number) that do not follow one
// another as one stack (interleaved, overlapping, or farther apart than a
// resampling fills) are parted, each a series of its own.
#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomSeries.h"

#include <vector>

class QlmDicomSeriesSplitter {
public:
  // The parts of `series` (its frames unsorted, its files not yet listed),
  // what was left out said in `messages` and in the LeftOut of the part of
  // its acquisition (of each, for an acquisition that no part is).
  static std::vector<QlmDicomSeries> Split(QlmDicomSeries series, QlmDicomMessages& messages);

private:
  // Takes out of `series` the frames off the stack that all but a few share,
  // and returns them.
  static std::vector<QlmDicomFrame> OddFrames(QlmDicomSeries& series);
  // Says that the `odd` frames of `series` were left out, in `messages` and
  // in the series' LeftOut, and keeps them in its LeftOutFrames: where they
  // stand, a gap names them.
  static void LeaveOut(QlmDicomSeries& series, const std::vector<QlmDicomFrame>& odd, QlmDicomMessages& messages);
  static std::vector<QlmDicomSeries> PartAcquisitions(QlmDicomSeries series);
};
