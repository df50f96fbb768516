/*
 * Draws axial outlines of a multi-part object as one section in the outline layer. Every cutter's
 * transform takes the slice plane's matrix, both when the cutter is made and whenever the input or
 * current slice changes. Drags preview about the body cutter's position in the view and are
 * committed into 3D through the slice plane.
 */
#include "objects/CQlmMultiPartAxial.h"

#include "ct/CQlmLayeredWindow.h"

CQlmMultiPartAxial::CQlmMultiPartAxial() : CQlmMultiPartCut(1), Plane(SlicePlane, 1) {}

CQlmMultiPartAxial::~CQlmMultiPartAxial() {
  if (this->Window) this->RemoveFromRenderer();
}

void CQlmMultiPartAxial::SetInput(vtkImageData* image) {
  this->Plane.SetInput(image);
  this->PlaceFilters();
}

void CQlmMultiPartAxial::SetAxialIndex(int index) {
  const int before = this->Plane.GetCurrentSlice();
  this->Plane.SetAxialIndex(index);
  // Filters are re-placed only when the slice actually changes. An index that resolves to the
  // current slice changes nothing.
  if (this->Plane.GetCurrentSlice() != before) this->PlaceFilters();
}

// Every filter's slice transform takes the plane.
void CQlmMultiPartAxial::PlaceFilters() {
  this->ForEachCutter([this](vtkGeomCutter* cutter) {
    static_cast<Cutter*>(cutter)->GetTransform()->SetMatrix(this->SlicePlane->GetMatrix());
  });
}

vtkGeomCutter* CQlmMultiPartAxial::NewCutter(int slot) {
  Cutter* cutter = this->MakeCutter();
  cutter->SetPartIndex(slot);
  // New cutters start on the current slice, so they match the ones PlaceFilters has already moved.
  cutter->GetTransform()->SetMatrix(this->SlicePlane->GetMatrix());
  return cutter;
}

vtkRenderer* CQlmMultiPartAxial::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmMultiPartAxial::SetInteractionMatrix(const double drag[16]) {
  auto* body = static_cast<Cutter*>(this->GetCutter());
  // Without a body cutter there is no pivot, so no preview is drawn.
  if (!body) return;
  float origin[3];
  body->GetPositionInView(origin);
  // The float view position is widened to the double pivot the preview needs.
  const double pivot[3] = {origin[0], origin[1], origin[2]};
  this->Preview(pivot, drag);
}

// The slice plane's matrix is the frame for CommitInPlane.
void CQlmMultiPartAxial::ApplyMotionTo3D() { this->CommitInPlane(this->SlicePlane->GetMatrix()); }
