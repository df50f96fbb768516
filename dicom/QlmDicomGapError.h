#pragma once
// The refusal of a series for a gap wider than the reading fills, with the
// frames on its sides (by their index among the sorted frames).
#include "dicom/QlmDicomError.h"

#include <cstddef>
#include <string>

class QlmDicomGapError : public QlmDicomError {
public:
  QlmDicomGapError(const std::string& message, size_t below, size_t above)
      : QlmDicomError(message), Below(below), Above(above) {}

  size_t Below;
  size_t Above;
};
