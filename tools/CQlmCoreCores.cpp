/*
 * Coordinates the five object tools on view events. For each main- or cross-view event, it first
 * pushes its Mode into the children. When that mode follows the views, a left double click moves
 * all views to the clicked point. It then forwards the event to every existing child in a fixed
 * order, and after a left or right press it shows the first selection in the status bar.
 * MoveToPoint turns the click into slice indices through the indicator, and MoveViews sets those
 * slices and re-renders the views in the given order.
 */
#include "tools/CQlmCoreCores.h"

#include "app/CQlmQuorvantile.h"
#include "tools/CQlmCoreObject.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

void CQlmCoreCores::ActivateCross(CQlm3DWindow9*) { CQlmCoreObject::PickObjectsInCross(*this->Owner); }

void CQlmCoreCores::ActivateMain(CQlm3DWindow*) { CQlmCoreObject::PickObjectsInMainViews(*this->Owner); }

void CQlmCoreCores::OnMainViewEvent() {
  // Modes are set before the events are dispatched, so each child handles the event in the current
  // mode.
  const bool follows = this->SetChildModes();
  const int view = CQlmCoreObject::ViewOf(*this->Owner, this->MainView);
  // A view of -1 means MainView is none of the owner's views; the event then reads as 0, so
  // nothing moves and no status is shown.
  const int event = view == -1 ? 0 : CQlmCoreObject::StyleOf(*this->Owner, view).GetCommonRecord().Event;
  if (follows && event == QlmEvent::LeftDoubleClick) this->MoveToPoint(view);
  for (CQlmCore* child : {this->Implant, this->Orto, this->Endo, this->Geoms, this->Dentes}) {
    // Children are dispatched in this fixed order, and null ones are skipped.
    if (child) child->DispatchMainViewEvent(this->MainView);
  }
  // The status bar is written after every child has handled the event, so it reflects their
  // selections.
  if (follows) this->ShowSelectionInStatusBar(event);
}

void CQlmCoreCores::OnCrossViewEvent() {
  const bool follows = this->SetChildModes();
  const int event = this->Owner->StyleCross->GetRecord()->Event;
  if (follows && event == QlmEvent::LeftDoubleClick) this->MoveToPoint(QlmView::Cross);
  for (CQlmCore* child : {this->Implant, this->Orto, this->Endo, this->Geoms, this->Dentes}) {
    if (child) child->DispatchCrossViewEvent(this->CrossWindow);
  }
  if (follows) this->ShowSelectionInStatusBar(event);
}

// Every child writes the pane after a press, the teeth tool last; the pane
// names the selected object of the first family that has one.
void CQlmCoreCores::ShowSelectionInStatusBar(int event) {
  // Only presses update the pane; releases, moves and double clicks leave it as it is.
  if (event != QlmEvent::LeftDown && event != QlmEvent::RightDown) return;
  for (CQlmCore* child : {this->Implant, this->Orto, this->Endo, this->Geoms, this->Dentes}) {
    // A child that is not a CQlmCoreObject is skipped.
    auto* object = dynamic_cast<CQlmCoreObject*>(child);
    if (object && object->HasSelection()) {
      object->UpdateStatusBar();
      return;
    }
  }
}

bool CQlmCoreCores::SetChildModes() {
  // An out-of-range or PassThrough mode leaves the children's modes untouched and reports false.
  if (this->Mode < Off || this->Mode > Scale) return false;
  if (this->Mode == PassThrough) return false;
  // Scale: implants and multi-part objects can only be selected.
  const int others = this->Mode == Scale ? Select : this->Mode;
  for (CQlmCore* child : {this->Implant, this->Orto, this->Endo}) {
    if (child) child->Mode = others;
  }
  for (CQlmCore* child : {this->Geoms, this->Dentes}) {
    if (child) child->Mode = this->Mode;
  }
  // Off is still pushed to the children but reports false, so there is no move and no status
  // update.
  return this->Mode != Off;
}

void CQlmCoreCores::MoveToPoint(int view) {
  CQlmQuorvantile& q = *this->Owner;
  // Without an indicator there is nothing to map the point with, so the views stay.
  if (!q.Indicator) return;
  CQlmIndicator& indicator = *q.Indicator;
  // w is 1 so DisplayToWorld has a homogeneous point to fill.
  double world[4] = {0.0, 0.0, 0.0, 1.0};
  if (view == QlmView::View3D) {
    const CQlmInteractorStruct& record = *q.Style3D->GetRecord();
    // Only a double click on something moves the views.
    if (!record.PickedActor) return;
    for (int i = 0; i < 3; ++i) world[i] = record.PickPosition[i];
    this->MoveViews(indicator.GetAxialIndexAtPoint(world), indicator.GetCurveIndexAt3DPoint(world),
                    indicator.GetCrossIndexAt3DPoint(world), {QlmView::Axial, QlmView::Panoramic, QlmView::Cross},
                    {QlmView::Axial, QlmView::Panoramic, QlmView::Cross});
    return;
  }
  CQlmInteractorBase& style = CQlmCoreObject::StyleOf(q, view);
  const int* click = style.GetCommonRecord().DoubleClickDisplay;
  // The double click's display pixel is mapped to world coordinates through that view's style.
  style.DisplayToWorld(click[0], click[1], 0.0, world);
  if (view == QlmView::Panoramic) {
    // A -1 index leaves that view's slice unchanged; here the panoramic curve stays where it is.
    this->MoveViews(indicator.GetAxialIndexAtPanoramicPoint(world), -1, indicator.GetCrossIndexAtPanoramicPoint(world),
                    {QlmView::Panoramic, QlmView::Axial, QlmView::Cross}, {QlmView::Axial, QlmView::Cross});
  } else if (view == QlmView::Axial) {
    this->MoveViews(-1, indicator.GetCurveIndexAtAxialPoint(world), indicator.GetCrossIndexAtAxialPoint(world),
                    {QlmView::Axial, QlmView::Panoramic, QlmView::Cross}, {QlmView::Cross, QlmView::Panoramic});
  } else {
    this->MoveViews(indicator.GetAxialIndexAtPanoramicPoint(world), indicator.GetCurveIndexAtCrossPoint(world), -1,
                    {QlmView::Cross, QlmView::Axial, QlmView::Panoramic}, {QlmView::Axial, QlmView::Panoramic});
  }
}

void CQlmCoreCores::MoveViews(int axial, int curve, int cross, const int (&order)[3],
                              std::initializer_list<int> marks) {
  CQlmQuorvantile& q = *this->Owner;
  // Each index of -1 is skipped, and so is any view the owner does not have.
  if (axial != -1 && q.AxialView) q.AxialView->SetSlice(axial);
  if (curve != -1 && q.PanoramicView) q.PanoramicView->SetSlice(curve);
  if (cross != -1 && q.CrossView) q.CrossView->SetSlice(cross);
  // The clicked view is rendered first, then the others in the order given.
  for (int view : order) CQlmCoreObject::RenderWindow(q, view);
  for (int mark : marks) {
    // The 3D view is rendered at most once, and only if one of the marked views' indicators is
    // visible in it.
    if (q.Indicator->IsIndicatorVisible(mark, QlmView::View3D)) {
      CQlmCoreObject::RenderWindow(q, QlmView::View3D);
      return;
    }
  }
}
