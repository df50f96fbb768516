#pragma once
// Plants `fault` in the DICOM reading's children for as long as it lives: a
// program linked with this class runs it in each child where the child
// reaches `at` (QlmDicomIsolation::Planted): before each item's work, or
// within a header's reading or a decoding. One at a time.
#include <functional>

#include "dicom/QlmDicomIsolation.h"

class QlmPlantedFault {
public:
  explicit QlmPlantedFault(std::function<void()> fault,
                           QlmDicomIsolation::Seam at = QlmDicomIsolation::Seam::BeforeItem);
  ~QlmPlantedFault();
  QlmPlantedFault(const QlmPlantedFault&) = delete;
  QlmPlantedFault& operator=(const QlmPlantedFault&) = delete;
};
