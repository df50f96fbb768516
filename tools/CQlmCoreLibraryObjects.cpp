/*
 * Manages objects placed from a library in the four views. Picks and selection use per-view lists,
 * and the 3D list holds the selection, placement, colour and name. Inserting and dragging work
 * through the family's container, library and tool bar, which subclasses supply. Each change first
 * pushes a CoreUndoRecord snapshot into Records and the shared history. Undo and Redo then hand
 * FinishUndo the result of three callbacks: a check that the record still applies, a snapshot for
 * the opposite stack, and Apply. The context menu pushes the matching snapshot before it replaces,
 * recolours, hides or deletes an object.
 */
#include "tools/CQlmCoreLibraryObjects.h"

#include <vtkMatrix4x4.h>

#include "app/CLibraryToolBar.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/CUndoHistory.h"
#include "libraries/CDialogGeomsList.h"
#include "libraries/vtkGeomsLib.h"
#include "objects/CQlmGeomContainer.h"
#include "platform/gui/CMenu.h"
#include "toolkit/vtkGeomAxial.h"
#include "toolkit/vtkGeomCross9.h"
#include "toolkit/vtkGeomPanoramic.h"
#include "views/QlmView.h"

// Every other method reads Container() without a null test, so they rely on this being true.
bool CQlmCoreLibraryObjects::IsReady() const { return this->Container() != nullptr; }

// Each view keeps its own list. Any view value other than Axial, Cross or Panoramic is looked up
// in the 3D list.
int CQlmCoreLibraryObjects::FindPicked(int view, const vtkActor* actor) const {
  const CQlmGeomContainer& c = *this->Container();
  if (view == QlmView::Axial) return c.GetListAxial()->FindByActor(actor);
  if (view == QlmView::Cross) return c.GetListCross()->FindByActor(actor);
  if (view == QlmView::Panoramic) return c.GetListPanoramic()->FindByActor(actor);
  return c.GetList3D()->FindByActor(actor);
}

int CQlmCoreLibraryObjects::GetSelectedIndex() const { return this->Container()->GetList3D()->GetSelectedIndex(); }

void CQlmCoreLibraryObjects::SetSelected(int index, int selected) { this->Container()->SetSelected(index, selected); }

bool CQlmCoreLibraryObjects::InsertItem(const void* window, const double point[3], int cell) {
  vtkGeomsLib* library = this->Library();
  CLibraryToolBar* bar = this->ToolBar();
  if (!library || !bar) return false;
  const vtkLibraryItem* item = this->ChosenItem(bar->ItemList);
  // An item the container would refuse inserts nothing and changes no selection.
  if (!item || !this->FindItem(library->Name, item->Name, library->Identifier)) return false;
  // Deselecting first makes the newly added object the only selected one. Position -1 appends it.
  this->Owner->DeselectAllObjects();
  return this->AddToContainer(window, point, library->Name, library->Identifier, item->Name, cell, -1) != 0;
}

// The three views fill a float buffer that is then widened, so a panoramic centre loses precision
// beyond float. For any other view the position is (0, 0, 0).
void CQlmCoreLibraryObjects::GetPositionInView(int view, int index, int cell, double position[3]) {
  CQlmGeomContainer& c = *this->Container();
  float inView[3] = {0.0f, 0.0f, 0.0f};
  if (view == QlmView::Axial) c.GetListAxial()->GetListItemAt(index)->GetAxialCutter()->GetPositionInView(inView);
  if (view == QlmView::Cross)
    c.GetListCross()->GetListItemAt(index)->GetCrossCutter()->GetPositionInSection(cell, inView);
  if (view == QlmView::Panoramic) {
    const double* centre = c.GetListPanoramic()->GetListItemAt(index)->GetPanoramicCutter()->GetObjectPosition();
    for (int i = 0; i < 3; ++i) inView[i] = static_cast<float>(centre[i]);
  }
  for (int i = 0; i < 3; ++i) position[i] = inView[i];
}

// The drag only changes the representation in that view. CommitDrag later carries it to the 3D
// object, through ApplyMotionTo3D for the axial and cross views and ApplyUserMatrix for the
// panoramic view.
void CQlmCoreLibraryObjects::PreviewDrag(int view, int index, int cell, const double drag[16]) {
  CQlmGeomContainer& c = *this->Container();
  if (view == QlmView::Axial) c.GetListAxial()->GetListItemAt(index)->SetInteractionMatrix(drag);
  if (view == QlmView::Cross) c.GetListCross()->GetListItemAt(index)->SetInteractionMatrix(cell, drag);
  if (view == QlmView::Panoramic) c.GetListPanoramic()->GetListItemAt(index)->SetUserMatrix(drag);
}

void CQlmCoreLibraryObjects::CommitDrag(int view, int index, int cell) {
  CQlmGeomContainer& c = *this->Container();
  if (view == QlmView::Axial) c.GetListAxial()->GetListItemAt(index)->ApplyMotionTo3D();
  if (view == QlmView::Cross) c.GetListCross()->GetListItemAt(index)->ApplyMotionTo3D(cell);
  if (view == QlmView::Panoramic) c.GetListPanoramic()->GetListItemAt(index)->ApplyUserMatrix();
}

