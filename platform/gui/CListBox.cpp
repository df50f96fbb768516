/*
 * Drives the QListWidget behind a dialog's list-box control. Every change runs under a
 * QSignalBlocker, so the widget's selection signals stay quiet and only the user's actions report
 * a change. The texts live in the widget, with each entry's pointer data in a user role beside its
 * text.
 */
#include "platform/gui/CListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/gui/QlmDialogBuilder.h"
#include "platform/gui/QlmEntryOrder.h"

namespace {

QListWidget* List(const CWnd* window) { return qobject_cast<QListWidget*>(window->GetSafeHwnd()); }

constexpr int DataRole = Qt::UserRole;

}  // namespace

int CListBox::AddString(const CString& text) {
  QListWidget* list = List(this);
  if (!list) return LB_ERR;
  const QString entry = QString::fromStdString(text.Str());
  int index = list->count();
  // In a sorted list, the new entry goes where QlmEntryOrder places its text among the existing
  // ones; otherwise it is appended.
  if (QlmDialogBuilder::IsSortedList(list)) {
    index = QlmEntryOrder::InsertionIndex(list->count(), [list](int i) { return list->item(i)->text(); }, entry);
  }
  const QSignalBlocker quiet(list);
  list->insertItem(index, entry);
  return index;
}

int CListBox::InsertString(int index, const CString& text) {
  QListWidget* list = List(this);
  if (!list || index > list->count() || index < -1) return LB_ERR;
  if (index == -1) index = list->count();
  const QSignalBlocker quiet(list);
  list->insertItem(index, QString::fromStdString(text.Str()));
  return index;
}

int CListBox::DeleteString(int index) {
  if (!this->IsIndex(index)) return LB_ERR;
  QListWidget* list = List(this);
  const QSignalBlocker quiet(list);
  const bool wasSelected = list->item(index)->isSelected();
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete list->takeItem(index);
  // The view may move the selection to a neighbour; a deleted selection leaves none.
  if (wasSelected) {
    list->clearSelection();
    // Setting the current row to -1 with NoUpdate leaves no current entry and selects nothing.
    list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  }
  return list->count();
}

void CListBox::ResetContent() {
  if (QListWidget* list = List(this)) {
    const QSignalBlocker quiet(list);
    list->clear();
  }
}

int CListBox::GetCount() const {
  QListWidget* list = List(this);
  return list ? list->count() : 0;
}

int CListBox::GetCurSel() const {
  QListWidget* list = List(this);
  if (!list) return LB_ERR;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
  QListWidget* list = List(this);
  if (!list) return LB_ERR;
  const QSignalBlocker quiet(list);
  // The old selection is cleared before the index is checked, so -1 or a bad index leaves nothing
  // selected.
  list->clearSelection();
  if (!this->IsIndex(index)) return LB_ERR;
  list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  return index;
}

int CListBox::GetText(int index, CString& text) const {
  text = CString();
  if (!this->IsIndex(index)) return LB_ERR;
  // The returned length is that of the CString, not of the widget's QString.
  text = CString(List(this)->item(index)->text().toStdString());
  return text.GetLength();
}

int CListBox::SetItemDataPtr(int index, void* data) {
  if (!this->IsIndex(index)) return LB_ERR;
  // The pointer is stored as an integer in the item; the list never owns or frees what it points
  // to.
  List(this)->item(index)->setData(DataRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)));
  return 0;
}

void* CListBox::GetItemDataPtr(int index) const {
  if (!this->IsIndex(index)) return nullptr;
  return reinterpret_cast<void*>(List(this)->item(index)->data(DataRole).value<quintptr>());
}
