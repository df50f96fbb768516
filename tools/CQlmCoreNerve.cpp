/*
 * Main-view events for the nerve manager's current nerve go to an add-point or a move-point
 * handler, on the axial line in the axial window or the panoramic line in the panoramic window.
 * FinishEdit runs when an edit ends: after an axial edit it first resizes the panoramic image and
 * rebuilds the axial indicator's pan, then it renders the windows. Reset and centring look the
 * nerve up again on each call and do nothing without one. The zoom and pan setters all go through
 * SetViewStates, which gives one state to the three main styles and a separate one to the cross
 * style.
 */
#include "tools/CQlmCoreNerve.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkRenderer.h>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmPolyLineNerve.h"
#include "objects/CQlmNerve.h"
#include "objects/CQlmNerves.h"
#include "tools/CQlmPolyLinePointEditor.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorAxial.h"
#include "views/CQlmIndicatorAxialPan.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"

namespace {

constexpr int TopLayer = 0;
// Room around the nerve when the axial view is centred on it (mm).
constexpr double CentringMargin = 40.0;

// A missing nerve container yields null, which every caller treats as having no nerve.
CQlmNerve* CurrentNerve(const CQlmQuorvantile& q) {
  return q.NerveContainer ? q.NerveContainer->GetCurrentNerve() : nullptr;
}

}  // namespace

// The window argument is unused: attaching always starts in move mode.
void CQlmCoreNerve::ActivateMain(CQlm3DWindow* /*window*/) { this->Mode = MovePoints; }

void CQlmCoreNerve::DeactivateMain(CQlm3DWindow* /*window*/) { this->Mode = 0; }

void CQlmCoreNerve::OnMainViewEvent() {
  // Mode 0, and any mode other than 1 and 2, ignores the event.
  if (this->Mode != MovePoints && this->Mode != AddPoints) return;
  CQlmQuorvantile& q = *this->Owner;
  CQlmNerve* nerve = CurrentNerve(q);
  if (!nerve) return;
  const bool axial = this->MainView == q.WindowAxial;
  // The 3D and cross windows return here, so only these two windows edit a line.
  if (!axial && this->MainView != q.WindowPanoramic) return;
  CQlmInteractorStyle2& style = axial ? *q.StyleAxial : *q.StylePanoramic;
  CQlmPolyLineNerve& line = axial ? nerve->GetAxialLine() : nerve->GetPanoramicLine();
  const int event = style.GetRecord()->Event;
  if (this->Mode == AddPoints)
    this->OnAddPointsEvent(line, style, event, axial);
  else
    this->OnMovePointsEvent(line, style, event, axial);
}

void CQlmCoreNerve::OnAddPointsEvent(CQlmPolyLineNerve& line, CQlmInteractorStyle2& style, int event, bool axial) {
  // A press adds a point at the press position; the matching release finishes the edit.
  if (event == QlmEvent::LeftDown) {
    CQlmPolyLinePointEditor::AddPointAtCursor(line, style, style.PressPosition, QlmState::Select);
  } else if (event == QlmEvent::LeftUp) {
    this->FinishEdit(axial);
  }
}

void CQlmCoreNerve::OnMovePointsEvent(CQlmPolyLineNerve& line, CQlmInteractorStyle2& style, int event, bool axial) {
  // MoveModeEvent reports true when a move ends, and only then are the views updated.
  if (CQlmPolyLinePointEditor::MoveModeEvent(line, style, event)) this->FinishEdit(axial);
}

void CQlmCoreNerve::FinishEdit(bool axial) {
  CQlmQuorvantile& q = *this->Owner;
  if (axial) {
    // The nerve is non-null here because OnMainViewEvent checked it before the handlers ran. For
    // example, an axial line of 60 mm makes ImageHalfWidth 30.
    this->SetNerveWindowWidth(CurrentNerve(q)->GetAxialLine().GetLength());
    q.Indicator->Axial->AxialPan->Rebuild();
  }
  // The views paint their wrapper's last picture: repainting is rendering.
  q.WindowCross->Render();
  q.WindowPanoramic->Render();
  q.Window3D->Render();
  q.WindowAxial->Render();
}

void CQlmCoreNerve::SetNerveWindowWidth(float length) { this->Owner->StylePanoramic->ImageHalfWidth = length / 2; }

void CQlmCoreNerve::ResetCurrentNerve() {
  CQlmQuorvantile& q = *this->Owner;
  CQlmNerve* nerve = CurrentNerve(q);
  if (!nerve) return;
  nerve->GetAxialLine().Reset();
  nerve->GetPanoramicLine().Reset();
  // After a reset the width comes from the panoramic line, not from the axial one, and it is set
  // before FitToWindow so that the fit uses the new width.
  this->SetNerveWindowWidth(nerve->GetPanoramicLine().GetLength());
  q.StylePanoramic->FitToWindow();
  this->CenterAxialViewOnNerve();
  q.WindowAxial->Render();
  q.WindowCross->Render();
  q.WindowPanoramic->Render();
  q.Window3D->Render();
}

void CQlmCoreNerve::CenterAxialViewOnNerve() {
  CQlmQuorvantile& q = *this->Owner;
  CQlmNerve* nerve = CurrentNerve(q);
  if (!nerve) return;
  vtkActor* line = nerve->GetAxialLine().GetLineActor();
  double bounds[6];
  line->GetBounds(bounds);
  // Only x and y move to the line's centre; the z of the camera position and of the focal point is
  // kept, so the viewing direction and distance stay the same.
  const double* centre = line->GetCenter();
  vtkCamera* camera = q.WindowAxial->GetLayerRenderer(TopLayer)->GetActiveCamera();
  double position[3];
  double focalPoint[3];
  camera->GetPosition(position);
  camera->GetFocalPoint(focalPoint);
  camera->SetPosition(centre[0], centre[1], position[2]);
  camera->SetFocalPoint(centre[0], centre[1], focalPoint[2]);
  // The scale is half the y extent plus the margin. For example, a line spanning 30 mm in y gives
  // (30 + 40) / 2 = 35.
  camera->SetParallelScale((bounds[3] - bounds[2] + CentringMargin) / 2);
}

void CQlmCoreNerve::SetZoomInState() { this->SetViewStates(QlmState::ZoomIn, QlmState::ZoomIn); }
void CQlmCoreNerve::SetZoomOutState() { this->SetViewStates(QlmState::ZoomOut, QlmState::ZoomOut); }
// Area zoom reaches only the main styles; the cross style goes to None.
void CQlmCoreNerve::SetAreaZoomState() { this->SetViewStates(QlmState::AreaZoom, QlmState::None); }
void CQlmCoreNerve::SetResetZoomState() { this->SetViewStates(QlmState::ZoomReset, QlmState::ZoomReset); }
void CQlmCoreNerve::SetPanState() { this->SetViewStates(QlmState::Pan, QlmState::Pan); }

void CQlmCoreNerve::SetViewStates(int mainState, int crossState) {
  CQlmQuorvantile& q = *this->Owner;
  q.StyleAxial->SetMode(mainState);
  q.StylePanoramic->SetMode(mainState);
  q.Style3D->SetMode(mainState);
  q.StyleCross->SetMode(crossState);
}
