/*
 * Fills in the axial view for the shared 2D view window. Its index is the slice of the CT axial
 * filter, and a move sets that slice, hands it to the position followers and shows the slice's
 * height. A left press with the draw-curve tool or a right press with the edit-curve tool also
 * marks the project modified.
 */
#include "views/CAxialWnd.h"

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTFilter.h"
#include "platform/gui/QlmKeyState.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmPositionListener.h"
#include "views/QlmView.h"

// After an axial move the panoramic view renders before the cross-section view.
CAxialWnd::CAxialWnd() : C2DViewWnd(QlmView::Axial, QlmView::Panoramic, QlmView::Cross) {}

CQlmInteractorStyle2* CAxialWnd::GetStyle() const { return this->Quorvantile->StyleAxial; }

bool CAxialWnd::IsRendering() const {
  return this->Quorvantile->WindowAxial && this->Quorvantile->WindowAxial->Enabled;
}

int CAxialWnd::GetCurrentIndex() const {
  const CQlmCTFilter* filters = this->Quorvantile->CTFilter;
  // Without a CT filter this gives -1, the same as a view with nothing to show.
  return filters ? filters->GetAxialFilter()->GetCurrentSlice() : -1;
}

int CAxialWnd::GetHighestIndex() const {
  const CQlmCTFilter* filters = this->Quorvantile->CTFilter;
  return filters ? filters->GetAxialFilter()->GetMaxSlice() : -1;
}

void CAxialWnd::FanOut(int index) {
  CQlmCTAxialFilter* filter = this->Quorvantile->CTFilter->GetAxialFilter();
  filter->SetSlice(index);
  // Every stage from Indicators through Rullers that has a follower gets the new slice index.
  for (int stage = CQlmPositionListener::Indicators; stage <= CQlmPositionListener::Rullers; ++stage) {
    if (CQlmPositionListener* follower = this->GetFollower(stage)) follower->SetAxialIndex(index);
  }
  if (CQlmPositionListener* number = this->GetFollower(CQlmPositionListener::AxialNumber)) {
    // The number shown is the slice's place along z: index times the z spacing plus the z origin,
    // so slice 10 with spacing 0.5 and origin -20 shows -15.
    number->SetNumber(static_cast<float>(index) * filter->GetSpacing()[2] + filter->GetOrigin()[2]);
  }
}

void CAxialWnd::OnLButtonDown(UINT flags, CPoint point) {
  C2DViewWnd::OnLButtonDown(flags, point);
  // Checked after the base handler, so the press has already reached the style.
  if (this->IsLive() && this->GetTool() == DrawCurveTool) this->MarkModified();
}

void CAxialWnd::OnRButtonDown(UINT flags, CPoint point) {
  C2DViewWnd::OnRButtonDown(flags, point);
  if (this->IsLive() && this->GetTool() == EditCurveTool) this->MarkModified();
}

void CAxialWnd::PassKeyToController(UINT key, UINT repeat, UINT flags) {
  this->Quorvantile->OnAxialViewKeyDown(key, repeat, flags);
  const bool letter = key >= 'A' && key <= 'Z';
  // With Ctrl and Shift held, a letter key also exports the nerve geometry, after the controller
  // has handled the key.
  if (letter && QlmKeyState::IsHeld(VK_SHIFT) && QlmKeyState::IsHeld(VK_CONTROL))
    this->Quorvantile->ExportNerveGeometry();
}
