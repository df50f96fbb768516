/*
 * Turns the host's mouse messages into actions of a 2D view, for both interactor types the
 * template is built for. Each handler records the modifiers, the event kind and the pointer
 * positions in the interactor's fields and the shared record. It then branches on the interaction
 * state to pick, move, rotate or scale the object, pan or zoom the camera, or set a point on the
 * plane. Changes to the object reach the core through CallCore, which routes by window type;
 * camera changes only re-render.
 */
#include "views/CQlmInteractorStyle2D.h"

#include <cstdint>

#include "tools/CQlmCore.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/QlmInteraction.h"

namespace {

// The window type that GetWindow returns picks the overload, so one template body reaches either
// the core's main-view or its cross-view entry points without a branch.
void Activate(CQlmCore* core, CQlm3DWindow* window) { core->ActivateMain(window); }
void Activate(CQlmCore* core, CQlm3DWindow9* window) { core->ActivateCross(window); }
void Deactivate(CQlmCore* core, CQlm3DWindow* window) { core->DeactivateMain(window); }
void Deactivate(CQlmCore* core, CQlm3DWindow9* window) { core->DeactivateCross(window); }
void Dispatch(CQlmCore* core, CQlm3DWindow* window) { core->DispatchMainViewEvent(window); }
void Dispatch(CQlmCore* core, CQlm3DWindow9* window) { core->DispatchCrossViewEvent(window); }

// Only these three move states drag the object in this style.
bool MovesObject(int state) {
  return state == QlmState::MoveInPlaneXY || state == QlmState::MoveAlongX || state == QlmState::MoveAlongY;
}

// In these states a left press selects the object under the pointer before the drag acts on it.
bool SelectsFirst(int state) {
  return MovesObject(state) || state == QlmState::RotateAboutZ || state == QlmState::RotateInView;
}

bool Scales(int state) { return QlmState::InRange(state, QlmState::ScaleUniform, QlmState::ScaleXY); }

}  // namespace

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::SetCore(CQlmCore* core) {
  // Setting the same core again does nothing; otherwise the old core is deactivated before the new
  // one is activated.
  if (core == this->Core) return;
  if (this->Core) Deactivate(this->Core, this->GetWindow());
  this->Core = core;
  if (core) Activate(core, this->GetWindow());
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::CallCore() {
  if (this->Core) Dispatch(this->Core, this->GetWindow());
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::RenderView() {
  this->GetWindow()->Render();
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::SelectThenCallCore(int x, int y) {
  // With Control held, the event reaches the core with the record's current state and no new pick.
  if (this->GetRecord()->Control) {
    this->CallCore();
    return;
  }
  this->PickAsSelection(x, y);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::PickAsSelection(int x, int y) {
  this->Pick(x, y);
  // The core sees this event as a selection even though the style is in a move, rotate or scale
  // state. The record's state is then put back, so later events report the style's real state.
  this->GetRecord()->State = QlmState::Select;
  this->CallCore();
  this->GetRecord()->State = this->State;
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnLeftButtonDown(int flags, int x, int y) {
  // Ignored before a window is bound or while no interaction state is set.
  if (!this->IsBound() || this->State == QlmState::None) return;
  int point[2];
  this->BeginEvent(flags, x, y, point);
  // The cell under the pointer is chosen before the press positions are stored and the click acts.
  this->SelectCellUnderPointer(point[0], point[1]);
  QlmPointer::Store(this->PressPosition, point);
  // LastPosition starts at the press, so the first drag step measures from it.
  QlmPointer::Store(this->LastPosition, point);
  this->GetRecord()->Event = QlmEvent::LeftDown;
  this->ActOnLeftClick(point[0], point[1], false);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnLeftButtonDblClk(int flags, int x, int y) {
  if (!this->IsBound() || this->State == QlmState::None) return;
  auto* record = this->GetRecord();
  // Unlike a press, this keeps the window coordinates in the record, converts them itself instead
  // of calling BeginEvent, and chooses no cell.
  this->SetModifiers(flags);
  record->DoubleClickWindow[0] = x;
  record->DoubleClickWindow[1] = y;
  int point[2];
  this->WindowToDisplay(x, y, point);
  QlmPointer::Store(this->PressPosition, point);
  QlmPointer::Store(record->DoubleClickDisplay, point);
  QlmPointer::Store(this->LastPosition, point);
  record->Event = QlmEvent::LeftDoubleClick;
  this->ActOnLeftClick(point[0], point[1], true);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::ActOnLeftClick(int x, int y, bool doubleClick) {
  const int state = this->State;
  if (state == QlmState::Select) {
    this->Pick(x, y);
    this->CallCore();
  } else if (SelectsFirst(state)) {
    this->SelectThenCallCore(x, y);
  } else if (Scales(state)) {
    if (!doubleClick) this->PickAsSelection(x, y);
  } else if (state == QlmState::PointOnPlaneZ) {
    this->Pick(x, y);
    // Pick runs first, so one dispatch gives the core both the picked object and the new cursor
    // point.
    this->PickPointOnPlane(x, y);
    this->CallCore();
  } else if (state == QlmState::ZoomIn) {
    // The zoom states change only the camera, so the view is rendered and the core is not called.
    this->ZoomIn();
    this->RenderView();
  } else if (state == QlmState::ZoomOut) {
    this->ZoomOut();
    this->RenderView();
  } else if (state == QlmState::ZoomReset) {
    this->FitToWindow();
    this->RenderView();
  }
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnMouseMove(int flags, int x, int y) {
  if (!this->IsBound()) return;
  int point[2];
  this->BeginEvent(flags, x, y, point);
  auto* record = this->GetRecord();
  record->Event = QlmEvent::MouseMove;
  // Middle-button panning works in any state, even with no state set, and can run alongside a left
  // drag.
  if (record->MiddleButton) {
    this->Pan(point[0], point[1], this->LastPosition[0], this->LastPosition[1]);
    this->RenderView();
  }
  if (this->State != QlmState::None && record->LeftButton) this->ActOnLeftDrag(point[0], point[1]);
  // Stored only after the action, so ActOnLeftDrag reads the previous position from LastPosition.
  QlmPointer::Store(this->LastPosition, point);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::ActOnLeftDrag(int x, int y) {
  const int state = this->State;
  const int lastX = this->LastPosition[0];
  const int lastY = this->LastPosition[1];
  if (MovesObject(state)) {
    this->MoveObject(x, y);
    this->CallCore();
  } else if (state == QlmState::RotateAboutZ) {
    // Deltas are last minus current: a step from (100, 50) to (104, 47) passes (-4, 3).
    this->RotateObject(lastX - x, lastY - y);
    this->CallCore();
  } else if (state == QlmState::RotateInView) {
    this->RotateObjectInView(x, y, lastX, lastY);
    this->CallCore();
  } else if (Scales(state)) {
    this->ScaleObject(lastX - x, lastY - y);
    this->CallCore();
  } else if (state == QlmState::Pan) {
    this->Pan(x, y, lastX, lastY);
    this->RenderView();
  } else if (state == QlmState::AreaZoom) {
    // The rubber band runs from PressPosition; the zoom itself waits for the release.
    this->DrawZoomRectangle(x, y);
  } else if (state == QlmState::DragZoom) {
    // Unlike the rotate and scale steps, this passes current minus last.
    this->DragZoom(x - lastX, y - lastY);
    this->RenderView();
  } else if (state == QlmState::PointOnPlaneZ) {
    this->PickPointOnPlane(x, y);
    this->CallCore();
  }
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnLeftButtonUp(int flags, int x, int y) {
  if (!this->IsBound() || this->State == QlmState::None) return;
  int point[2];
  this->BeginEvent(flags, x, y, point);
  QlmPointer::Store(this->ReleasePosition, point);
  this->GetRecord()->Event = QlmEvent::LeftUp;
  this->ActOnLeftRelease(point[0], point[1]);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::ActOnLeftRelease(int x, int y) {
  const int state = this->State;
  // Object states send the release to the core as well as the press and the drags.
  if (state == QlmState::Select || SelectsFirst(state) || Scales(state)) {
    this->CallCore();
  } else if (state == QlmState::Pan || state == QlmState::ZoomAboutPivot || state == QlmState::ZoomAboutCenter) {
    this->RenderView();
  } else if (state == QlmState::AreaZoom) {
    // The area zoom is applied once, on release; during the drag only the band was drawn.
    this->AreaZoom();
    this->RenderView();
  } else if (state == QlmState::PointOnPlaneZ) {
    this->PickPointOnPlane(x, y);
    this->CallCore();
  }
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnRightButtonDown(int flags, int x, int y) {
  if (!this->IsBound() || this->State == QlmState::None) return;
  auto* record = this->GetRecord();
  // Like the double click, this records the window coordinates in the record instead of calling
  // BeginEvent.
  this->SetModifiers(flags);
  record->RightPressWindow[0] = x;
  record->RightPressWindow[1] = y;
  int point[2];
  this->WindowToDisplay(x, y, point);
  this->SelectCellUnderPointer(point[0], point[1]);
  QlmPointer::Store(this->RightPressPosition, point);
  QlmPointer::Store(record->RightPressDisplay, point);
  record->Event = QlmEvent::RightDown;
  this->ActOnRightPress(point[0], point[1]);
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::ActOnRightPress(int x, int y) {
  const int state = this->State;
  // In MoveInPlaneXY a right press goes through the selection path like a left press; in these two
  // states it picks without it.
  if (state == QlmState::Select || state == QlmState::RotateInView) {
    this->Pick(x, y);
    this->CallCore();
  } else if (state == QlmState::MoveInPlaneXY) {
    this->SelectThenCallCore(x, y);
  } else if (state == QlmState::PointOnPlaneZ) {
    this->Pick(x, y);
    this->PickPointOnPlane(x, y);
    this->CallCore();
  }
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnRightButtonUp(int flags, int x, int y) {
  if (!this->IsBound() || this->State == QlmState::None) return;
  int point[2];
  this->BeginEvent(flags, x, y, point);
  QlmPointer::Store(this->RightReleasePosition, point);
  this->GetRecord()->Event = QlmEvent::RightUp;
  // Only MoveInPlaneXY can send the release to the core, and only when CoreGetsRightRelease allows
  // it.
  if (this->State == QlmState::MoveInPlaneXY && this->CoreGetsRightRelease()) this->CallCore();
}

template <class Interactor>
void CQlmInteractorStyle2D<Interactor>::OnMouseWheel(int /*flags*/, int delta, int /*x*/, int /*y*/) {
  // Keeps the low 16 bits of delta as a signed count, so 65416 reads as -120; a count of zero does
  // nothing.
  const int16_t steps = static_cast<int16_t>(delta);
  if (!this->IsBound() || steps == 0) return;
  // Only the sign counts: each message zooms one step, whether the count is 120 or 240.
  if (steps / 120.0 < 0) {
    this->WheelZoomOut();
  } else {
    this->WheelZoomIn();
  }
  this->RenderView();
}

// The template is defined in this file, so only these two interactor types can use it.
template class CQlmInteractorStyle2D<CQlm2DInteractor>;
template class CQlmInteractorStyle2D<CQlm2DInteractor9>;
