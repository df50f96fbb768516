/*
 * Runs the ruler tool as a small state machine. Activation sets Mode to Active and Step to Waiting
 * and puts each view's interactor style into point-finding modes. Each view event is routed by
 * Step: a press while Waiting either selects the ruler under the pointer or anchors a new one and
 * enters Drawing, and every event while Drawing stretches the selected ruler, with LeftUp ending
 * the drawing. The ruler being drawn is never stored here: it is whatever Selected returns for
 * DrawingView from the owner's Rullers container, so the selection must stay put during a drag.
 */
#include "tools/CQlmCoreRuller.h"

#include <algorithm>
#include <iterator>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerSource.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// Worked example: the cross window's first section is 100 and cell 6 is clicked, so the ruler goes
// to section 100 + 6 - 4 = 102.
constexpr int CentreCell = 4;

// The ruler follows the pointer: its second point, its length, the label look of the container.
void Stretch(CQlmRullerBase& ruller, const float* point, const CQlmRullers& rullers) {
  ruller.GetSource()->SetPoint2(point[0], point[1], point[2]);
  // The size is recomputed after every move so that EndDrawing's length test sees the released
  // length.
  ruller.GetSource()->CalcSize();
  ruller.SetUniformColor(rullers.GetUniformColor());
  ruller.SetLabelBackground(rullers.GetLabelBackground());
}

// Both points start at the press point, so the ruler begins at length zero; a press released
// without moving stays below MinimumLength and EndDrawing removes it.
void Anchor(CQlmRullerBase& ruller, const float* point) {
  ruller.GetSource()->SetPoint1(point[0], point[1], point[2]);
  ruller.GetSource()->SetPoint2(point[0], point[1], point[2]);
}

}  // namespace

void CQlmCoreRuller::ActivateCross(CQlm3DWindow9*) {
  this->Mode = Active;
  this->Step = Waiting;
  CQlmInteractorStyle29& style = *this->Owner->StyleCross;
  style.SetMode(QlmState::PointOnPlaneZ);
  // The cross style is switched whatever window is passed.
  style.SetPickLayer1();
}

void CQlmCoreRuller::ActivateMain(CQlm3DWindow* window) {
  this->Mode = Active;
  this->Step = Waiting;
  CQlmQuorvantile& q = *this->Owner;
  if (CQlmInteractorStyle2* style = q.Style2DOf(window)) style->SetMode(QlmState::PointOnPlaneZ);
  if (window == q.Window3D) q.Style3D->SetMode(QlmState::CursorPoint);
  // With `true`, a 2D view picks in layer 1, so a later press can hit an existing ruler.
  this->PickOnRulers(window, true);
}

void CQlmCoreRuller::DeactivateCross(CQlm3DWindow9*) {
  // Deactivate runs first, so a ruler still being drawn is finished and rendered before picking is
  // reset.
  this->Deactivate();
  CQlmInteractorStruct9& record = *this->Owner->StyleCross->GetRecord();
  // Each cell's pick renderer goes back to its layer-3 renderer, reversing SetPickLayer1.
  std::copy(std::begin(record.Renderer3), std::end(record.Renderer3), std::begin(record.PickRenderer));
}

void CQlmCoreRuller::DeactivateMain(CQlm3DWindow* window) {
  this->Deactivate();
  this->PickOnRulers(window, false);
}

// The 2D rulers lie in layer 1 of the axial and panoramic views; the 3D ones
// with the surfaces in layer 3. Only the view of `window` changes: the other
// views may already serve the next tool.
void CQlmCoreRuller::PickOnRulers(CQlm3DWindow* window, bool rulers) {
  CQlmQuorvantile& q = *this->Owner;
  if (CQlmInteractorStyle2* style = q.Style2DOf(window)) {
    CQlmInteractorStruct& record = *style->GetRecord();
    record.PickRenderer = rulers ? record.Renderer1 : record.Renderer;
  }
  if (window == q.Window3D) {
    CQlmInteractorStruct& record3D = *q.Style3D->GetRecord();
    // The 3D view keeps picking in layer 3 whatever `rulers` is, because its rulers lie there
    // among the surfaces.
    record3D.PickRenderer = record3D.Renderer;
  }
}

// Detaching while a ruler is drawn finishes it as the release would, so that
// no ruler stays half drawn (and a 3D one unpickable); the 3D ruler's end
// then lies on no surface.
void CQlmCoreRuller::Deactivate() {
  // Because onSurface is false, a 3D ruler still being drawn is always removed here.
  if (this->Step == Drawing) this->EndDrawing(this->DrawingView, false);
  // Set after EndDrawing, which leaves Step at Waiting.
  this->Step = Idle;
  if (!this->Owner->Rullers) return;
  for (int view : {QlmView::Axial, QlmView::Panoramic, QlmView::Cross, QlmView::View3D}) this->UnselectIn(view);
}

