#include "QlmPlantedFault.h"

#include <utility>

#include "dicom/QlmDicomIsolation.h"

namespace {

// What the living QlmPlantedFault planted; empty without one.
std::function<void()> planted;

}  // namespace

// The children's seam, which the program leaves undefined.
void QlmDicomIsolation::BeforeItem() {
  if (planted) planted();
}

QlmPlantedFault::QlmPlantedFault(std::function<void()> fault) { planted = std::move(fault); }

QlmPlantedFault::~QlmPlantedFault() { planted = nullptr; }
