/*
 * Routes the 3D view window's mouse and key input to the controller's 3D interactor style and
 * keeps the cursor in step with the controller's tool. Each handler first checks IsLive: a
 * controller, its 3D style and an enabled 3D window. When that fails, the handler only refreshes
 * the cursor. With the rotate tool, ChooseRotationCursor picks a cursor entry from where the
 * pointer is in the client area and UpdateCursor shows it, so in each handler the choice comes
 * before the update. MiddleHeld is set on a middle press and cleared on release, and while it is
 * set the pan cursor shows.
 */
#include "views/C3DWnd.h"

#include "app/CQlmQuorvantile.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmView.h"
#include "views/QlmViewCursor.h"

namespace {

// The controller's tool for which the cursor depends on the pointer's place; ChooseRotationCursor
// leaves RotationCursor alone for any other tool.
constexpr int RotateTool = 3;

}  // namespace

// The wrapper's picture covers the whole client area: nothing is erased
// first. Moves without a button arrive too (cursor, rotation cursor).
int C3DWnd::OnCreate() {
  this->GetSafeHwnd()->setAttribute(Qt::WA_OpaquePaintEvent);
  this->GetSafeHwnd()->setMouseTracking(true);
  this->RotationCursor = QlmViewCursor::RotateInside;
  this->MiddleHeld = 0;
  return 0;
}

// The order of the tests matters: GetStyle reads through Quorvantile, so the controller must be
// checked before it.
bool C3DWnd::IsLive() const {
  return this->Quorvantile && this->GetStyle() && this->Quorvantile->Window3D && this->Quorvantile->Window3D->Enabled;
}

CQlmInteractorStyle3* C3DWnd::GetStyle() const { return this->Quorvantile->Style3D; }

void C3DWnd::UpdateCursor() {
  // The cursor table lives in the controller, so without one the cursor is not touched at all, not
  // even set to the default.
  if (!this->Quorvantile) return;
  int entry = QlmViewCursor::Default;
  if (this->IsLive()) {
    entry = this->MiddleHeld
                ? QlmViewCursor::Pan
                : QlmViewCursor::ForTool(QlmView::View3D, this->Quorvantile->Tool, false, this->RotationCursor);
  }
  // ForTool may answer Keep, which leaves whatever cursor is showing.
  if (entry != QlmViewCursor::Keep) this->SetCursor(this->Quorvantile->Cursors[entry]);
}

void C3DWnd::ChooseRotationCursor(CPoint point) {
  if (this->Quorvantile->Tool != RotateTool) return;
  CRect client;
  this->GetClientRect(&client);
  // Stored, not shown, so that later UpdateCursor calls reuse the entry until the next choice.
  this->RotationCursor = QlmViewCursor::RotationEntry(client.Width(), client.Height(), point.x, point.y);
}

void C3DWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  // The entry is chosen before UpdateCursor so the press shows the cursor of the spot pressed; the
  // focus is taken so that later keys reach OnKeyDown.
  this->ChooseRotationCursor(point);
  this->SetFocus();
  this->UpdateCursor();
  this->GetStyle()->OnLeftButtonDown(flags, point.x, point.y);
}

void C3DWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->GetStyle()->OnLeftButtonDblClk(flags, point.x, point.y);
}

void C3DWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  this->ChooseRotationCursor(point);
  this->UpdateCursor();
  this->GetStyle()->OnLeftButtonUp(flags, point.x, point.y);
}

void C3DWnd::OnRButtonDown(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->SetFocus();
  this->GetStyle()->OnRightButtonDown(flags, point.x, point.y);
}

void C3DWnd::OnRButtonUp(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->GetStyle()->OnRightButtonUp(flags, point.x, point.y);
}

void C3DWnd::OnRButtonDblClk(UINT, CPoint) { this->UpdateCursor(); }

void C3DWnd::OnMButtonDown(UINT, CPoint) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  // A middle press only changes the cursor; the style hears of the middle button at its release.
  this->MiddleHeld = 1;
  this->SetFocus();
  this->UpdateCursor();
}

// The style ends a camera drag whatever its state.
void C3DWnd::OnMButtonUp(UINT flags, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  this->MiddleHeld = 0;
  this->UpdateCursor();
  this->GetStyle()->OnMiddleButtonUp(flags, point.x, point.y);
}

void C3DWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  const bool leftHeld = (flags & MK_LBUTTON) != 0;
  // While the left button is held the entry picked at the press is kept, so one drag shows one
  // rotation cursor throughout.
  if (!leftHeld) this->ChooseRotationCursor(point);
  this->UpdateCursor();
  this->GetStyle()->OnMouseMove(flags, point.x, point.y);
  // A left drag with any tool other than 0 counts as an edit and sets the controller's modified
  // flag; moves without the left button never do.
  if (leftHeld && this->Quorvantile->Tool != 0) this->Quorvantile->Modified = 1;
}

void C3DWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  this->SetFocus();
  this->UpdateCursor();
  this->GetStyle()->OnMouseWheel(flags, delta, point.x, point.y);
}

void C3DWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Keys pressed while the view is not live are dropped.
  if (this->IsLive()) this->Quorvantile->On3DViewKeyDown(key, repeat, flags);
}
