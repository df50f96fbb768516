/*
 * A single-section axial outline of a mesh, drawn in the outline layer. Plane is built around the
 * axial cutter's cutting transform.
 */
#include "objects/CQlmMeshCutAxial.h"

#include "ct/CQlmLayeredWindow.h"
#include "toolkit/vtkPolyDataCutterAxial.h"

// Plane is initialised from AxialCutter, so AxialCutter must stay declared before Plane.
CQlmMeshCutAxial::CQlmMeshCutAxial()
    : CQlmMeshCut(vtkPolyDataCutterAxial::New(), 1),
      AxialCutter(static_cast<vtkPolyDataCutterAxial*>(this->GetMeshCutter())),
      Plane(AxialCutter->GetTransformCutter(), 1) {}

CQlmMeshCutAxial::~CQlmMeshCutAxial() {
  if (this->Window) this->RemoveFromRenderer();
}

vtkRenderer* CQlmMeshCutAxial::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}
