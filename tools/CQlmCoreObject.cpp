/*
 * Routes each mouse event of the four views through the object tools' shared cycle. HandleEvent
 * drops modes outside 1 to 5, Pick resolves and selects the object under a press, the mode's
 * handler inserts or drags, and ContextMenuStep may open a menu. Drag2D previews a transform on
 * the axial, panoramic or cross-section cut and commits it at the release. Drag3D writes the
 * placement live and records one undo snapshot per drag that changed it. ViewDirty and OthersDirty
 * carry pending renders from the press to the release, and SkipMoves swallows moves after a dialog
 * closed by a click.
 */
#include "tools/CQlmCoreObject.h"

#include <vtkMatrix4x4.h>

#include <QWidget>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/CQlmFlatComboBox.h"
#include "libraries/CQlmPickList.h"
#include "platform/CQlmPrompter.h"
#include "tools/QlmUndoAction.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// Renders of the views other than the event's, in this order.
constexpr int RenderOrder[] = {QlmView::Axial, QlmView::Panoramic, QlmView::Cross, QlmView::View3D};

}  // namespace

void CQlmCoreObject::ActivateCross(CQlm3DWindow9*) { PickObjectsInCross(*this->Owner); }

void CQlmCoreObject::ActivateMain(CQlm3DWindow*) { PickObjectsInMainViews(*this->Owner); }

void CQlmCoreObject::PickObjectsInCross(CQlmQuorvantile& q) { q.StyleCross->SetPickLayer2(); }

// Only each record's PickRenderer changes: the 3D record takes its Renderer, and the axial and
// panoramic records take their Renderer2.
void CQlmCoreObject::PickObjectsInMainViews(CQlmQuorvantile& q) {
  CQlmInteractorStruct& record3D = *q.Style3D->GetRecord();
  record3D.PickRenderer = record3D.Renderer;
  for (CQlmInteractorStyle2* style : {q.StyleAxial, q.StylePanoramic}) {
    CQlmInteractorStruct& record = *style->GetRecord();
    record.PickRenderer = record.Renderer2;
  }
}

// Compared exactly, so a drag that ends one rounding step away from its start counts as a change
// and records an undo.
bool CQlmCoreObject::MatricesEqual(const double a[16], const double b[16]) {
  for (int i = 0; i < 16; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The fourth row is never read, so a matrix that differs only there still counts as identity;
// Drag2D uses this test to decide whether a release committed anything.
bool CQlmCoreObject::IsIdentity(const vtkMatrix4x4* matrix) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (matrix->GetElement(row, column) != (row == column ? 1.0 : 0.0)) return false;
    }
  }
  return true;
}

// Windows are matched by pointer, and the cross-section window is not among them, so it yields -1
// and OnMainViewEvent then ignores the event.
int CQlmCoreObject::ViewOf(const CQlmQuorvantile& q, const CQlm3DWindow* window) {
  if (window == q.WindowAxial) return QlmView::Axial;
  if (window == q.WindowPanoramic) return QlmView::Panoramic;
  if (window == q.Window3D) return QlmView::View3D;
  return -1;
}

int CQlmCoreObject::MainViewCode() const { return ViewOf(*this->Owner, this->MainView); }

// Any code other than Axial, Panoramic or Cross, including -1, falls through to the 3D style.
CQlmInteractorBase& CQlmCoreObject::StyleOf(const CQlmQuorvantile& q, int view) {
  if (view == QlmView::Axial) return *q.StyleAxial;
  if (view == QlmView::Panoramic) return *q.StylePanoramic;
  if (view == QlmView::Cross) return *q.StyleCross;
  return *q.Style3D;
}

CQlmInteractorRecord& CQlmCoreObject::RecordOf(int view) const { return StyleOf(*this->Owner, view).GetCommonRecord(); }

// Containers receive an untyped pointer. Cross yields the CQlmLayeredWindow9 view of the
// cross-section window, Axial the axial window, and every other code, View3D included, the
// panoramic window.
const void* CQlmCoreObject::LayeredWindowOf(int view) const {
  const CQlmQuorvantile& q = *this->Owner;
  if (view == QlmView::Cross) return static_cast<const CQlmLayeredWindow9*>(q.WindowCross);
  return static_cast<const CQlmLayeredWindow*>(view == QlmView::Axial ? q.WindowAxial : q.WindowPanoramic);
}

