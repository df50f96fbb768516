/*
 * Lets the user draw a line over the axial, panoramic or cross-section image and shows the HU
 * profile along it in a modal dialog. Activation sets Step to Waiting. A press puts both endpoints
 * at the cursor and sets Step to Drawing. Later events drag the second endpoint and render. A left
 * release sets Step back to Waiting, opens the profile dialog when the line is at least
 * MinimumLength long, then hides the line. Main-view events are routed by the window that sent
 * them; cross events are taken only from the controller's cross window.
 */
#include "tools/CQlmCoreHULine.h"

#include <vtkActor.h>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "objects/CQlmHULine.h"
#include "objects/CQlmHULine9.h"
#include "objects/CQlmHULines.h"
#include "toolkit/vtkHULineSource.h"
#include "toolkit/vtkHUProfileSource.h"
#include "views/CDialogHULine.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// Copies both endpoints of the drawn line into the profile source, so the profile samples exactly
// the drawn segment.
void SetPoints(vtkHUProfileSource& profile, vtkHULineSource& line) {
  const float* first = line.GetPoint1();
  const float* second = line.GetPoint2();
  profile.SetPoint1(first[0], first[1], first[2]);
  profile.SetPoint2(second[0], second[1], second[2]);
}

}  // namespace

void CQlmCoreHULine::ActivateCross(CQlm3DWindow9*) {
  this->Mode = Active;
  this->Step = Waiting;
}

void CQlmCoreHULine::ActivateMain(CQlm3DWindow*) {
  this->Mode = Active;
  this->Step = Waiting;
}

// Leaving the cross view calls HideAll on the HU lines when their container exists; leaving a main
// view only stops drawing.
void CQlmCoreHULine::DeactivateCross(CQlm3DWindow9*) {
  this->Step = Idle;
  if (this->Owner->HULines) this->Owner->HULines->HideAll();
}

void CQlmCoreHULine::DeactivateMain(CQlm3DWindow*) { this->Step = Idle; }

void CQlmCoreHULine::OnMainViewEvent() {
  CQlmQuorvantile& q = *this->Owner;
  // While Step is Idle, neither branch below runs, so events are ignored until the tool is
  // activated again.
  if (this->Mode != Active || !q.HULines) return;
  // Only the axial and panoramic windows take part; events from any other main window leave view
  // at -1 and are dropped.
  int view = -1;
  if (this->MainView == q.WindowAxial) view = QlmView::Axial;
  if (this->MainView == q.WindowPanoramic) view = QlmView::Panoramic;
  if (view < 0) return;
  if (this->Step == Waiting) this->StartLineMain(view);
  else if (this->Step == Drawing) this->DragLineMain(view);
}

void CQlmCoreHULine::OnCrossViewEvent() {
  CQlmQuorvantile& q = *this->Owner;
  if (this->Mode != Active || !q.HULines || this->CrossWindow != q.WindowCross) return;
  if (this->Step == Waiting) this->StartLineCross();
  else if (this->Step == Drawing) this->DragLineCross();
}

void CQlmCoreHULine::StartLineCross() {
  const CQlmInteractorStruct9& record = *this->Owner->StyleCross->GetRecord();
  // Only a press starts a line; moves before it are ignored and Step stays Waiting.
  if (!QlmEvent::IsPress(record.Event)) return;
  CQlmHULine9& line = *this->Owner->HULines->GetCrossLine();
  // The cell is kept so that the drag, the profile's Z slice and the final hide all use the cell
  // where the line began.
  this->LineCell = record.CurrentCell;
  line.ShowInSection(1, this->LineCell);
  const float* point = record.CursorPoint;
  // Both endpoints start at the press point, so the line has zero length until the first drag
  // event.
  line.GetSource()->SetPoint1(point[0], point[1], point[2]);
  line.GetSource()->SetPoint2(point[0], point[1], point[2]);
  this->Step = Drawing;
}

