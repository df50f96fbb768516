/*
 * Runs arch-curve editing from the axial view. ActivateMain greys out the cross sections, shows
 * the arch in the panoramic view and the polyline in the axial view, and makes the axial style
 * pick from Renderer1. DeactivateMain restores the indicators from configuration, re-cuts the
 * objects and renders each view. OnMainViewEvent passes axial events to the point editor for the
 * current mode. Each finished edit runs Recompute, which updates the arch, panoramic and
 * cross-section filters and the indicators, resets the cross-section scroll bar, and renders.
 */
#include "tools/CQlmCorePolyLine.h"

#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "platform/gui/QlmRepaint.h"
#include "tools/CQlmPolyLinePointEditor.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"

namespace {

using Mark = CQlmIndicatorHook::Mark;

// These are the only CQlmCore::Mode values that OnMainViewEvent acts on.
constexpr int MovePoints = 1;
constexpr int AddPoints = 2;

// Views that are null are skipped.
void EnableScrollBar(CWnd* view, bool enabled) {
  if (view) view->EnableScrollBar(SB_VERT, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}


// The values of "Indicators Advanced: " that leaving the editing applies, 0-based.
constexpr int CrossInAxialValue = 3;
constexpr int PanoramicInAxialValue = 4;
constexpr int CrossInPanoramicValue = 8;

}  // namespace

int CQlmCorePolyLine::ScrollMaximum(int maxIndex) { return std::max(0, maxIndex); }

// Example with maxIndex 10: firstIndex 3 gives 7, 15 is clamped to 10 and gives 0, and -2 gives
// 10. With maxIndex -1 the range is 0..0 and the position is 0.
int CQlmCorePolyLine::ScrollPosition(int maxIndex, int firstIndex) {
  const int maximum = ScrollMaximum(maxIndex);
  return maximum - std::clamp(firstIndex, 0, maximum);
}

void CQlmCorePolyLine::ActivateMain(CQlm3DWindow* /*window*/) {
  CQlmQuorvantile& q = *this->Owner;
  CQlmIndicatorHook& indicators = q.Indicators();
  // While editing, the scroll bars of the cross-section and panoramic views are disabled; only the
  // axial view keeps its scroll bar.
  q.WindowCross->Enabled = 0;
  EnableScrollBar(q.CrossView, false);
  q.WindowPanoramic->Enabled = 1;
  EnableScrollBar(q.PanoramicView, false);

  indicators.SetVisibility(Mark::CrossPan, 0);
  indicators.SetVisibility(Mark::AxialPan, 1);

  // Editing works on the middle curve, which is set on both the filter and the indicators so the
  // panoramic image and the marks agree.
  const int arch = q.PanoramicCalc->GetMiddleCurve();
  q.CTFilter->SetCurrentCurve(arch);
  indicators.SetCurrentCurve(arch);
  if (CQlmPositionListener* number = q.PositionListeners[CQlmPositionListener::PanoramicNumber])
    number->SetNumber(q.CTFilter->GetPanFilter()->GetCurveOffset());
  // The scroll position counts from the end: curve count minus current curve.
  if (q.PanoramicView)
    q.PanoramicView->SetScrollPos(SB_VERT, q.PanoramicCalc->GetCurveCount() - q.PanoramicCalc->GetCurrentCurve());

  q.Window3D->Enabled = 1;
  indicators.SetVisibility(Mark::Cross3D, 0);

  q.WindowAxial->Enabled = 1;
  EnableScrollBar(q.AxialView, true);
  indicators.SetVisibility(Mark::CrossAxial, 0);
  indicators.SetVisibility(Mark::PanAxial, 0);
  q.PolyLine->SetVisibility(1);

  CQlmInteractorStruct& record = *q.StyleAxial->GetRecord();
  // While the curve is edited, the axial style picks from Renderer1.
  record.PickRenderer = record.Renderer1;

  // The views paint their wrapper's last picture: repainting is rendering (grey while disabled).
  q.WindowCross->Render();
  q.WindowPanoramic->Render();
  q.WindowAxial->Render();
  this->Render3DIfIndicated();
}

void CQlmCorePolyLine::DeactivateMain(CQlm3DWindow* /*window*/) {
  CQlmQuorvantile& q = *this->Owner;
  // Without the bar the views take their new size now: each renders once, at that size.
  q.CurveEditing = 0;
  q.ShowReformatToolBar(FALSE);

  q.WindowCross->Enabled = 1;
  EnableScrollBar(q.CrossView, true);
  EnableScrollBar(q.PanoramicView, true);
  q.PolyLine->SetVisibility(0);

  // These defaults stand for any value the configuration does not supply; only indices 3, 4 and 8
  // are used here.
  int values[18] = {0, 0, 5, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0};
  ReadConfigIndicatorsAdvanced(values);
  CQlmIndicatorHook& indicators = q.Indicators();
  indicators.SetVisibility(Mark::CrossAxial, values[CrossInAxialValue]);
  indicators.SetVisibility(Mark::PanAxial, values[PanoramicInAxialValue]);
  indicators.SetVisibility(Mark::CrossPan, values[CrossInPanoramicValue]);

  // The objects' sections follow the arch before the cross-section view shows them.
  q.ArchChanged();

  // The views paint their wrapper's last picture: repainting is rendering.
  const QlmRepaint::Painting drawing;
  q.WindowCross->Render();
  q.WindowAxial->Render();
  // The toggle inverts the flag again: the planes come back as they were, and the 3D view renders.
  q.IndicatorSwitches[4] = !q.IndicatorSwitches[4];
  q.Toggle3DCrossIndicator();
  // Last, the thick panoramic's slabs that leaving began before the bar went.
  q.CTFilter->GetPanFilter()->FinishUpdate();
  q.WindowPanoramic->Render();
}

void CQlmCorePolyLine::OnMainViewEvent() {
  CQlmInteractorStyle2& style = *this->Owner->StyleAxial;
  const int event = style.GetRecord()->Event;
  // The two tests are independent; any other mode ignores the event.
  if (this->Mode == AddPoints) this->OnAddPointsEvent(style, event);
  if (this->Mode == MovePoints) this->OnMovePointsEvent(style, event);
}

void CQlmCorePolyLine::OnAddPointsEvent(CQlmInteractorStyle2& style, int event) {
  if (event == QlmEvent::LeftDown) {
    // The point is added at the press position, and the style is left in the Select state.
    CQlmPolyLinePointEditor::AddPointAtCursor(*this->Owner->PolyLine, style, style.PressPosition, QlmState::Select);
  } else if (event == QlmEvent::LeftUp) {
    // Recompute waits for the release, so during the press only the axial view renders.
    this->Recompute();
  }
}

void CQlmCorePolyLine::OnMovePointsEvent(CQlmInteractorStyle2& style, int event) {
  // Recompute runs only when MoveModeEvent reports a finished edit.
  if (CQlmPolyLinePointEditor::MoveModeEvent(*this->Owner->PolyLine, style, event)) this->Recompute();
}

void CQlmCorePolyLine::Recompute() {
  CQlmQuorvantile& q = *this->Owner;
  q.PanoramicCalc->Update();
  CQlmCTPanFilter& panoramic = *q.CTFilter->GetPanFilter();
  panoramic.Update();
  // The thick panoramic's moved slabs, while the user goes on.
  if (q.ThickPanoramic) panoramic.PrepareThick();
  CQlmCTCrossFilter9& cross = *q.CTFilter->GetCrossFilter();
  cross.Update();
  q.Indicators().Update();

  if (q.CrossView) {
    // The range is set without a redraw and the position with one, so the bar repaints once.
    q.CrossView->SetScrollRange(SB_VERT, 0, ScrollMaximum(cross.GetMaxIndex()), FALSE);
    q.CrossView->SetScrollPos(SB_VERT, ScrollPosition(cross.GetMaxIndex(), cross.GetFirstIndex()), TRUE);
  }

  // The panoramic image's half width is half the arch length; FitToWindow then fits the zoom to
  // that width.
  q.StylePanoramic->ImageHalfWidth = q.PanoramicCalc->GetArchLength() / 2;
  q.StylePanoramic->FitToWindow();

  q.WindowPanoramic->Render();
  // Only switches 3 and 5 are tested here, unlike Render3DIfIndicated, which also tests switch 4.
  if (q.IndicatorSwitches[3] || q.IndicatorSwitches[5]) q.Window3D->Render();
}

void CQlmCorePolyLine::SetZoomInState() { this->SetMainViewStates(QlmState::ZoomIn); }
void CQlmCorePolyLine::SetZoomOutState() { this->SetMainViewStates(QlmState::ZoomOut); }
void CQlmCorePolyLine::SetAreaZoomState() { this->SetMainViewStates(QlmState::AreaZoom); }
void CQlmCorePolyLine::SetResetZoomState() { this->SetMainViewStates(QlmState::ZoomReset); }
void CQlmCorePolyLine::SetPanState() { this->SetMainViewStates(QlmState::Pan); }

// The cross-section style is left out because its window is disabled while the curve is edited.
void CQlmCorePolyLine::SetMainViewStates(int state) {
  CQlmQuorvantile& q = *this->Owner;
  q.StyleAxial->SetMode(state);
  q.StylePanoramic->SetMode(state);
  q.Style3D->SetMode(state);
}

void CQlmCorePolyLine::Render3DIfIndicated() {
  const CQlmQuorvantile& q = *this->Owner;
  // The 3D view renders if any of switches 3, 4 or 5 is set.
  if (q.IndicatorSwitches[3] || q.IndicatorSwitches[4] || q.IndicatorSwitches[5]) q.Window3D->Render();
}
