/*
 * Checks a mesh's point coordinates for NaN or infinities, handing float and double arrays' raw
 * values to QlmNonNumbers::AnyIn and reading any other array type one component at a time.
 */
#include "toolkit/QlmMeshNumbers.h"

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>

#include "platform/QlmNonNumbers.h"

namespace QlmMeshNumbers {

bool HoldsNonNumber(vtkPoints* points) {
  vtkDataArray* data = points ? points->GetData() : nullptr;
  if (!data) return false;
  const vtkIdType count = data->GetNumberOfValues();
  if (auto* floats = vtkFloatArray::FastDownCast(data)) return QlmNonNumbers::AnyIn(floats->GetPointer(0), count);
  if (auto* doubles = vtkDoubleArray::FastDownCast(data)) return QlmNonNumbers::AnyIn(doubles->GetPointer(0), count);
  const int components = data->GetNumberOfComponents();
  for (vtkIdType i = 0; i < count; ++i) {
    // Flat value index i is tuple i / components, component i % components: with 3 components,
    // value 7 is tuple 2, component 1.
    if (!std::isfinite(data->GetComponent(i / components, static_cast<int>(i % components)))) return true;
  }
  return false;
}

bool HoldsNonNumber(vtkPolyData* mesh) { return mesh && HoldsNonNumber(mesh->GetPoints()); }

}  // namespace QlmMeshNumbers
