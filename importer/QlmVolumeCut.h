#pragma once
// A part of the slices of a series cut from its volume read whole, as
// reading that part alone would give it, so that narrowing the slices needs
// no second reading.
#include "dicom/QlmDicomSeries.h"
#include "dicom/QlmDicomVolume.h"

class QlmVolumeCut {
public:
  // Slices `first` to `last` (from 1 in the sorted order, both included, at
  // least 3) of `series`, whose volume read whole is `whole`, into `part`.
  // False, with `part` untouched, when the series or the part is resampled
  // (the part's grid is then not a block of the whole's) or read with other
  // warnings (a missing slice in one of them): read it instead.
  static bool Slices(const QlmDicomSeries& series, const QlmDicomVolume& whole, int first, int last,
                     QlmDicomVolume& part);
};