QPoint CQlmCoreObject::MenuPoint(int view) const {
  const CQlmQuorvantile& q = *this->Owner;
  const CQlmInteractorRecord& record = this->RecordOf(view);
  QWidget* host = view == QlmView::Axial       ? q.WindowAxial->GetHostWindow()
                  : view == QlmView::Panoramic ? q.WindowPanoramic->GetHostWindow()
                  : view == QlmView::View3D    ? q.Window3D->GetHostWindow()
                                               : q.WindowCross->GetHostWindow();
  const QPoint press(record.RightPressWindow[0], record.RightPressWindow[1]);
  // The right press is stored in window coordinates; without a host widget they are returned
  // unmapped.
  return host ? host->mapToGlobal(press) : press;
}

bool CQlmCoreObject::RunPickList(CQlmPickList& list) {
  const INT_PTR result = list.DoModal();
  // A double click that closed the list arms SkipMoves, so the next two mouse moves do not drag
  // the selected object.
  if (result == CQlmPickList::DoubleClickResult) this->SkipMoves = MovesSkippedAfterClick;
  // Either closing path counts only when the list reports EntryChosen; a cancel or an empty choice
  // gives false.
  return (result == IDOK || result == CQlmPickList::DoubleClickResult) && list.EntryChosen;
}

bool CQlmCoreObject::AskColour(const float current[3], float chosen[3]) {
  // Each component goes from 0 to 1 up to 0 to 255 by truncation: 0.5 becomes 127 and comes back
  // as 127/255, about 0.498.
  const QlmRgb initial = {int(current[0] * 255), int(current[1] * 255), int(current[2] * 255)};
  const std::optional<QlmRgb> choice = CQlmPrompter::Current().ChooseColor(initial);
  // On a cancel, `chosen` is left untouched.
  if (!choice) return false;
  for (int i = 0; i < 3; ++i) chosen[i] = (*choice)[i] / 255.0f;
  return true;
}

void CQlmCoreObject::OnMainViewEvent() {
  const int view = this->MainViewCode();
  if (view != -1) this->HandleEvent(view);
}

void CQlmCoreObject::OnCrossViewEvent() { this->HandleEvent(QlmView::Cross); }

void CQlmCoreObject::HandleEvent(int view) {
  // In mode 0, an out-of-range mode, or with no project, nothing happens, not even the pick.
  if (this->Mode < Insert || this->Mode > Scale || !this->IsReady()) return;
  // Pick runs first in every mode, so the selection has already changed when the handler sees the
  // press; for events other than presses it returns -1.
  const int picked = this->Pick(view);
  switch (this->Mode) {
    case Insert:
      this->InsertStep(view, picked);
      break;
    case Move:
      this->MoveMode(view);
      break;
    case Rotate:
      this->DragStep(view, Drag::Rotate);
      break;
    case Select:
      // Select mode passes 0 as picked, which is never -1, so InsertStep renders pending views but
      // never inserts.
      this->InsertStep(view, 0);
      break;
    default:
      this->ScaleMode(view);
      break;
  }
  // Runs after the handler; Pick has already made the hit object the selection, so the check in
  // ContextMenuStep compares against the selection that Pick left.
  this->ContextMenuStep(view, picked);
}

void CQlmCoreObject::MoveMode(int view) {
  const CQlmInteractorRecord& record = this->RecordOf(view);
  // Cross sections and the main views keep separate latches, so a turn begun in one does not
  // change how the other drags.
  int& latch = view == QlmView::Cross ? this->RotateLatchCross : this->RotateLatchMain;
  // Shift is read only at the press, so releasing it mid-drag keeps the turn going until the
  // release.
  if (record.Event == QlmEvent::LeftDown && record.Shift) latch = 1;
  if (view == QlmView::Cross) {
    StyleOf(*this->Owner, view).SetMode(latch ? QlmState::RotateInView : QlmState::MoveInPlaneXY);
  } else if (latch) {
    // While latched, 3D turns about z and the 2D views turn in their plane; otherwise 3D moves
    // along z and the 2D views move in their plane.
    this->SetMainStates(QlmState::RotateAboutZ, QlmState::RotateInView);
  } else {
    this->SetMainStates(QlmState::MoveAlongZ, QlmState::MoveInPlaneXY);
  }
  this->DragStep(view, latch ? Drag::Rotate : Drag::Move);
  // The latch is cleared after DragStep, so the release itself still runs as a turn and commits
  // it.
  if (record.Event == QlmEvent::LeftUp) latch = 0;
}

