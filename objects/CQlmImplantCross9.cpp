/*
 * Shows an implant's outlines in the cross-sections of a multi-cell window, section k in cell k. A
 * vtkImplantCross9 cutter is the CQlmImplantCut base. CQlmCrossSections places the sections
 * through two callbacks that set section k's plane matrix and the cutter's optimize shift.
 * Section-indexed drags are range-checked against vtkImplantCross9::Sections before being
 * previewed or committed.
 */
#include "objects/CQlmImplantCross9.h"

#include <vtkMatrix4x4.h>

#include "ct/CQlmLayeredWindow9.h"
#include "toolkit/vtkImplantCross9.h"

CQlmImplantCross9::CQlmImplantCross9()
    : CQlmImplantCut(vtkImplantCross9::New(), vtkImplantCross9::Sections),
      CrossCutter(static_cast<vtkImplantCross9*>(this->GetCutter())),
      Sections([this](int k, const double elements[16]) { this->CrossCutter->SetMatrixCutter(k, elements); },
               [this](int shift) { this->CrossCutter->SetOptimize(shift); }) {
  // Gives back the reference that vtkImplantCross9::New() returned.
  this->CrossCutter->UnRegister(nullptr);
}

CQlmImplantCross9::~CQlmImplantCross9() {
  if (this->Window) this->RemoveFromRenderer();
}

void CQlmImplantCross9::SetVisibility(int visible) {
  this->CQlmImplantCut::SetVisibility(visible);
  // Marks the sections invalid, so the next index change cuts every section again.
  this->Sections.Invalidate();
}

vtkRenderer* CQlmImplantCross9::SectionRenderer(int k) const {
  return this->Window ? this->Window->GetCellLayerRenderer(k, QlmViewLayers::OutlineLayer) : nullptr;
}

vtkActor2D* CQlmImplantCross9::SectionLabel(int k) const { return this->CrossCutter->GetActorLabel(k); }

const double* CQlmImplantCross9::SectionLabelAnchor(int k) const { return this->CrossCutter->GetCenterScrew(k); }

void CQlmImplantCross9::SetUserMatrix(int k, vtkMatrix4x4* implantMatrix) {
  // Indexes outside 0 to Sections-1 are ignored.
  if (k < 0 || k >= vtkImplantCross9::Sections) return;
  this->PreviewImplantDrag(this->CrossCutter->GetFulcrum(k), implantMatrix);
}

void CQlmImplantCross9::SetConectorUserMatrix(int k, vtkMatrix4x4* connectorMatrix) {
  if (k < 0 || k >= vtkImplantCross9::Sections) return;
  this->PreviewConectorDrag(this->CrossCutter->GetFulcrum(k), connectorMatrix);
}

void CQlmImplantCross9::ApplyUserMatrix(int k) {
  // A section whose cutter plane is null commits nothing.
  if (vtkMatrix4x4* plane = this->CrossCutter->GetMatrixCutter(k)) this->CommitInPlane(plane);
}