void CQlmCoreHULine::DragLineCross() {
  CQlmQuorvantile& q = *this->Owner;
  const CQlmInteractorStruct9& record = *q.StyleCross->GetRecord();
  CQlmHULine9& line = *q.HULines->GetCrossLine();
  const float* point = record.CursorPoint;
  // Every event while drawing, the release included, moves the end point and renders before the
  // release test.
  line.GetSource()->SetPoint2(point[0], point[1], point[2]);
  q.WindowCross->Render();
  if (record.Event != QlmEvent::LeftUp) return;
  // Step returns to Waiting before the modal dialog opens, so the next press starts a fresh line;
  // a line shorter than MinimumLength opens nothing.
  this->Step = Waiting;
  if (line.GetSource()->GetSize() >= MinimumLength) {
    this->ShowProfile([&](vtkHUProfileSource& profile) {
      // The profile reads the cross filter's output, and the Z slice selects the cell the line was
      // drawn in.
      profile.SetImageData(q.CTFilter->GetCrossFilter()->GetOutput());
      SetPoints(profile, *line.GetSource());
      profile.SetZSlice(this->LineCell);
    });
  }
  // The line is hidden in its cell after the dialog closes, whether or not a profile was shown.
  line.ShowInSection(0, this->LineCell);
  q.WindowCross->Render();
}

void CQlmCoreHULine::StartLineMain(int view) {
  CQlmQuorvantile& q = *this->Owner;
  // StartLineMain is reached only with Axial or Panoramic, so the record, and below the line, is
  // chosen by that one test.
  const CQlmInteractorStruct& record = view == QlmView::Axial ? *q.StyleAxial->GetRecord() : *q.StylePanoramic->GetRecord();
  if (!QlmEvent::IsPress(record.Event)) return;
  CQlmHULine& line = view == QlmView::Axial ? *q.HULines->GetAxialLine() : *q.HULines->GetPanoramicLine();
  line.GetActor()->VisibilityOn();
  const float* point = record.CursorPoint;
  line.GetSource()->SetPoint1(point[0], point[1], point[2]);
  line.GetSource()->SetPoint2(point[0], point[1], point[2]);
  this->Step = Drawing;
}

void CQlmCoreHULine::DragLineMain(int view) {
  CQlmQuorvantile& q = *this->Owner;
  const bool axial = view == QlmView::Axial;
  const CQlmInteractorStruct& record = axial ? *q.StyleAxial->GetRecord() : *q.StylePanoramic->GetRecord();
  CQlmHULine& line = axial ? *q.HULines->GetAxialLine() : *q.HULines->GetPanoramicLine();
  CQlm3DWindow& window = axial ? *q.WindowAxial : *q.WindowPanoramic;
  const float* point = record.CursorPoint;
  line.GetSource()->SetPoint2(point[0], point[1], point[2]);
  window.Render();
  if (record.Event != QlmEvent::LeftUp) return;
  this->Step = Waiting;
  if (line.GetSource()->GetSize() >= MinimumLength) {
    this->ShowProfile([&](vtkHUProfileSource& profile) {
      SetPoints(profile, *line.GetSource());
      if (axial) {
        profile.SetImageData(q.CTFilter->GetAxialFilter()->GetOutput());
        // The axial profile samples with a mirrored Y; the panoramic one uses the controller's
        // panoramic thickness instead.
        profile.SetMirrorY(1);
      } else {
        profile.SetImageData(q.CTFilter->GetPanFilter()->GetOutput());
        profile.SetThick(q.ThickPanoramic);
      }
    });
  }
  // The line is hidden after the dialog closes, whether the line was long or short.
  line.GetActor()->VisibilityOff();
  window.Render();
}

// The lambda fills the dialog's profile source before DoModal, so the profile is fully set up when
// the dialog shows and blocks.
template <typename SetUp>
void CQlmCoreHULine::ShowProfile(SetUp setUp) {
  CDialogHULine dialog;
  setUp(*dialog.GetProfileSource());
  dialog.DoModal();
}