void CQlmCoreObject::ScaleMode(int view) {
  // The axis is chosen only at the press, so changing modifiers during the drag has no effect.
  if (this->RecordOf(view).Event == QlmEvent::LeftDown) this->ChooseScaleAxis(view);
  if (view == QlmView::Cross) {
    const int axis = this->ScaleAxisCross;
    // For example, no modifier stores 4 in ScaleAxisCross, which maps to ScaleXY.
    const int state = axis == 1 ? QlmState::ScaleX : axis == 2 ? QlmState::ScaleY : QlmState::ScaleXY;
    StyleOf(*this->Owner, view).SetMode(state);
    // With Drag::Move, Drag2D leaves PivotPoint as it was.
    this->DragStep(view, Drag::Move);
    return;
  }
  CQlmQuorvantile& q = *this->Owner;
  // ScaleAxisMain is written by 3D presses (0 to 3) and by axial or panoramic presses (1, 2 or 4).
  // Cases 0 and 3 set only the 3D style, and case 4 sets only the two 2D styles.
  switch (this->ScaleAxisMain) {
    case 0:
      q.Style3D->SetMode(QlmState::ScaleUniform);
      break;
    case 1:
      this->SetMainStates(QlmState::ScaleX, QlmState::ScaleX);
      break;
    case 2:
      this->SetMainStates(QlmState::ScaleY, QlmState::ScaleY);
      break;
    case 3:
      q.Style3D->SetMode(QlmState::ScaleZ);
      break;
    default:
      q.StyleAxial->SetMode(QlmState::ScaleXY);
      q.StylePanoramic->SetMode(QlmState::ScaleXY);
      break;
  }
  this->DragStep(view, Drag::Scale);
}

void CQlmCoreObject::ChooseScaleAxis(int view) {
  const CQlmInteractorRecord& record = this->RecordOf(view);
  if (view == QlmView::View3D) {
    // Ctrl and Shift together give 3 (z), Ctrl alone 2, Shift alone 1, and neither 0 (uniform).
    this->ScaleAxisMain = record.Shift && record.Control ? 3 : record.Control ? 2 : record.Shift ? 1 : 0;
    return;
  }
  // In 2D, Ctrl takes precedence over Shift; with no modifier the value is 4, uniform in the
  // plane.
  const int axis = record.Control ? 2 : record.Shift ? 1 : 4;
  (view == QlmView::Cross ? this->ScaleAxisCross : this->ScaleAxisMain) = axis;
}

void CQlmCoreObject::SetMainStates(int state3D, int state2D) {
  CQlmQuorvantile& q = *this->Owner;
  q.Style3D->SetMode(state3D);
  q.StyleAxial->SetMode(state2D);
  q.StylePanoramic->SetMode(state2D);
}

int CQlmCoreObject::Pick(int view) {
  const CQlmInteractorRecord& record = this->RecordOf(view);
  // Only presses pick; moves and releases return -1 without touching the selection or the dirty
  // flags.
  if (record.Event != QlmEvent::LeftDown && record.Event != QlmEvent::RightDown) return -1;
  const int picked = this->FindPicked(view, record.PickedActor);
  const int selected = this->GetSelectedIndex();
  // The press hit the object that is already selected, or it hit nothing while nothing was
  // selected.
  if (picked == selected) {
    if (view == QlmView::View3D) {
      // Pressing the selection again in 3D needs no render, and it skips the cut reset and the
      // status bar.
      this->ViewDirty = 0;
      return picked;
    }
    // Nothing hit and nothing selected: an insert may follow, which the other views show.
    this->OthersDirty = this->Mode == Insert && picked == -1;
  } else {
    // A right click on empty space keeps the selection.
    if (selected != -1 && !(record.Event == QlmEvent::RightDown && picked == -1)) this->SetSelected(selected, 0);
    // Example: with object 2 selected, a left press on object 5 deselects 2 and selects 5. A right
    // press on empty space leaves 2 selected and returns -1.
    if (picked != -1) this->SetSelected(picked, 1);
    this->ViewDirty = 1;
    this->OthersDirty = 1;
  }
  // Every press that reaches this point clears the pending cut transforms of the three 2D views.
  this->ResetCutTransforms();
  this->UpdateStatusBar();
  return picked;
}

void CQlmCoreObject::ResetCutTransforms() {
  for (int view : {QlmView::Axial, QlmView::Panoramic, QlmView::Cross})
    this->RecordOf(view).ObjectTransform->Identity();
}

