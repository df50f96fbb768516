// The context menu of the multi-part tools: the whole object's entries and a
// sub-menu per present part on the body, a part's entries alone on a part.
#include "app/CQlmQuorvantile.h"
#include "libraries/CQlmMultiPartPickList.h"
#include "libraries/vtkLibrary.h"
#include "libraries/vtkMultiPartItem.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartAxial.h"
#include "objects/CQlmMultiPartCross9.h"
#include "objects/CQlmMultiPartPanoramic.h"
#include "platform/gui/CMenu.h"
#include "tools/CQlmCoreMultiPart.h"
#include "tools/QlmUndoAction.h"
#include "views/CQlmInteractorRecord.h"
#include "views/QlmView.h"

// The menu point is read and pending renders are flushed before the pressed part is looked up. A k
// of -1 means the body was hit and gives the full menu; otherwise only that part's entries appear,
// titled with the slot numbered from 1. With TPM_RETURNCMD, TrackPopupMenu returns the chosen
// command instead of posting it, and returns 0 when the menu is dismissed.
void CQlmCoreMultiPart::RunContextMenu(int view, int index) {
  const QPoint at = this->MenuPoint(view);
  this->FlushRenders(view);
  const int k = this->PickedPart(view, index);
  CMenu menu;
  menu.CreatePopupMenu();
  if (k == -1) {
    this->BuildBodyMenu(menu, index);
  } else {
    AppendPartEntries(menu, k, CString::Formatted("%d. %s", k + 1, this->Object(index).GetPartName(k).c_str()));
  }
  this->RunMenuCommand(menu.TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), nullptr), view, index, at);
}

// The part slot whose cut (3D: actor) the press picked; -1 for the body.
int CQlmCoreMultiPart::PickedPart(int view, int index) const {
  // The actor is the one recorded for the press in this view. Each view's representation maps it
  // to a slot, and the 3D view and any other view fall back to the 3D object.
  const vtkActor* actor = this->RecordOf(view).PickedActor;
  if (view == QlmView::Axial) return this->AxialCut(index)->FindPartByActor(actor);
  if (view == QlmView::Cross) return this->CrossCut(index)->FindPartByActor(actor);
  if (view == QlmView::Panoramic) return this->PanoramicCut(index)->FindPartByActor(actor);
  return this->Object(index).FindPartByActor(actor);
}

void CQlmCoreMultiPart::BuildBodyMenu(CMenu& menu, int index) const {
  const CQlmMultiPart3D& object = this->Object(index);
  menu.AppendMenu(MF_STRING, ReplaceItem, object.GetName());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ChooseColour, "Cor");
  menu.AppendMenu(MF_STRING, Hide, "Visibilidade");
  menu.AppendMenu(MF_STRING, Remove, "Delete");
  menu.AppendMenu(MF_SEPARATOR);
  // A position without sections leaves its slot empty: the slots are not contiguous.
  for (int k = 0; k < CQlmMultiPart3D::MaximumParts; ++k) {
    // Skipped slots keep their own number in the titles: parts in slots 0 and 3 show as "1." and
    // "4.", not as "1." and "2.".
    if (!object.HasPart(k)) continue;
    CMenu part;
    part.CreatePopupMenu();
    AppendPartEntries(part, k, object.GetPartName(k));
    // Inserting by position at the current count appends each sub-menu after the second separator,
    // in slot order.
    menu.InsertMenu(menu.GetMenuItemCount(), MF_BYPOSITION | MF_POPUP, &part,
                    CString::Formatted("%d. %s", k + 1, object.GetPartName(k).c_str()));
  }
}

void CQlmCoreMultiPart::AppendPartEntries(CMenu& menu, int k, const CString& title) {
  // For example, slot k = 2 gives base 30, so its entries are 31 to 34. The highest slot, 49,
  // gives 501 to 504; body commands stay at 1 to 4.
  const UINT base = PartCommandBase * (k + 1);
  menu.AppendMenu(MF_STRING, base + ReplaceItem, title);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, base + ChooseColour, "Cor");
  menu.AppendMenu(MF_STRING, base + Hide, "Visibilidade");
  menu.AppendMenu(MF_STRING, base + Remove, "Delete");
}

// 0 (a dismissed menu) does nothing; 10 and above name a part slot and an action.
void CQlmCoreMultiPart::RunMenuCommand(UINT command, int view, int index, const QPoint& at) {
  // For example, command 33 yields action 33 % 10 = 3 (Hide) and slot 33 / 10 - 1 = 2.
  if (command >= UINT(PartCommandBase)) {
    this->RunPartCommand(int(command % PartCommandBase), int(command / PartCommandBase) - 1, view, index, at);
    return;
  }
  switch (command) {
    case ReplaceItem:
      this->ReplaceFromPickList(index, at);
      break;
    case ChooseColour:
      this->ChangeColour(index, -1);
      break;
    case Hide:
      // The record is pushed before the change, so undo can restore the shown flag; index -1
      // records the selected object. This entry only hides and never shows.
      this->PushUndo(QlmUndoAction::Visibility, -1, -1, 0);
      this->SetVisibility(index, 0);
      this->RenderAllViews();
      break;
    case Remove:
      this->DeleteSelected(index);
      break;
    default:
      break;
  }
}

