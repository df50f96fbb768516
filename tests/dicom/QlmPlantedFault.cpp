#include "QlmPlantedFault.h"

#include <utility>

namespace {

// What the living QlmPlantedFault planted, and where; empty without one.
std::function<void()> planted;
QlmDicomIsolation::Seam plantedAt = QlmDicomIsolation::Seam::BeforeItem;

}  // namespace

// The children's seam, which the program leaves undefined.
void QlmDicomIsolation::Planted(Seam seam) {
  if (planted && seam == plantedAt) planted();
}

QlmPlantedFault::QlmPlantedFault(std::function<void()> fault, QlmDicomIsolation::Seam at) {
  planted = std::move(fault);
  plantedAt = at;
}

QlmPlantedFault::~QlmPlantedFault() { planted = nullptr; }