void CQlmCoreRuller::OnMainViewEvent() {
  if (this->Mode != Active || !this->Owner->Rullers) return;
  CQlmQuorvantile& q = *this->Owner;
  int view = -1;
  if (this->MainView == q.WindowAxial) view = QlmView::Axial;
  if (this->MainView == q.WindowPanoramic) view = QlmView::Panoramic;
  if (this->MainView == q.Window3D) view = QlmView::View3D;
  // A MainView that is none of the three windows, including a null one, is ignored.
  if (view < 0) return;
  if (this->Step == Waiting) this->StartRulerMain(view);
  else if (this->Step == Drawing) this->DragRulerMain(view);
}

void CQlmCoreRuller::OnCrossViewEvent() {
  // Events from any cross window other than the owner's are dropped.
  if (this->Mode != Active || !this->Owner->Rullers || this->CrossWindow != this->Owner->WindowCross) return;
  if (this->Step == Waiting) this->StartRulerCross();
  else if (this->Step == Drawing) this->DragRulerCross();
}

void CQlmCoreRuller::StartRulerCross() {
  CQlmQuorvantile& q = *this->Owner;
  const CQlmInteractorStruct9& record = *q.StyleCross->GetRecord();
  // Moves and releases while Waiting do nothing; only a press starts or selects.
  if (!QlmEvent::IsPress(record.Event)) return;
  CQlmRullers& rullers = *q.Rullers;
  // A negative result means the actor is not a cross ruler, as with a press on empty space.
  const int picked = rullers.GetListCross()->FindByActor(record.PickedActor);
  if (picked >= 0) {
    // Passing false keeps the 3D view's selection when a cross ruler is picked.
    this->SelectPicked(QlmView::Cross, picked, false);
    return;
  }
  // The cross list itself is not cleared, because the new ruler has to be the Cross selection for
  // the drag step to find it.
  for (int view : {QlmView::Axial, QlmView::Panoramic, QlmView::View3D}) this->UnselectIn(view);
  // The clicked cell shows the section `cell - 4` after the window's first one.
  const int first = q.CTFilter->GetCrossFilter()->GetFirstIndex();
  Anchor(*rullers.AddCrossRuller(first + record.CurrentCell - CentreCell, first), record.CursorPoint);
  this->DrawingView = QlmView::Cross;
  this->Step = Drawing;
}

void CQlmCoreRuller::StartRulerMain(int view) {
  CQlmQuorvantile& q = *this->Owner;
  CQlmRullers& rullers = *q.Rullers;
  const CQlmInteractorStruct* record = nullptr;
  const CQlmRullerList* list = nullptr;
  if (view == QlmView::Axial) {
    record = q.StyleAxial->GetRecord();
    list = rullers.GetListAxial();
  } else if (view == QlmView::Panoramic) {
    record = q.StylePanoramic->GetRecord();
    list = rullers.GetListPanoramic();
  } else {
    record = q.Style3D->GetRecord();
    list = rullers.GetList3D();
  }
  // Only a press acts here, as in the cross view.
  if (!QlmEvent::IsPress(record->Event)) return;
  const int picked = list->FindByActor(record->PickedActor);
  if (picked >= 0) {
    this->SelectPicked(view, picked, true);
    return;
  }
  // A 3D ruler starts on a surface only.
  if (view == QlmView::View3D && !record->PickedActor) return;
  // Unselecting only after the surface test means a 3D press that misses every surface changes no
  // selection.
  for (int other : {QlmView::Cross, QlmView::Axial, QlmView::Panoramic, QlmView::View3D})
    if (other != view) this->UnselectIn(other);
  CQlmRuller* ruller = nullptr;
  if (view == QlmView::Axial) {
    const int slice = q.CTFilter->GetAxialFilter()->GetCurrentSlice();
    ruller = rullers.AddRuller(q.WindowAxial, slice, slice);
  } else if (view == QlmView::Panoramic) {
    const int curve = q.PanoramicCalc->GetCurrentCurve();
    ruller = rullers.AddRuller(q.WindowPanoramic, curve, curve);
  } else {
    ruller = rullers.AddRuller(q.Window3D, -1, -1);
    // Picks while it is drawn reach the surface under it.
    ruller->SetPickable(0);
  }
  Anchor(*ruller, record->CursorPoint);
  this->DrawingView = view;
  this->Step = Drawing;
}

void CQlmCoreRuller::SelectPicked(int view, int picked, bool unselect3D) {
  for (int other : {QlmView::Panoramic, QlmView::Cross, QlmView::View3D, QlmView::Axial}) {
    // Main views pass true, so their selection clears the 3D one; the cross view leaves it.
    if (other == view || (other == QlmView::View3D && !unselect3D)) continue;
    this->UnselectIn(other);
  }
  CQlmRullers& rullers = *this->Owner->Rullers;
  if (view == QlmView::Cross) {
    // Clearing the list's own selection first leaves exactly one selected ruler per list; its
    // render flag is not needed because the view is rendered below.
    rullers.UnselectCross();
    rullers.GetListCross()->GetListItemAt(picked)->SetSelected(1);
  } else {
    CQlmRullerList* list = view == QlmView::Axial       ? rullers.GetListAxial()
                           : view == QlmView::Panoramic ? rullers.GetListPanoramic()
                                                        : rullers.GetList3D();
    if (view == QlmView::Axial) rullers.UnselectAxial();
    if (view == QlmView::Panoramic) rullers.UnselectPanoramic();
    if (view == QlmView::View3D) rullers.Unselect3D();
    list->GetListItemAt(picked)->SetSelected(1);
  }
  this->Render(view);
}