void CQlmCoreMultiPart::RunPartCommand(int action, int k, int view, int index, const QPoint& at) {
  // Slot values decoded from commands outside 0 .. 49 are dropped without action.
  if (k < 0 || k >= CQlmMultiPart3D::MaximumParts) return;
  switch (action) {
    case ReplaceItem:
      this->ChangeSectionFromPickList(index, k, at);
      break;
    case ChooseColour:
      this->ChangeColour(index, k);
      break;
    case Hide:
      this->TogglePart(view, index, k);
      break;
    case Remove:
      // Delete on a part removes the whole object, exactly as on the body.
      this->DeleteSelected(index);
      break;
    default:
      break;
  }
}

// Mode 1: any item of the current library; the object keeps its placement and selection.
void CQlmCoreMultiPart::ReplaceFromPickList(int index, const QPoint& at) {
  vtkLibrary* library = this->CurrentLibrary();
  // Without a current library no list opens and nothing is recorded.
  if (!library) return;
  const CQlmMultiPart3D& object = this->Object(index);
  std::unique_ptr<CQlmMultiPartPickList> list = this->NewPickList();
  list->X = at.x();
  list->Y = at.y();
  list->Library = library;
  list->LibraryId = object.LibraryId;
  list->LibraryName = object.LibraryName;
  list->ItemName = object.GetName();
  // A cancelled list, or one with no chosen item, records nothing.
  if (!this->RunPickList(*list) || !list->ChosenItem) return;
  this->PushUndo(QlmUndoAction::Item, index, -1, 0);
  // The new item is named by the current library's name and identifier, not by the object's
  // recorded library.
  this->ReplaceObject(library->Name, library->Identifier, list->ChosenItem->Name, index);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

// Mode 2: the sections of position k of the object's item, offered only by the current library.
void CQlmCoreMultiPart::ChangeSectionFromPickList(int index, int k, const QPoint& at) {
  const CQlmMultiPart3D& object = this->Object(index);
  // This is null when the current library does not hold the object's item under its identifier;
  // then no list opens.
  vtkMultiPartItem* item = this->FindItemInCurrentLibrary(object.GetName(), object.LibraryId);
  if (!item) return;
  std::unique_ptr<CQlmMultiPartPickList> list = this->NewPickList();
  list->X = at.x();
  list->Y = at.y();
  list->Mode = 2;
  list->Library = this->CurrentLibrary();
  list->LibraryId = object.LibraryId;
  list->LibraryName = object.LibraryName;
  list->ItemName = object.GetPartName(k);
  list->MainItem = item;
  list->PositionIndex = k;
  if (!this->RunPickList(*list) || !list->ChosenSection) return;
  // This record names part slot k, so undo restores that part's section alone.
  this->PushUndo(QlmUndoAction::Item, index, k, 0);
  this->SetPartSection(index, object.LibraryName, object.LibraryId, item->Name, k, list->ChosenSection->Name);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

// The body's colour (k -1) or part k's.
void CQlmCoreMultiPart::ChangeColour(int index, int k) {
  const CQlmMultiPart3D& object = this->Object(index);
  float rgb[3];
  // The dialog starts from the current body or part colour; a cancel leaves the object unrecorded
  // and unchanged.
  if (!AskColour(k == -1 ? object.GetColor() : object.GetPartColor(k), rgb)) return;
  this->PushUndo(QlmUndoAction::Colour, -1, k, 0);
  if (k == -1) {
    this->SetColour(index, rgb);
  } else {
    this->SetPartColour(index, k, rgb);
  }
  this->RenderAllViews();
}

// The cross sections hide the part; the main views show it again when it is hidden.
void CQlmCoreMultiPart::TogglePart(int view, int index, int k) {
  // In the cross view the result is always 0; elsewhere the flag is inverted, so a visible part
  // becomes 0 and a hidden one 1.
  const int visible = view == QlmView::Cross ? 0 : !this->Object(index).GetPartVisible(k);
  this->PushUndo(QlmUndoAction::Visibility, -1, k, 0);
  this->SetPartVisibility(index, k, visible);
  this->RenderAllViews();
}

void CQlmCoreMultiPart::DeleteSelected(int index) {
  // The record keeps the object's index, so that undo can rebuild the object at the same position
  // before anything is removed.
  this->PushUndo(QlmUndoAction::Deleted, index, -1, 0);
  this->RemoveSelected();
  this->UpdateStatusBar();
  this->RenderAllViews();
}
