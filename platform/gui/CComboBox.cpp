/*
 * Gives a QComboBox, made in CreateWidget and reached through the window's widget handle, the
 * interface of a list combo box. Indexes are checked against Qt's item count, and refused ones
 * return CB_ERR. Item data is kept as a qulonglong in each item's data. Create keeps the
 * rectangle's height as the height of the open list, and sizes the closed control to its size
 * hint. FitDroppedList then turns the difference between the two into a number of visible rows,
 * and it runs again whenever the closed height changes.
 */
#include "platform/gui/CComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>

#include "platform/gui/QlmEntryOrder.h"
#include "platform/gui/QlmQtText.h"

namespace {

// The static_cast relies on CreateWidget having made the widget a QComboBox.
QComboBox* Combo(const CWnd* window) { return static_cast<QComboBox*>(window->GetSafeHwnd()); }

// Border and padding around the text line of the closed control.
constexpr int FrameHeight = 6;

}  // namespace

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(style, rect, parent, id)) return FALSE;
  QComboBox* combo = Combo(this);
  this->DroppedHeight = rect.Height();
  // The rectangle's height belongs to the open list. The closed control takes its size hint,
  // capped by that height.
  combo->setGeometry(rect.left, rect.top, rect.Width(), std::min(combo->sizeHint().height(), rect.Height()));
  this->FitDroppedList();
  this->ShowWindow(style & WS_VISIBLE ? SW_SHOW : SW_HIDE);
  return TRUE;
}

QWidget* CComboBox::CreateWidget(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

int CComboBox::AddString(const CString& text) {
  QComboBox* combo = Combo(this);
  if (!combo) return CB_ERR;
  int index = combo->count();
  // With CBS_SORT, QlmEntryOrder picks the position among the present texts. Without it, the entry
  // goes at the end.
  if (this->GetStyle() & CBS_SORT) {
    index = QlmEntryOrder::InsertionIndex(
        combo->count(), [combo](int i) { return combo->itemText(i); }, QlmQtText::ToQt(text));
  }
  return this->InsertString(index, text);
}

// Qt selects the first entry put into an empty list; a list control does not.
int CComboBox::InsertString(int index, const CString& text) {
  QComboBox* combo = Combo(this);
  // -1 means append. `index` may equal count, which also appends; anything beyond count is
  // refused.
  if (!combo || index < -1 || index > combo->count()) return CB_ERR;
  if (index == -1) index = combo->count();
  // Read before inserting, because Qt may select the new item while the list has no selection.
  const bool selected = combo->currentIndex() >= 0;
  combo->insertItem(index, QlmQtText::ToQt(text));
  if (!selected) combo->setCurrentIndex(-1);
  return index;
}

int CComboBox::DeleteString(int index) {
  if (!this->IsIndex(index)) return CB_ERR;
  Combo(this)->removeItem(index);
  // Returns the number of entries left: deleting one of three returns 2.
  return this->GetCount();
}

void CComboBox::ResetContent() {
  if (QComboBox* combo = Combo(this)) combo->clear();
}

int CComboBox::GetCount() const {
  QComboBox* combo = Combo(this);
  return combo ? combo->count() : 0;
}

int CComboBox::GetCurSel() const {
  QComboBox* combo = Combo(this);
  return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  QComboBox* combo = Combo(this);
  if (!combo) return CB_ERR;
  // An out-of-range index, -1 included, clears the selection and still returns CB_ERR.
  if (!this->IsIndex(index)) {
    combo->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

int CComboBox::GetLBText(int index, CString& text) const {
  // `text` is emptied first, so a refused index leaves it empty.
  text = CString();
  if (!this->IsIndex(index)) return CB_ERR;
  text = CString(Combo(this)->itemText(index).toStdString());
  return text.GetLength();
}

int CComboBox::FindStringExact(int start, const CString& text) const {
  const QString wanted = QlmQtText::ToQt(text);
  const int count = this->GetCount();
  // Starts just after `start` and wraps around, visiting each entry once. With 4 entries and start
  // 2, it checks 3, 0, 1, 2. A start of -1 or below begins at 0. With no entries the loop never
  // runs, so the modulo never divides by zero.
  for (int step = 1; step <= count; ++step) {
    const int index = (std::max(start, -1) + step) % count;
    // The comparison ignores case: "Axial" matches "AXIAL".
    if (Combo(this)->itemText(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
  }
  return CB_ERR;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  if (!this->IsIndex(index)) return CB_ERR;
  Combo(this)->setItemData(index, QVariant::fromValue<qulonglong>(data));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  // A refused index returns CB_ERR converted to DWORD_PTR.
  if (!this->IsIndex(index)) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(Combo(this)->itemData(index).toULongLong());
}

void* CComboBox::GetItemDataPtr(int index) const {
  // A refused index gives the pointer value -1.
  return this->IsIndex(index) ? reinterpret_cast<void*>(this->GetItemData(index)) : reinterpret_cast<void*>(-1);
}

int CComboBox::SetItemHeight(int index, UINT height) {
  QComboBox* combo = Combo(this);
  // Only -1, the height of the closed control, is handled. The height of list rows is refused.
  if (!combo || index != -1) return CB_ERR;
  // `height` is the text line's height, and FrameHeight adds the border: 14 becomes a fixed 20
  // pixels. GetItemHeight takes it off again.
  combo->setFixedHeight(static_cast<int>(height) + FrameHeight);
  // The closed control's height changed, so the number of rows that fit below it is recomputed.
  this->FitDroppedList();
  return 0;
}

int CComboBox::GetItemHeight(int index) const {
  QComboBox* combo = Combo(this);
  if (!combo || index != -1) return CB_ERR;
  return combo->height() - FrameHeight;
}

CString CComboBox::GetWindowText() const {
  QComboBox* combo = Combo(this);
  return combo ? CString(combo->currentText().toStdString()) : CString();
}

// As many entries as fit below the closed control within the dropped height.
void CComboBox::FitDroppedList() {
  QComboBox* combo = Combo(this);
  // A row is the larger of the view's hint for the first row and the font's line height.
  const int line = std::max(combo->view() ? combo->view()->sizeHintForRow(0) : 0, combo->fontMetrics().height());
  // For example, DroppedHeight 200, closed height 24 and a 16-pixel line give (200 - 24) / 16 = 11
  // rows. The result is at least 1, and a line of 0 counts as 1 so that nothing divides by zero.
  combo->setMaxVisibleItems(std::max((this->DroppedHeight - combo->height()) / std::max(line, 1), 1));
}