void CQlmCoreLibraryObjects::GetPlacement(int index, double matrix[16]) const {
  // Copies the 3D object's matrix into the caller's sixteen doubles.
  vtkMatrix4x4::DeepCopy(matrix, this->Container()->GetList3D()->GetListItemAt(index)->GetMatrix());
}

void CQlmCoreLibraryObjects::SetPlacement(int index, const double matrix[16]) {
  this->Container()->GetList3D()->GetListItemAt(index)->SetMatrix(matrix);
}

void CQlmCoreLibraryObjects::UpdateStatusBar() {
  CQlmQuorvantile& q = *this->Owner;
  if (!q.MainFrame || !this->IsReady()) return;
  const int selected = this->GetSelectedIndex();
  CString text = this->NoneSelectedText();
  if (selected != -1) {
    // SelectedText() must contain one %s, which receives the selected object's name. The text goes
    // into pane 1.
    text.Format(this->SelectedText(), this->Container()->GetList3D()->GetListItemAt(selected)->GetName().c_str());
  }
  q.MainFrame->StatusBar.SetPaneText(1, text, TRUE);
}

// ---- Undo snapshots

void CQlmCoreLibraryObjects::PushUndo(int action, int index, int /*part*/, int keepRedo) {
  if (!this->IsReady()) return;
  if (index == -1) index = this->GetSelectedIndex();
  // A creation pushed by redo takes its snapshot from the redo record: the object does not exist yet.
  const bool fromRedo = keepRedo && action == QlmUndoAction::Created;
  if (!fromRedo && (index < 0 || index >= this->Container()->GetCount())) return;
  // keepRedo is narrowed to a bool for the records but passed as it is to the history.
  this->Records.Push(action, index, keepRedo != 0, [this](CoreUndoRecord& record) { this->Snapshot(record); });
  if (this->History) this->History->Push(this->UndoFamily(), keepRedo);
}

void CQlmCoreLibraryObjects::Snapshot(CoreUndoRecord& record) const {
  // record.Index must already be set and name an existing object, since it is dereferenced
  // directly.
  const CQlmGeom3D& object = *this->Container()->GetList3D()->GetListItemAt(record.Index);
  record.Selected = object.GetSelected();
  record.Name = object.GetName();
  record.Visible = object.GetVisible();
  std::copy_n(object.GetColor(), 3, record.Color);
  vtkMatrix4x4::DeepCopy(record.Placement, object.GetMatrix());
  record.LibraryName = object.LibraryName;
  record.LibraryId = object.LibraryId;
}

bool CQlmCoreLibraryObjects::Applicable(const CoreUndoRecord& record, bool redo) {
  if (!this->IsReady()) return false;
  // Unlike implants, a record also needs its item to be found again, by library name, item name
  // and library id.
  return this->RecordApplies(record.Action, record.Index, redo, this->Container()->GetCount(), record.Name, [&] {
    return this->FindItem(record.LibraryName, record.Name, record.LibraryId) != nullptr;
  });
}

bool CQlmCoreLibraryObjects::Undo() {
  return this->FinishUndo(
      this->Records.Undo([this](const CoreUndoRecord& record) { return this->Applicable(record, false); },
                         [this](CoreUndoRecord& redo, const CoreUndoRecord&) { this->Snapshot(redo); },
                         [this](const CoreUndoRecord& record) { this->Apply(record, false); }));
}

bool CQlmCoreLibraryObjects::Redo() {
  return this->FinishUndo(
      this->Records.Redo([this](const CoreUndoRecord& record) { return this->Applicable(record, true); },
                         [this](const CoreUndoRecord& record) { this->PushUndo(record.Action, record.Index, 1); },
                         [this](const CoreUndoRecord& record) { this->Apply(record, true); }));
}

// Undo deletes a created object and inserts a deleted one again where it was;
// redo inserts a created one again at the end, as the insert tool put it.
void CQlmCoreLibraryObjects::Apply(const CoreUndoRecord& record, bool redo) {
  // Trace: undoing a Created record fails the first test (Deleted) and matches the second, so the
  // object is deleted. Redoing it appends the object again at -1. Undoing a Deleted record
  // reinserts it at record.Index. Redoing it deletes the object. All other actions go to Restore.
  if (record.Action == (redo ? QlmUndoAction::Created : QlmUndoAction::Deleted)) {
    this->InsertAgain(record, redo ? -1 : record.Index);
  } else if (record.Action == (redo ? QlmUndoAction::Deleted : QlmUndoAction::Created)) {
    this->DeleteObject(record.Index);
  } else {
    this->Restore(record);
  }
}

