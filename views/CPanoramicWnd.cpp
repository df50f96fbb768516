/*
 * Panoramic-view window built on C2DViewWnd that reads its style, render state and curve
 * calculation through the shared Quorvantile object and sends key presses back to it. Curve
 * changes go through FanOut, which sets the CT filter's current curve and then tells the
 * indicator, ruler and panoramic-number followers. A left click in a zoom mode zooms the style
 * instead of reaching the base handler. A zoom click and the release of a pan both rebuild the
 * cross-section marks so they follow the new camera.
 */
#include "views/CPanoramicWnd.h"

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmPositionListener.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

CPanoramicWnd::CPanoramicWnd() : C2DViewWnd(QlmView::Panoramic, QlmView::Axial, QlmView::Cross) {}

CQlmInteractorStyle2* CPanoramicWnd::GetStyle() const { return this->Quorvantile->StylePanoramic; }

bool CPanoramicWnd::IsRendering() const {
  // Rendering needs both the panoramic 3D window and a non-zero Enabled flag; a disabled window
  // shows grey instead.
  return this->Quorvantile->WindowPanoramic && this->Quorvantile->WindowPanoramic->Enabled;
}

int CPanoramicWnd::GetCurrentIndex() const {
  const CQlmPanoramicCalc* calc = this->GetCalc();
  // -1 means there is no calculation, either because there is no CT filter or because the filter
  // has none.
  return calc ? calc->GetCurrentCurve() : -1;
}

int CPanoramicWnd::GetHighestIndex() const {
  const CQlmPanoramicCalc* calc = this->GetCalc();
  // Gives -1 without a calculation, as GetCurrentIndex does; otherwise the curve count itself.
  return calc ? calc->GetCurveCount() : -1;
}

const CQlmPanoramicCalc* CPanoramicWnd::GetCalc() const {
  const CQlmCTFilter* filters = this->Quorvantile->CTFilter;
  return filters ? filters->GetCalc() : nullptr;
}

void CPanoramicWnd::FanOut(int index) {
  CQlmCTFilter* filters = this->Quorvantile->CTFilter;
  // Requires a CT filter. The filter's curve is set before the followers are told.
  filters->SetCurrentCurve(index);
  // The indicator and ruler followers each get the same index; a stage without a follower is
  // skipped.
  for (int stage : {CQlmPositionListener::Indicators, CQlmPositionListener::Rullers}) {
    if (CQlmPositionListener* follower = this->GetFollower(stage)) follower->SetPanoramicIndex(index);
  }
  if (CQlmPositionListener* number = this->GetFollower(CQlmPositionListener::PanoramicNumber)) {
    // The number follower shows the pan filter's curve offset, not the index passed in.
    number->SetNumber(filters->GetPanFilter()->GetCurveOffset());
  }
}

bool CPanoramicWnd::MayNavigate() const {
  const int tool = this->GetTool();
  // Navigation needs a thin panoramic and a tool other than curve drawing or curve editing.
  return this->MaySetSlice() && tool != DrawCurveTool && tool != EditCurveTool;
}

bool CPanoramicWnd::MaySetSlice() const { return !this->Quorvantile->ThickPanoramic; }

bool CPanoramicWnd::ZoomsOnClick() const {
  // True for ZoomIn through ZoomReset inclusive, the only modes ZoomOnClick handles.
  return QlmState::InRange(this->GetStyle()->GetMode(), QlmState::ZoomIn, QlmState::ZoomReset);
}

void CPanoramicWnd::OnLButtonDown(UINT flags, CPoint point) {
  // Outside a live view or a zoom mode, the click goes to the base handler unchanged.
  if (!this->IsLive() || !this->ZoomsOnClick()) {
    C2DViewWnd::OnLButtonDown(flags, point);
    return;
  }
  this->SetFocus();
  this->UpdateCursor();
  this->ZoomOnClick();
}

void CPanoramicWnd::ZoomOnClick() {
  CQlmInteractorStyle2* style = this->GetStyle();
  switch (style->GetMode()) {
    case QlmState::ZoomIn:
      style->ZoomIn();
      break;
    case QlmState::ZoomOut:
      style->ZoomOut();
      break;
    // Reached only through ZoomsOnClick, so this covers ZoomReset and any mode between ZoomOut and
    // it.
    default:
      style->FitToWindow();
      break;
  }
  // Marks are rebuilt before the render so the frame shows them at the new zoom.
  this->RebuildSectionMarks();
  this->RenderView(QlmView::Panoramic);
}

void CPanoramicWnd::OnLButtonUp(UINT flags, CPoint point) {
  // Of the modes, only a pan has moved the camera by release time; the marks are rebuilt before
  // the base handler finishes the release.
  if (this->IsLive() && this->GetStyle()->GetMode() == QlmState::Pan) this->RebuildSectionMarks();
  C2DViewWnd::OnLButtonUp(flags, point);
}

void CPanoramicWnd::RebuildSectionMarks() {
  if (CQlmIndicator* indicator = this->Quorvantile->Indicator) indicator->Cross->CrossPan->Rebuild();
}

void CPanoramicWnd::PassKeyToController(UINT key, UINT repeat, UINT flags) {
  this->Quorvantile->OnPanoramicViewKeyDown(key, repeat, flags);
}
