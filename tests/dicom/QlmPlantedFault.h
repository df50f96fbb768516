#pragma once
// Plants `fault` in the DICOM reading's children for as long as it lives
// (QlmDicomIsolation::PlantFault).
#include "dicom/QlmDicomIsolation.h"

#include <functional>
#include <utility>

class QlmPlantedFault {
public:
  explicit QlmPlantedFault(std::function<void()> fault) { QlmDicomIsolation::PlantFault(std::move(fault)); }
  ~QlmPlantedFault() { QlmDicomIsolation::PlantFault(nullptr); }
  QlmPlantedFault(const QlmPlantedFault&) = delete;
  QlmPlantedFault& operator=(const QlmPlantedFault&) = delete;
};