void CQlmCoreLibraryObjects::Restore(const CoreUndoRecord& record) {
  // Placement records and any other unlisted action fall to the default case, which restores the
  // matrix.
  switch (record.Action) {
    case QlmUndoAction::Item:
      // After the item is replaced, the recorded colour is applied to it.
      this->Container()->ReplaceObject(record.LibraryName, record.LibraryId, record.Name, record.Index);
      this->SetColour(record.Index, record.Color);
      break;
    case QlmUndoAction::Colour:
      this->SetColour(record.Index, record.Color);
      break;
    case QlmUndoAction::Visibility:
      this->SetVisibility(record.Index, record.Visible);
      // After visibility is restored, the object is deselected and the status text refreshed.
      this->SetSelected(record.Index, 0);
      this->UpdateStatusBar();
      break;
    default:
      this->SetPlacement(record.Index, record.Placement);
      break;
  }
}

// The item again at `position` (-1: appended), placed and coloured as recorded; left selected.
void CQlmCoreLibraryObjects::InsertAgain(const CoreUndoRecord& record, int position) {
  // The object is added in the axial window at the origin with cell -1. Its recorded matrix then
  // overrides that spot.
  const double origin[3] = {0.0, 0.0, 0.0};
  if (!this->AddToContainer(this->LayeredWindowOf(QlmView::Axial), origin, record.LibraryName, record.LibraryId,
                            record.Name, -1, position))
    return;
  // The new object's index is read from the selection, which relies on AddToContainer leaving it
  // selected.
  const int index = this->GetSelectedIndex();
  this->SetPlacement(index, record.Placement);
  this->SetColour(index, record.Color);
  this->UpdateStatusBar();
}

// Object `index` alone selected, then deleted.
void CQlmCoreLibraryObjects::DeleteObject(int index) {
  // The current selection is cleared before `index` is selected, so RemoveSelected deletes only
  // that object.
  this->SetSelected(this->GetSelectedIndex(), 0);
  this->SetSelected(index, 1);
  this->Container()->RemoveSelected();
  this->UpdateStatusBar();
}

void CQlmCoreLibraryObjects::SetColour(int index, const float rgb[3]) {
  // The colour, like the shown flag below, is set on every representation of the object that
  // ForEachRepresentation visits.
  ForEachRepresentation(*this->Container(), index, [rgb](auto& representation) { representation.SetColor(rgb); });
}

void CQlmCoreLibraryObjects::SetVisibility(int index, int visible) {
  ForEachRepresentation(*this->Container(), index,
                        [visible](auto& representation) { representation.SetVisibility(visible); });
}

// ---- Context menu

void CQlmCoreLibraryObjects::RunContextMenu(int view, int index) {
  // The menu point is computed and pending renders are flushed before the modal menu opens.
  const QPoint at = this->MenuPoint(view);
  this->FlushRenders(view);

  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ReplaceItem, this->Container()->GetList3D()->GetListItemAt(index)->GetName());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ChooseColour, "Cor");
  menu.AppendMenu(MF_STRING, Hide, "Visibilidade");
  menu.AppendMenu(MF_STRING, Remove, "Delete");
  // With TPM_RETURNCMD the chosen command comes back directly. Dismissing the menu leads to the
  // default case, which returns without a render.
  switch (menu.TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), nullptr)) {
    case ReplaceItem:
      // Returns without the shared render, because ReplaceFromPickList renders itself when it
      // changes something.
      this->ReplaceFromPickList(index, at.x(), at.y());
      return;
    case ChooseColour:
      this->ChangeColour(index);
      break;
    case Hide:
      // Index -1 snapshots the selected object rather than `index`, before it is hidden.
      this->PushUndo(QlmUndoAction::Visibility, -1, 0);
      this->SetVisibility(index, 0);
      break;
    case Remove:
      // The snapshot is taken before RemoveSelected deletes the selected objects.
      this->PushUndo(QlmUndoAction::Deleted, index, 0);
      this->Container()->RemoveSelected();
      this->UpdateStatusBar();
      break;
    default:
      return;
  }
  this->RenderAllViews();
}

void CQlmCoreLibraryObjects::ReplaceFromPickList(int index, int x, int y) {
  vtkGeomsLib* library = this->Library();
  if (!library) return;
  const CQlmGeom3D& object = *this->Container()->GetList3D()->GetListItemAt(index);
  // The dialog opens at the menu point, set up with the object's current library and item.
  CDialogGeomsList list;
  list.X = x;
  list.Y = y;
  list.Library = library;
  list.LibraryId = object.LibraryId;
  list.LibraryName = object.LibraryName;
  list.ItemName = object.GetName();
  // Cancelling, or choosing no item, leaves no undo record and no change.
  if (!this->RunPickList(list) || !list.ChosenItem) return;
  this->PushUndo(QlmUndoAction::Item, index, 0);
  // The replacement comes from the current library, not the library recorded on the object.
  this->Container()->ReplaceObject(library->Name, library->Identifier, list.ChosenItem->Name, index);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

void CQlmCoreLibraryObjects::ChangeColour(int index) {
  float rgb[3];
  // The picker starts from the object's current colour. Nothing is recorded unless a colour is
  // accepted.
  if (!AskColour(this->Container()->GetList3D()->GetListItemAt(index)->GetColor(), rgb)) return;
  // The snapshot names the selected object through -1, and is taken before `index` is recoloured.
  this->PushUndo(QlmUndoAction::Colour, -1, 0);
  this->SetColour(index, rgb);
}
