/*
 * A mesh outline with one section per cell of the nine-cell cross-section window, each drawn in
 * its own cell's outline layer. The Sections helper gets two callbacks: one sets section k's
 * cutting matrix, the other sets the cutter's optimise shift.
 */
#include "objects/CQlmMeshCutCross9.h"

#include "ct/CQlmLayeredWindow9.h"
#include "toolkit/vtkPolyDataCutterCross9.h"

CQlmMeshCutCross9::CQlmMeshCutCross9()
    : CQlmMeshCut(vtkPolyDataCutterCross9::New(), vtkPolyDataCutterCross9::Sections),
      CrossCutter(static_cast<vtkPolyDataCutterCross9*>(this->GetMeshCutter())),
      Sections([this](int k, const double elements[16]) { this->CrossCutter->SetMatrixCutter(k, elements); },
               [this](int shift) {
                 this->CrossCutter->SetOptimize(shift);
                 // Marks the cutter as changed so that its outputs are recomputed on the next
                 // update.
                 this->CrossCutter->Modified();
               }) {}

CQlmMeshCutCross9::~CQlmMeshCutCross9() {
  if (this->Window) this->RemoveFromRenderer();
}

vtkRenderer* CQlmMeshCutCross9::SectionRenderer(int k) const {
  return this->Window ? this->Window->GetCellLayerRenderer(k, QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmMeshCutCross9::SetVisibility(int visible) {
  this->CQlmMeshCut::SetVisibility(visible);
  // A visibility change also invalidates the Sections helper.
  this->Sections.Invalidate();
}
