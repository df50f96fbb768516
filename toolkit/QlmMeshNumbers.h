#pragma once
// Whether a mesh has a point with a coordinate that is not a number (NaN or
// an infinity): such a mesh is not imported, not kept from a file and not
// written into one (see platform/QlmNonNumbers.h).
class vtkPoints;
class vtkPolyData;

namespace QlmMeshNumbers {

// False for null points.
bool HoldsNonNumber(vtkPoints* points);
// False for a null mesh or one without points.
bool HoldsNonNumber(vtkPolyData* mesh);

}  // namespace QlmMeshNumbers
