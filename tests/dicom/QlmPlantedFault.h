#pragma once
// Plants `fault` in the DICOM reading's children for as long as it lives: a
// program linked with this class runs it in each child before each item's
// work (QlmDicomIsolation::BeforeItem). One at a time.
#include <functional>

class QlmPlantedFault {
public:
  explicit QlmPlantedFault(std::function<void()> fault);
  ~QlmPlantedFault();
  QlmPlantedFault(const QlmPlantedFault&) = delete;
  QlmPlantedFault& operator=(const QlmPlantedFault&) = delete;
};
