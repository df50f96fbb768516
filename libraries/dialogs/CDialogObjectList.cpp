/*
 * A dialog that lists objects with check boxes, deletes the checked ones and prints the list. The
 * constructor binds the delete and print buttons, and Layout supplies the template. The list
 * control, object count, selection and report pieces come from members called here. OnDelete, OnOK
 * and ReportCount treat list row n and object n as the same object.
 */
#include "libraries/dialogs/CDialogObjectList.h"

#include <algorithm>

#include "libraries/lists/CListCtrlObjects.h"
#include "tools/CQlmUndoable.h"
#include "tools/QlmUndoAction.h"

CDialogObjectList::CDialogObjectList(const QlmDialogTemplate& dialogTemplate, UINT deleteId, UINT printId, CWnd* parent)
    : CDialog(dialogTemplate, parent) {
  this->MapCommand(deleteId, [this] { this->OnDelete(); });
  this->MapCommand(printId, [this] { this->Report().Print(); });
}

// In dialog units: a 254 by 196 box, with the label above a 240 by 150 list and three buttons
// along the bottom at y 175.
QlmDialogTemplate CDialogObjectList::Layout(UINT id, const char* caption, const char* label, UINT listId, UINT deleteId,
                                            UINT printId, UINT closeId, const char* closeText) {
  using Item = QlmDialogItem;
  return {id,
          caption,
          254,
          196,
          {Item::Label(label, {7, 7, 120, 8}), Item::ListView(listId, {7, 18, 240, 150}, WS_BORDER),
           Item::Button(deleteId, "Delete", {7, 175, 50, 14}), Item::Button(printId, "Imprimir", {61, 175, 50, 14}),
           Item::Button(closeId, closeText, {197, 175, 50, 14})}};
}

void CDialogObjectList::SetWindows(CQlm3DWindow* axial, CQlm3DWindow9* cross, CQlm3DWindow* panoramic,
                                   CQlm3DWindow* view3D) {
  this->ObjectList().SetWindows(axial, cross, panoramic, view3D);
}

BOOL CDialogObjectList::OnInitDialog() {
  CDialog::OnInitDialog();
  const int selected = this->SelectedIndex();
  if (selected != -1) {
    this->Select(selected, 0);
    if (CQlmUndoable* tool = this->Tool()) tool->UpdateStatusBar();
    this->Select(selected, 1);
  }
  return TRUE;
}

// A deleted row's object goes at once, so each record carries the row index of its own moment.
void CDialogObjectList::OnDelete() {
  CListCtrlObjects& list = this->ObjectList();
  CQlmUndoable* tool = this->Tool();
  this->DeselectAll3D();
  // `row` advances only past unchecked rows, because each deletion shrinks both the list and the
  // objects. The ObjectCount bound stops the loop if the two differ in length.
  for (int row = 0; row < list.GetItemCount() && row < this->ObjectCount();) {
    if (!list.GetCheck(row)) {
      ++row;
      continue;
    }
    this->Select3D(row, 1);
    // The undo record is pushed before removal, while `row` still names this object.
    if (tool) tool->PushUndo(QlmUndoAction::Deleted, row, 0);
    this->RemoveSelected();
    // The next row moves up into `row`.
    list.DeleteItem(row);
  }
  // The list is rebuilt and every view redrawn once, after all the removals.
  this->OnObjectsDeleted();
  list.FillList();
  list.RenderViews(CListCtrlObjects::AllViews);
}

void CDialogObjectList::OnOK() {
  CListCtrlObjects& list = this->ObjectList();
  const int count = this->ObjectCount();
  // Every object is first passed to Select with 0; then only the first checked, visible row gets
  // 1.
  for (int i = 0; i < count; ++i) this->Select(i, 0);
  for (int row = 0; row < list.GetItemCount() && row < count; ++row) {
    if (list.GetCheck(row) && this->IsVisible(row)) {
      this->Select(row, 1);
      break;
    }
  }
  if (CQlmUndoable* tool = this->Tool()) tool->UpdateStatusBar();
  CDialog::OnOK();
}

CQlmListReport CDialogObjectList::Report() {
  CQlmListReport report;
  report.DocumentName = this->ReportName();
  report.FileTitle = this->FileTitle;
  report.Header = this->ReportHeader();
  report.Rows = this->ReportRows();
  return report;
}

// Counts only rows that have an object, in case the list and the objects differ in length.
int CDialogObjectList::ReportCount() { return std::min(this->ObjectList().GetItemCount(), this->ObjectCount()); }

void CDialogObjectList::DeselectAll3D() {
  for (int i = 0; i < this->ObjectCount(); ++i) this->Select3D(i, 0);
}
