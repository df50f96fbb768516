/*
 * Keeps one cross-section cutter per part in step with the placed section matrices, of which there
 * are vtkGeomCross9::Sections. PlaceSection stores a matrix, marks it placed and pushes it to
 * every existing cutter. NewCutter replays all placed matrices into each fresh cutter, so a cutter
 * made later matches the others. The Sections helper gets two callbacks: one places a section, the
 * other spreads a shift to every cutter. A drag is previewed about the body's position in one
 * section and committed in that section's plane.
 */
#include "objects/CQlmMultiPartCross9.h"

#include <algorithm>

#include "ct/CQlmLayeredWindow9.h"

CQlmMultiPartCross9::CQlmMultiPartCross9()
    : CQlmMultiPartCut(vtkGeomCross9::Sections),
      Sections([this](int k, const double elements[16]) { this->PlaceSection(k, elements); },
               [this](int shift) {
                 this->ForEachCutter([shift](vtkGeomCutter* cutter) { static_cast<Cutter*>(cutter)->SetShift(shift); });
               }) {}

CQlmMultiPartCross9::~CQlmMultiPartCross9() {
  if (this->Window) this->RemoveFromRenderer();
}

void CQlmMultiPartCross9::PlaceSection(int k, const double elements[16]) {
  std::copy(elements, elements + 16, this->Placed[k].begin());
  this->HasPlaced[k] = true;
  this->ForEachCutter(
      [k, elements](vtkGeomCutter* cutter) { static_cast<Cutter*>(cutter)->SetSectionMatrix(k, elements); });
}

vtkGeomCutter* CQlmMultiPartCross9::NewCutter(int slot) {
  Cutter* cutter = this->MakeCutter();
  cutter->SetPartIndex(slot);
  for (int k = 0; k < vtkGeomCross9::Sections; ++k) {
    // Only sections placed so far are copied; the rest keep whatever the new cutter starts with.
    if (this->HasPlaced[k]) cutter->SetSectionMatrix(k, this->Placed[k].data());
  }
  return cutter;
}

void CQlmMultiPartCross9::SetVisibility(int visible) {
  this->CQlmMultiPartCut::SetVisibility(visible);
  this->Sections.Invalidate();
}

vtkRenderer* CQlmMultiPartCross9::SectionRenderer(int k) const {
  // Each section k draws in the outline layer of its own cell; null while no window is set.
  return this->Window ? this->Window->GetCellLayerRenderer(k, QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmMultiPartCross9::SetInteractionMatrix(int section, const double drag[16]) {
  auto* body = static_cast<Cutter*>(this->GetCutter());
  if (!body) return;
  float origin[3];
  body->GetPositionInSection(section, origin);
  // The section position comes back as float and is widened to double for Preview.
  const double pivot[3] = {origin[0], origin[1], origin[2]};
  this->Preview(pivot, drag);
}

void CQlmMultiPartCross9::ApplyUserMatrix(int section) {
  auto* body = static_cast<Cutter*>(this->GetCutter());
  vtkMatrix4x4* plane = body ? body->GetSectionMatrix(section) : nullptr;
  // Without a cutter or a matrix for that section the drag ends instead of committing.
  if (plane) this->CommitInPlane(plane);
  else this->EndDrag();
}
