/*
 * Shows an implant's outline in the single axial section. A vtkImplantAxial cutter with one
 * section goes to CQlmImplantCut, and its renderer, label and label anchor are supplied here.
 * Drags are previewed about the cutter's fulcrum and committed in the cutter's transform plane.
 */
#include "objects/CQlmImplantAxial.h"

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include "ct/CQlmLayeredWindow.h"
#include "toolkit/vtkImplantAxial.h"

CQlmImplantAxial::CQlmImplantAxial()
    : CQlmImplantCut(vtkImplantAxial::New(), 1), AxialCutter(static_cast<vtkImplantAxial*>(this->GetCutter())),
      Plane(AxialCutter->GetTransformCutter(), 1) {
  // Gives back the reference that vtkImplantAxial::New() returned.
  this->AxialCutter->UnRegister(nullptr);
}

CQlmImplantAxial::~CQlmImplantAxial() {
  if (this->Window) this->RemoveFromRenderer();
}

// Only one section exists, so the section index is ignored.
vtkRenderer* CQlmImplantAxial::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

vtkActor2D* CQlmImplantAxial::SectionLabel(int) const { return this->AxialCutter->GetActorLabel(); }

const double* CQlmImplantAxial::SectionLabelAnchor(int) const { return this->AxialCutter->GetCenterScrew(); }

void CQlmImplantAxial::SetUserMatrix(vtkMatrix4x4* implantMatrix) {
  this->PreviewImplantDrag(this->AxialCutter->GetFulcrum(), implantMatrix);
}

void CQlmImplantAxial::SetConectorUserMatrix(vtkMatrix4x4* connectorMatrix) {
  this->PreviewConectorDrag(this->AxialCutter->GetFulcrum(), connectorMatrix);
}

// The drag is committed in the axial cutter plane's own frame.
void CQlmImplantAxial::ApplyUserMatrix() { this->CommitInPlane(this->AxialCutter->GetTransformCutter()->GetMatrix()); }