void CQlmCoreObject::InsertStep(int view, int picked) {
  const CQlmInteractorRecord& record = this->RecordOf(view);
  // At the release, the other views render once if Pick or the insert left OthersDirty set.
  if (record.Event == QlmEvent::LeftUp) this->RenderOtherViews(view);
  if (record.Event != QlmEvent::LeftDown) return;
  // Any left press marks the project modified, even one that inserts nothing.
  this->Owner->Modified = 1;
  // Insertion happens only over empty space in a 2D view; a press on an object, or any press in
  // 3D, only selects.
  if (view != QlmView::View3D && picked == -1) {
    const double point[3] = {record.CursorPoint[0], record.CursorPoint[1], record.CursorPoint[2]};
    // Only the cross sections have cells; -1 tells InsertItem that the point lies in a main view.
    const int cell = view == QlmView::Cross ? this->Owner->StyleCross->GetRecord()->CurrentCell : -1;
    if (!this->InsertItem(this->LayeredWindowOf(view), point, cell)) return;
    // The undo record is pushed after the insertion, using the index InsertItem left selected.
    this->PushUndo(QlmUndoAction::Created, this->GetSelectedIndex(), 0);
    this->UpdateStatusBar();
    this->RenderView(view);
  } else if (this->ViewDirty) {
    this->UpdateStatusBar();
    this->RenderView(view);
  }
}

void CQlmCoreObject::DragStep(int view, Drag drag) {
  if (view == QlmView::View3D) {
    this->Drag3D(drag);
  } else {
    this->Drag2D(view, drag);
  }
}

void CQlmCoreObject::Drag2D(int view, Drag drag) {
  CQlmInteractorRecord& record = this->RecordOf(view);
  const int cell = view == QlmView::Cross ? this->Owner->StyleCross->GetRecord()->CurrentCell : -1;
  // The interactor style accumulates the drag in ObjectTransform; the same matrix is previewed on
  // each move and tested at the release.
  vtkMatrix4x4* matrix = record.ObjectTransform->GetMatrix();
  const int selected = this->GetSelectedIndex();
  switch (record.Event) {
    case QlmEvent::LeftDown:
      this->Owner->Modified = 1;
      if (this->ViewDirty) {
        this->UpdateStatusBar();
        this->RenderView(view);
      }
      break;
    case QlmEvent::MouseMove:
      if (this->SkipMoves > 0) {
        --this->SkipMoves;
        // A swallowed move also discards what the style accumulated, so the drag starts afresh
        // from the next move.
        record.ObjectTransform->Identity();
        break;
      }
      if (selected == -1) break;
      if (drag != Drag::Move) {
        double centre[3];
        // Turns and scales pivot on the object's position in this view's plane; a move needs no
        // pivot.
        this->GetPositionInView(view, selected, cell, centre);
        for (int i = 0; i < 3; ++i) record.PivotPoint[i] = static_cast<float>(centre[i]);
      }
      this->PreviewDrag(view, selected, cell, matrix->GetData());
      this->RenderView(view);
      break;
    case QlmEvent::LeftUp:
      // Without a selection the transform stays: it may be another family's drag.
      if (selected != -1) {
        if (!IsIdentity(matrix)) {
          // The undo record is pushed before CommitDrag, so it holds the placement from before the
          // drag.
          this->PushUndo(QlmUndoAction::Placement, selected, 0);
          this->CommitDrag(view, selected, cell);
          this->UpdateStatusBar();
          this->RenderView(view);
          this->OthersDirty = 1;
        }
        // The transform is reset even when nothing changed, so the next drag starts from identity.
        record.ObjectTransform->Identity();
      }
      this->RenderOtherViews(view);
      break;
    default:
      break;
  }
}

