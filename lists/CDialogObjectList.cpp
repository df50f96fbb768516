/*
 * Base of the object list dialogs: builds their stacked layouts, maps "Delete" and "Imprimir", and
 * keeps the 3D selection in step with the list on opening, deleting and OK. Derived dialogs supply
 * the list, the object count, selection, the undo tool, removal and the report texts and rows;
 * this class only orders those calls.
 */
#include "lists/CDialogObjectList.h"

#include <algorithm>
#include <utility>

#include "lists/CListCtrlObjects.h"
#include "tools/CQlmUndoable.h"
#include "tools/QlmUndoAction.h"

CDialogObjectList::CDialogObjectList(const QlmDialogTemplate& dialogTemplate, UINT deleteId, UINT printId, CWnd* parent)
    : CDialog(dialogTemplate, parent) {
  this->MapCommand(deleteId, [this] { this->OnDelete(); });
  this->MapCommand(printId, [this] { this->Report().Print(); });
}

QlmDialogTemplate CDialogObjectList::Layout(UINT id, const char* caption, const char* label, UINT listId, UINT deleteId,
                                            UINT printId, UINT closeId, const char* closeText) {
  // A single pane 150 high.
  return StackedLayout(id, caption, {{label, listId, 150}}, deleteId, printId, closeId, closeText);
}

// Each pane is a label, then its list 11 lower, then a gap of 7. One pane 150 high: label at 7,
// list 18 to 168, buttons at 175, height 196. Panes 120 and 106: second label at 145, list 156 to
// 262, buttons at 269, height 290.
QlmDialogTemplate CDialogObjectList::StackedLayout(UINT id, const char* caption, std::initializer_list<ListPane> lists,
                                                   UINT deleteId, UINT printId, UINT closeId, const char* closeText) {
  using Item = QlmDialogItem;
  constexpr int Edge = 7;
  constexpr int LabelToList = 11;
  std::vector<QlmDialogItem> items;
  int y = Edge;
  for (const ListPane& pane : lists) {
    items.push_back(Item::Label(pane.Label, {Edge, y, 120, 8}));
    items.push_back(Item::ListView(pane.ListID, {Edge, y + LabelToList, 240, pane.Height}, WS_BORDER));
    y += LabelToList + pane.Height + Edge;
  }
  items.push_back(Item::Button(deleteId, "Delete", {Edge, y, 50, 14}));
  items.push_back(Item::Button(printId, "Imprimir", {61, y, 50, 14}));
  items.push_back(Item::Button(closeId, closeText, {197, y, 50, 14}));
  return {id, caption, 254, y + 14 + Edge, std::move(items)};
}

void CDialogObjectList::SetWindows(CQlm3DWindow* axial, CQlm3DWindow9* cross, CQlm3DWindow* panoramic,
                                   CQlm3DWindow* view3D) {
  this->ObjectList().SetWindows(axial, cross, panoramic, view3D);
}

BOOL CDialogObjectList::OnInitDialog() {
  CDialog::OnInitDialog();
  this->KeepEnterOffButtons();
  // -1 means nothing is selected. The selected object is deselected, the status bar refreshed,
  // then the object selected again.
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
  // Both counts bound the loop, so it stops when either runs out; the row only advances past
  // unchecked rows because DeleteItem shifts the rest up. With rows 1 and 2 checked, both undo
  // records carry row 1.
  for (int row = 0; row < list.GetItemCount() && row < this->ObjectCount();) {
    if (!list.GetCheck(row)) {
      ++row;
      continue;
    }
    // Every object was deselected before the loop, so RemoveSelected takes just this one.
    this->Select3D(row, 1);
    if (tool) tool->PushUndo(QlmUndoAction::Deleted, row, 0);
    this->RemoveSelected();
    // The next row moves up into `row`.
    list.DeleteItem(row);
  }
  // After the loop the part hook runs, the list is refilled from the remaining objects and all
  // four views are redrawn.
  this->OnObjectsDeleted();
  list.FillList();
  list.RenderViews(CListCtrlObjects::AllViews);
}

void CDialogObjectList::OnOK() {
  CListCtrlObjects& list = this->ObjectList();
  const int count = this->ObjectCount();
  // Every object is deselected, then the first checked and visible row is selected, or none when
  // no row qualifies.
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

// The smaller count keeps the report from indexing past either the list rows or the objects.
int CDialogObjectList::ReportCount() { return std::min(this->ObjectList().GetItemCount(), this->ObjectCount()); }

void CDialogObjectList::DeselectAll3D() {
  for (int i = 0; i < this->ObjectCount(); ++i) this->Select3D(i, 0);
}