void CQlmCoreRuller::DragRulerCross() {
  CQlmQuorvantile& q = *this->Owner;
  const CQlmInteractorStruct9& record = *q.StyleCross->GetRecord();
  // With no selected ruler, the event is ignored.
  CQlmRullerBase* ruller = this->Selected(QlmView::Cross);
  if (!ruller) return;
  Stretch(*ruller, record.CursorPoint, *q.Rullers);
  this->Render(QlmView::Cross);
  // onSurface only matters for 3D rulers, so the cross view simply passes true.
  if (record.Event == QlmEvent::LeftUp) this->EndDrawing(QlmView::Cross, true);
}

void CQlmCoreRuller::DragRulerMain(int view) {
  CQlmQuorvantile& q = *this->Owner;
  const CQlmInteractorStruct& record = view == QlmView::Axial       ? *q.StyleAxial->GetRecord()
                                       : view == QlmView::Panoramic ? *q.StylePanoramic->GetRecord()
                                                                    : *q.Style3D->GetRecord();
  CQlmRullerBase* ruller = this->Selected(view);
  if (!ruller) return;
  Stretch(*ruller, record.CursorPoint, *q.Rullers);
  this->Render(view);
  // The release counts as on a surface only when the pick under the pointer found an actor; it can
  // reach the surface because the ruler was made unpickable when it started.
  if (record.Event == QlmEvent::LeftUp) this->EndDrawing(view, record.PickedActor != nullptr);
}

void CQlmCoreRuller::EndDrawing(int view, bool onSurface) {
  // Step is reset first, so the tool waits for the next press even when no ruler is selected.
  this->Step = Waiting;
  CQlmRullerBase* ruller = this->Selected(view);
  if (!ruller) return;
  if (view == QlmView::View3D) {
    // Pickability comes back before the length test, so a kept 3D ruler can be selected later.
    ruller->SetPickable(1);
    this->Render(view);
  }
  // A 2D ruler of length 0.003 is removed; a 3D ruler 10 long that was released off every surface
  // is removed too.
  const bool kept = ruller->GetSource()->GetSize() >= MinimumLength && (view != QlmView::View3D || onSurface);
  if (kept) return;
  this->RemoveSelected(view);
  // The view still shows the removed ruler's label.
  this->Render(view);
}

void CQlmCoreRuller::UnselectIn(int view) {
  CQlmRullers& rullers = *this->Owner->Rullers;
  int unselected = 0;
  if (view == QlmView::Axial) unselected = rullers.UnselectAxial();
  if (view == QlmView::Panoramic) unselected = rullers.UnselectPanoramic();
  if (view == QlmView::Cross) unselected = rullers.UnselectCross();
  if (view == QlmView::View3D) unselected = rullers.Unselect3D();
  // The view is rendered only when a selection actually went away, which avoids needless redraws.
  if (unselected) this->Render(view);
}

CQlmRullerBase* CQlmCoreRuller::Selected(int view) const {
  const CQlmRullers* rullers = this->Owner->Rullers;
  // Without a container nothing is selected, so Deactivate and EndDrawing then do nothing.
  if (!rullers) return nullptr;
  if (view == QlmView::Cross) {
    CQlmRuller9List& list = *rullers->GetListCross();
    const int index = list.GetSelectedIndex();
    return index < 0 ? nullptr : list.GetListItemAt(index);
  }
  // Any view other than Cross, Axial and Panoramic uses the 3D list.
  CQlmRullerList& list = view == QlmView::Axial       ? *rullers->GetListAxial()
                         : view == QlmView::Panoramic ? *rullers->GetListPanoramic()
                                                      : *rullers->GetList3D();
  const int index = list.GetSelectedIndex();
  return index < 0 ? nullptr : list.GetListItemAt(index);
}

void CQlmCoreRuller::RemoveSelected(int view) {
  CQlmRullers& rullers = *this->Owner->Rullers;
  if (view == QlmView::Axial) rullers.DeleteSelectedAxial();
  if (view == QlmView::Panoramic) rullers.DeleteSelectedPanoramic();
  if (view == QlmView::Cross) rullers.DeleteSelectedCross();
  if (view == QlmView::View3D) rullers.DeleteSelected3D();
}

// Each window is checked for null, so the owner may lack some views.
void CQlmCoreRuller::Render(int view) const {
  const CQlmQuorvantile& q = *this->Owner;
  if (view == QlmView::Axial && q.WindowAxial) q.WindowAxial->Render();
  if (view == QlmView::Panoramic && q.WindowPanoramic) q.WindowPanoramic->Render();
  if (view == QlmView::Cross && q.WindowCross) q.WindowCross->Render();
  if (view == QlmView::View3D && q.Window3D) q.Window3D->Render();
}