void CQlmCoreObject::Drag3D(Drag drag) {
  CQlmInteractorRecord& record = this->RecordOf(QlmView::View3D);
  const int selected = this->GetSelectedIndex();
  switch (record.Event) {
    case QlmEvent::LeftDown:
      // A move drag clears pending skips at the press. A turn keeps them, and a scale ignores them
      // at each move.
      if (drag == Drag::Move) this->SkipMoves = 0;
      this->Owner->Modified = 1;
      if (selected != -1) {
        // The drag starts from the object's own placement.
        this->GetPlacement(selected, this->DragStart);
        // Both transforms start at the placement, so the style's drag composes onto it and the
        // matrix read at each move is the whole new placement.
        for (vtkTransform* transform : {record.ObjectTransform.Get(), record.FrameTransform.Get()}) {
          transform->Identity();
          transform->Concatenate(this->DragStart);
        }
      }
      if (this->ViewDirty) {
        this->UpdateStatusBar();
        this->RenderView(QlmView::View3D);
      }
      break;
    case QlmEvent::MouseMove:
      if (drag != Drag::Scale && this->SkipMoves > 0) {
        --this->SkipMoves;
        record.ObjectTransform->Identity();
        break;
      }
      if (selected == -1) break;
      vtkMatrix4x4::DeepCopy(this->DragCurrent, record.ObjectTransform->GetMatrix());
      // A move that leaves the start placement unchanged writes and renders nothing.
      if (MatricesEqual(this->DragCurrent, this->DragStart)) break;
      // The placement is written live, so by the release the object already holds its end
      // placement.
      this->SetPlacement(selected, this->DragCurrent);
      this->RenderView(QlmView::View3D);
      this->OthersDirty = 1;
      break;
    case QlmEvent::LeftUp:
      if (selected != -1) {
        this->GetPlacement(selected, this->DragEnd);
        if (!MatricesEqual(this->DragEnd, this->DragStart)) {
          // The snapshot holds the placement before the drag.
          this->SetPlacement(selected, this->DragStart);
          this->PushUndo(QlmUndoAction::Placement, selected, 0);
          // The end placement is restored after the push, so the object stays where it was
          // dragged.
          this->SetPlacement(selected, this->DragEnd);
          this->RenderView(QlmView::View3D);
          this->OthersDirty = 1;
        }
        record.ObjectTransform->Identity();
        record.FrameTransform->Identity();
      }
      // The 3D render is current after the release, whatever happened.
      this->ViewDirty = 0;
      this->RenderOtherViews(QlmView::View3D);
      break;
    default:
      break;
  }
}

void CQlmCoreObject::ContextMenuStep(int view, int picked) {
  if (this->RecordOf(view).Event != QlmEvent::RightDown || picked == -1) return;
  if (picked == this->GetSelectedIndex()) this->RunContextMenu(view, picked);
}

void CQlmCoreObject::FlushRenders(int view) {
  // The event's view renders only if something is pending; the other views go through their own
  // flag.
  if (this->ViewDirty) this->RenderView(view);
  this->RenderOtherViews(view);
  this->ViewDirty = 0;
}

void CQlmCoreObject::RenderView(int view) {
  RenderWindow(*this->Owner, view);
  this->ViewDirty = 0;
}

void CQlmCoreObject::RenderOtherViews(int view) {
  if (!this->OthersDirty) return;
  // The flag is consumed here, so a second call before another change renders nothing.
  this->OthersDirty = 0;
  for (int other : RenderOrder) {
    // The event's own view is skipped; it renders through RenderView.
    if (other != view) RenderWindow(*this->Owner, other);
  }
}

void CQlmCoreObject::RenderAllViews() {
  for (int view : RenderOrder) RenderWindow(*this->Owner, view);
}

bool CQlmCoreObject::FinishUndo(bool acted) {
  if (acted) {
    this->UpdateStatusBar();
    this->RenderAllViews();
  }
  return acted;
}

bool CQlmCoreObject::RecordApplies(int action, int index, bool redo, int count, const CString& itemName,
                                   const std::function<bool()>& itemFound) const {
  if (!QlmUndoAction::Known(action)) return false;
  // Undo of a deletion inserts at the record's index; redo of a creation appends.
  const bool inserts = action == (redo ? QlmUndoAction::Created : QlmUndoAction::Deleted);
  // Example with count 3: an undone deletion accepts indices 0 to 3, other records accept 0 to 2,
  // and a redone creation skips the check.
  if (!(redo && inserts) && (index < 0 || index >= count + (inserts ? 1 : 0))) return false;
  // Records that neither insert nor are Item changes need only the index check.
  if (!inserts && action != QlmUndoAction::Item) return true;
  if (itemFound()) return true;
  CString text;
  text.Format("Item de biblioteca não encontrado: %s", itemName.c_str());
  this->ShowInfo(text);
  return false;
}

vtkLibraryItem* CQlmCoreObject::ChosenItem(const CQlmFlatComboBox& list) const {
  vtkLibraryItem* item = list.GetItem(list.GetCurSel());
  if (!item) this->ShowInfo("Nenhum item escolhido: escolha um na lista da barra de ferramentas");
  return item;
}

void CQlmCoreObject::ShowInfo(const CString& text) const {
  // Without a main frame, the message is dropped.
  if (this->Owner->MainFrame) this->Owner->MainFrame->StatusBar.SetPaneText(1, text, TRUE);
}

// The tests are independent ifs; an unknown code renders nothing.
void CQlmCoreObject::RenderWindow(const CQlmQuorvantile& q, int view) {
  if (view == QlmView::Axial) q.WindowAxial->Render();
  if (view == QlmView::Panoramic) q.WindowPanoramic->Render();
  if (view == QlmView::Cross) q.WindowCross->Render();
  if (view == QlmView::View3D) q.Window3D->Render();
}
