/*
 * Outline of an object in the axial view: a CQlmGeomCut over one vtkGeomAxial cutter, drawn in the
 * window's outline layer, whose drags pivot on the cutter's position in the view.
 */
#include "objects/CQlmGeomAxial.h"

#include "ct/CQlmLayeredWindow.h"
#include "toolkit/vtkGeomAxial.h"

CQlmGeomAxial::CQlmGeomAxial()
    : CQlmGeomCut(vtkGeomAxial::New(), 1), AxialCutter(static_cast<vtkGeomAxial*>(this->GetCutter())),
      Plane(AxialCutter->GetTransform(), 1) {
  this->AxialCutter->UnRegister(nullptr);
}

CQlmGeomAxial::~CQlmGeomAxial() {
  if (this->Window) this->RemoveFromRenderer();
}

vtkRenderer* CQlmGeomAxial::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmGeomAxial::SetInteractionMatrix(const double drag[16]) {
  float origin[3];
  this->AxialCutter->GetPositionInView(origin);
  // Preview takes the pivot in double precision, so the float position is widened.
  const double pivot[3] = {origin[0], origin[1], origin[2]};
  this->Preview(pivot, drag);
}

// The drag is committed in the cutter's current plane, given by its transform's matrix.
void CQlmGeomAxial::ApplyMotionTo3D() { this->CommitInPlane(this->AxialCutter->GetTransform()->GetMatrix()); }
