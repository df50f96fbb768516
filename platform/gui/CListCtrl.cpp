/*
 * Drives a QTableWidget as a report-style list control. Rows are table rows; each column's header
 * item holds its format, and each cell keeps an image index and a colour beside its text, while
 * the first cell also holds the row's mark. PreSubclassWindow installs a cell delegate and an
 * event filter. The delegate draws the columns set with SetColumnCell from that cell data. The
 * filter and the header and scroll-bar connections look up the CListCtrl by the table's handle at
 * each event, then call its click, double-click, column-click and scroll handlers. Column widths
 * only grow as headings and texts arrive.
 */
#include "platform/gui/CListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "platform/gui/QlmQtText.h"

namespace {

// The cell data the list keeps beside the text.
constexpr int MarkRole = Qt::UserRole + 1;
// ImageRole holds an index into the delegate's copy of the image list; ColourRole holds a QColor
// made from a COLORREF.
constexpr int ImageRole = Qt::UserRole + 2;
constexpr int ColourRole = Qt::UserRole + 3;
// The image rectangle of a row starts this far right of its first cell.
constexpr int IconInset = 2;
// Images are drawn at this width; Mark and Image columns widen to IconInset + IconWidth and shift
// + IconWidth.
constexpr int IconWidth = 16;

QTableWidget* Table(const CWnd* window) { return qobject_cast<QTableWidget*>(window->GetSafeHwnd()); }

// The format is compared whole, so a format with other bits beside LVCFMT_RIGHT or LVCFMT_CENTER
// aligns left.
Qt::Alignment ColumnAlignment(int format) {
  switch (format) {
    case LVCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Dragging the handle, and any other action, is reported as SB_THUMBTRACK.
UINT ScrollCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return SB_THUMBTRACK;
  }
}

// A column shows its heading and its cells whole: it widens to `width`, never narrows.
void Widen(QTableWidget* table, int column, int width) {
  if (table->columnWidth(column) < width) table->setColumnWidth(column, width);
}

// The header shows a heading whole between its margins.
int HeadingWidth(const QHeaderView& header, const QString& heading) {
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  // For example, a heading 60 pixels wide with a 4-pixel margin needs 68 pixels.
  return header.fontMetrics().horizontalAdvance(heading) + 2 * margin;
}

// A QRect as the Windows-born code measures it: right and bottom just outside.
CRect FromQt(const QRect& rect) {
  // A QRect's right() is left + width - 1, so adding the width instead puts right one past: a cell
  // 10 wide at x 5 gives left 5 and right 15.
  return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

}  // namespace

// Draws the columns the list draws itself from the cells' texts, images,
// colours and the rows' marks; a disabled list shows none of them.
class QlmListCellDelegate : public QStyledItemDelegate {
public:
  explicit QlmListCellDelegate(QTableWidget* table) : QStyledItemDelegate(table), Owner(table) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int column = index.column();
    // Columns beyond the delegate's list, and Plain ones, are drawn by Qt with its usual selection
    // and focus.
    const auto kind = column < int(this->Kinds.size()) ? this->Kinds[column] : CListCtrl::Cell::Plain;
    if (kind == CListCtrl::Cell::Plain) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    if (!this->Owner->isEnabled()) return;
    const CRect cell = FromQt(option.rect);
    // Shifts keeps the same length as Kinds (InsertColumn and PreSubclassWindow keep them in
    // step), so a column that is not Plain has a shift.
    const int shift = this->Shifts[column];
    switch (kind) {
      case CListCtrl::Cell::Mark: {
        // The mark is drawn in the first cell's rectangle, whichever column is the Mark column:
        // image 0 when checked, image 1 when not. With a one-image list, an unchecked row draws
        // nothing.
        const QRect first = this->Owner->visualRect(index.siblingAtColumn(0));
        this->DrawImage(*painter, index.siblingAtColumn(0).data(MarkRole).toBool() ? 0 : 1,
                        QPoint(first.left() + IconInset, first.top()));
        break;
      }
      case CListCtrl::Cell::Image: {
        const QVariant image = index.data(ImageRole);
        // A cell with no image set draws nothing, which is not the same as index 0.
        if (image.isValid()) this->DrawImage(*painter, image.toInt(), QPoint(cell.left + shift, cell.top));
        break;
      }
      case CListCtrl::Cell::Text:
        painter->setPen(option.palette.color(QPalette::Text));
        // The text is clipped to the cell from the shift on, on one line at the top.
        painter->drawText(QRect(cell.left + shift, cell.top, cell.Width() - shift, cell.Height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        break;
      case CListCtrl::Cell::Colour:
        DrawSquare(*painter, cell, index.data(ColourRole).value<QColor>());
        break;
      default:
        break;
    }
  }

  // A square of the colour, half as wide as the cell is high either side of its middle, 1 pixel in from top and bottom.
  static void DrawSquare(QPainter& painter, const CRect& cell, const QColor& colour) {
    // For example, a cell 20 high from x 100 to 200 gives half 10 and middle 150, so the square
    // starts at x 140, at top + 1, and is 19 wide and 17 high.
    const int half = cell.Height() / 2;
    const int middle = (cell.left + cell.right) / 2;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(colour);
    // The outline lies inside the square, as a Windows rectangle's does.
    painter.drawRect(QRect(middle - half, cell.top + 1, 2 * half - 1, cell.Height() - 3));
    painter.setBrush(Qt::NoBrush);
  }

  void DrawImage(QPainter& painter, int image, const QPoint& at) const {
    // Out-of-range indices, including -1, draw nothing.
    if (image >= 0 && image < int(this->Images.size())) painter.drawPixmap(at, this->Images[image]);
  }

  std::vector<CListCtrl::Cell> Kinds;
  std::vector<int> Shifts;
  std::vector<QPixmap> Images;

private:
  QTableWidget* Owner;
};

// Hands the table's paints, clicks and scrolls to the list that holds the table at that time, if any.
class QlmListEvents : public QObject {
public:
  explicit QlmListEvents(QTableWidget* table) : QObject(table), Owner(table) {}

  bool eventFilter(QObject*, QEvent* event) override {
    CListCtrl* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(this->Owner));
    if (!list) return false;
    // Every case returns false, so Qt still handles the event after the list has seen it.
    switch (event->type()) {
      case QEvent::Paint:
        // Each paint calls FirstPaint, which runs OnSetUp only the first time.
        list->FirstPaint();
        return false;
      case QEvent::MouseButtonRelease:
        return this->Released(*list, static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        // Set before OnDblClick runs, so that Released skips the release that follows.
        this->AfterDoubleClick = true;
        const QPoint at = mouse->position().toPoint();
        // rowAt and columnAt give -1 away from any cell, and those values reach OnDblClick
        // unchanged.
        list->OnDblClick(this->Owner->rowAt(at.y()), this->Owner->columnAt(at.x()));
        return false;
      }
      case QEvent::Wheel:
        // Wheel scrolling takes the focus, as scroll-bar actions do.
        list->TakeFocusToScroll();
        return false;
      default:
        return false;
    }
  }

private:
  // The release that ends a double click is no click of its own.
  bool Released(CListCtrl& list, QMouseEvent* mouse) {
    if (mouse->button() != Qt::LeftButton) return false;
    // std::exchange tests and clears the flag in one step, so only the one release after a double
    // click is skipped.
    if (std::exchange(this->AfterDoubleClick, false)) return false;
    const QPoint at = mouse->position().toPoint();
    list.OnClick(this->Owner->rowAt(at.y()), this->Owner->columnAt(at.x()));
    return false;
  }

  QTableWidget* Owner;
  bool AfterDoubleClick = false;
};

int CListCtrl::InsertColumn(int column, const CString& heading, int format, int width) {
  QTableWidget* table = Table(this);
  if (!table || column < 0) return -1;
  // A column past the end is appended; the return value is where it went.
  column = std::min(column, table->columnCount());
  table->insertColumn(column);
  auto* header = new QTableWidgetItem(QlmQtText::ToQt(heading));
  header->setTextAlignment(ColumnAlignment(format));
  // The format is kept on the header item for GetColumnFormat.
  header->setData(Qt::UserRole, format);
  table->setHorizontalHeaderItem(column, header);
  // A negative width keeps the table's default; either way, the heading then widens the column
  // when needed.
  if (width >= 0) table->setColumnWidth(column, width);
  Widen(table, column, HeadingWidth(*table->horizontalHeader(), header->text()));
  if (this->Delegate) {
    // The delegate's lists get a Plain entry at the same place, so the columns after it keep their
    // kinds and shifts.
    this->Delegate->Kinds.insert(this->Delegate->Kinds.begin() + std::min<int>(column, this->Delegate->Kinds.size()),
                                 Cell::Plain);
    this->Delegate->Shifts.insert(this->Delegate->Shifts.begin() + std::min<int>(column, this->Delegate->Shifts.size()),
                                  0);
  }
  return column;
}

int CListCtrl::GetColumnCount() const {
  QTableWidget* table = Table(this);
  return table ? table->columnCount() : 0;
}

CString CListCtrl::GetColumnHeading(int column) const {
  QTableWidget* table = Table(this);
  if (!table || column < 0 || column >= table->columnCount()) return CString();
  return CString(table->horizontalHeaderItem(column)->text().toStdString());
}

int CListCtrl::GetColumnWidth(int column) const {
  QTableWidget* table = Table(this);
  return table && column >= 0 && column < table->columnCount() ? table->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  QTableWidget* table = Table(this);
  if (!table || column < 0 || column >= table->columnCount()) return FALSE;
  // A negative width becomes 0; unlike Widen, this can narrow a column.
  table->setColumnWidth(column, std::max(width, 0));
  return TRUE;
}

int CListCtrl::GetColumnFormat(int column) const {
  QTableWidget* table = Table(this);
  if (!table || column < 0 || column >= table->columnCount()) return -1;
  return table->horizontalHeaderItem(column)->data(Qt::UserRole).toInt();
}

// A list that draws its cells itself shows no selection: its rows carry marks instead.
BOOL CListCtrl::SetColumnCell(int column, Cell cell, int shift) {
  if (!this->Delegate || column < 0 || column >= this->GetColumnCount()) return FALSE;
  this->Delegate->Kinds[column] = cell;
  this->Delegate->Shifts[column] = shift;
  QTableWidget* table = Table(this);
  // A Mark column is widened to hold one image past the inset, and an Image column to its shift
  // plus one image.
  if (cell == Cell::Mark) Widen(table, column, IconInset + IconWidth);
  if (cell == Cell::Image) Widen(table, column, shift + IconWidth);
  // Any custom column turns selection off for the whole table, and setting a column back to Plain
  // does not turn it on again.
  if (cell != Cell::Plain) table->setSelectionMode(QAbstractItemView::NoSelection);
  return TRUE;
}

int CListCtrl::InsertItem(int row, const CString& text) {
  QTableWidget* table = Table(this);
  if (!table || row < 0) return -1;
  row = std::min(row, table->rowCount());
  table->insertRow(row);
  // With no columns yet, the row is inserted without text.
  if (table->columnCount() > 0) this->SetItemText(row, 0, text);
  return row;
}

BOOL CListCtrl::SetItemText(int row, int column, const CString& text) {
  QTableWidgetItem* cell = this->Item(row, column);
  if (!cell) return FALSE;
  cell->setText(QlmQtText::ToQt(text));
  // Setting text only ever widens the column.
  this->FitText(row, column);
  return TRUE;
}

// A text the list draws itself starts `shift` pixels in; the table draws the others with its margins.
void CListCtrl::FitText(int row, int column) {
  QTableWidget* table = Table(this);
  const bool drawn = this->Delegate && this->Delegate->Kinds[column] == Cell::Text;
  const QModelIndex index = table->model()->index(row, column);
  // For example, a drawn text 80 pixels wide with a shift of 20 needs a column 100 pixels wide.
  Widen(table, column,
        drawn ? this->Delegate->Shifts[column] + table->fontMetrics().horizontalAdvance(index.data().toString())
              : table->sizeHintForIndex(index).width());
}

CString CListCtrl::GetItemText(int row, int column) const {
  if (!this->IsCell(row, column)) return CString();
  const QTableWidgetItem* cell = Table(this)->item(row, column);
  // A cell that was never set has no item and reads as empty text.
  return cell ? CString(cell->text().toStdString()) : CString();
}

BOOL CListCtrl::SetItemImage(int row, int column, int image) {
  QTableWidgetItem* cell = this->Item(row, column);
  if (!cell) return FALSE;
  // Setting an image creates the cell if needed, with its column's alignment.
  cell->setData(ImageRole, image);
  return TRUE;
}

int CListCtrl::GetItemImage(int row, int column) const {
  if (!this->IsCell(row, column)) return -1;
  const QTableWidgetItem* cell = Table(this)->item(row, column);
  const QVariant image = cell ? cell->data(ImageRole) : QVariant();
  // -1 means no image is set, the same answer as for a bad cell.
  return image.isValid() ? image.toInt() : -1;
}

BOOL CListCtrl::SetItemColour(int row, int column, COLORREF colour) {
  QTableWidgetItem* cell = this->Item(row, column);
  if (!cell) return FALSE;
  // Only the red, green and blue bytes are kept.
  cell->setData(ColourRole, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  QTableWidget* table = Table(this);
  return table ? table->rowCount() : 0;
}

BOOL CListCtrl::DeleteItem(int row) {
  QTableWidget* table = Table(this);
  if (!table || row < 0 || row >= table->rowCount()) return FALSE;
  table->removeRow(row);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  QTableWidget* table = Table(this);
  if (!table) return FALSE;
  // Setting the row count to 0 removes every row but keeps the columns and their headings.
  table->setRowCount(0);
  return TRUE;
}

BOOL CListCtrl::SetCheck(int row, BOOL check) {
  QTableWidgetItem* first = this->Item(row, 0);
  if (!first) return FALSE;
  // The mark lives in the first cell's data, not in a check state, so Qt draws no check box; only
  // a Mark column shows it.
  first->setData(MarkRole, check != 0);
  return TRUE;
}

BOOL CListCtrl::GetCheck(int row) const {
  if (!this->IsCell(row, 0)) return FALSE;
  const QTableWidgetItem* first = Table(this)->item(row, 0);
  return first && first->data(MarkRole).toBool();
}

CImageList* CListCtrl::SetImageList(CImageList* images, int) {
  if (!this->Delegate) return nullptr;
  this->Delegate->Images.clear();
  // The images are copied, so later changes to the CImageList are not seen until it is set again,
  // and a null list empties them. The return value is always null.
  for (int i = 0; images && i < images->GetImageCount(); ++i) this->Delegate->Images.push_back(images->GetImage(i));
  return nullptr;
}

BOOL CListCtrl::GetItemRect(int row, CRect* rect, UINT code) const {
  CRect first;
  // The row's first cell gives the top, bottom and left of the result.
  if (!this->GetSubItemRect(row, 0, LVIR_BOUNDS, first)) return FALSE;
  *rect = first;
  // LVIR_ICON gives the IconWidth-wide image rectangle IconInset pixels into the first cell: a
  // first cell at x 0 gives 2 to 18.
  if (code == LVIR_ICON) {
    rect->left = first.left + IconInset;
    rect->right = rect->left + IconWidth;
    return TRUE;
  }
  CRect last;
  // Any other code spans from the first cell's left to the last column's right.
  this->GetSubItemRect(row, this->GetColumnCount() - 1, LVIR_BOUNDS, last);
  rect->right = last.right;
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int row, int column, UINT, CRect& rect) const {
  if (!this->IsCell(row, column)) return FALSE;
  QTableWidget* table = Table(this);
  const QRect cell = table->visualRect(table->model()->index(row, column));
  // visualRect is in viewport coordinates; shifting by the viewport's position makes the rectangle
  // relative to the table widget, header included.
  rect = FromQt(cell.translated(table->viewport()->pos()));
  return TRUE;
}

// Rows scroll whole: the first row shown is the vertical scroll bar's value.
BOOL CListCtrl::EnsureVisible(int row, BOOL partialOK) {
  if (!this->IsCell(row, 0)) return FALSE;
  QTableWidget* table = Table(this);
  const QRect cell = table->visualRect(table->model()->index(row, 0));
  const int height = table->viewport()->height();
  // With partialOK, a row counts as visible when any part of it shows; otherwise the whole row
  // must show.
  const bool above = partialOK ? cell.bottom() < 0 : cell.top() < 0;
  const bool below = partialOK ? cell.top() >= height : cell.bottom() >= height;
  QScrollBar* bar = table->verticalScrollBar();
  if (above) bar->setValue(row);
  // The first row shown is set so that the target becomes the last whole row: with a 100-pixel
  // viewport and 20-pixel rows, row 12 gives 12 - 5 + 1 = 8.
  if (below) bar->setValue(row - std::max(height / std::max(cell.height(), 1), 1) + 1);
  return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
  QTableWidget* table = Table(this);
  if (!table) return FALSE;
  QScrollBar* horizontal = table->horizontalScrollBar();
  // Sideways, size.cx scrolls pixels; downwards, size.cy is turned into whole rows, so cy 45 with
  // 20-pixel rows scrolls 2 rows, and less than one row height does nothing.
  horizontal->setValue(horizontal->value() + size.cx);
  const int rowHeight = table->verticalHeader()->defaultSectionSize();
  if (rowHeight > 0) table->verticalScrollBar()->setValue(table->verticalScrollBar()->value() + size.cy / rowHeight);
  return TRUE;
}

void CListCtrl::GetClientRect(CRect* rect) const {
  QTableWidget* table = Table(this);
  if (!table) {
    CWnd::GetClientRect(rect);
    return;
  }
  // The rectangle reaches the viewport's far edges measured from the widget's corner, so it leaves
  // out the scroll bars but includes the header's height.
  const QRect viewport = table->viewport()->geometry();
  *rect = CRect(0, 0, viewport.left() + viewport.width(), viewport.top() + viewport.height());
}

void CListCtrl::SetExtendedStyle(DWORD style) {
  if (QTableWidget* table = Table(this)) {
    // Only LVS_EX_FULLROWSELECT is read; other extended styles have no effect here.
    table->setSelectionBehavior(style & LVS_EX_FULLROWSELECT ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
  }
}

// Scrolling with the bars pulls the focus into the list.
void CListCtrl::OnHScroll(UINT, UINT, CWnd*) { this->TakeFocusToScroll(); }

void CListCtrl::OnVScroll(UINT, UINT, CWnd*) { this->TakeFocusToScroll(); }

void CListCtrl::TakeFocusToScroll() {
  QTableWidget* table = Table(this);
  // The focus is set only when another widget holds it, so the table gets no repeated focus
  // events.
  if (table && QApplication::focusWidget() != table) table->setFocus(Qt::OtherFocusReason);
}

void CListCtrl::FirstPaint() {
  // SetUpDone turns true on the first call and stays so, so OnSetUp runs once.
  if (std::exchange(this->SetUpDone, true)) return;
  this->OnSetUp();
}

void CListCtrl::PreSubclassWindow() {
  QTableWidget* table = Table(this);
  if (!table) return;
  // The list scrolls only where the program or the user asks, by the pixel sideways.
  table->setAutoScroll(false);
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Columns may be made as narrow as the program or the user likes.
  table->horizontalHeader()->setMinimumSectionSize(0);
  // The delegate and the event filter are parented to the table and are deleted with it.
  auto* delegate = new QlmListCellDelegate(table);
  // The kinds start as Plain for the columns already present; InsertColumn keeps them in step
  // afterwards.
  delegate->Kinds.assign(table->columnCount(), Cell::Plain);
  delegate->Shifts.assign(table->columnCount(), 0);
  table->setItemDelegate(delegate);
  this->Delegate = delegate;
  table->viewport()->installEventFilter(new QlmListEvents(table));
  // Each connection has the table as its context, so it ends with the table, and it looks the list
  // up at call time.
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table, [table](int column) {
    if (auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(table))) list->OnColumnClick(column);
  });
  QObject::connect(table->horizontalScrollBar(), &QAbstractSlider::actionTriggered, table, [table](int action) {
    if (auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(table)))
      list->OnHScroll(ScrollCode(action), 0, nullptr);
  });
  QObject::connect(table->verticalScrollBar(), &QAbstractSlider::actionTriggered, table, [table](int action) {
    if (auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(table)))
      list->OnVScroll(ScrollCode(action), 0, nullptr);
  });
}

// False without a table, so every accessor that checks it also copes with a missing widget.
bool CListCtrl::IsCell(int row, int column) const {
  QTableWidget* table = Table(this);
  return table && row >= 0 && row < table->rowCount() && column >= 0 && column < table->columnCount();
}

// New cells take their column's alignment.
QTableWidgetItem* CListCtrl::Item(int row, int column) const {
  if (!this->IsCell(row, column)) return nullptr;
  QTableWidget* table = Table(this);
  // Cells are made on the first write only; a read of an unwritten cell sees no item.
  if (QTableWidgetItem* cell = table->item(row, column)) return cell;
  auto* cell = new QTableWidgetItem;
  // The alignment comes from the heading item that InsertColumn set.
  cell->setTextAlignment(Qt::Alignment(table->horizontalHeaderItem(column)->textAlignment()));
  table->setItem(row, column, cell);
  return cell;
}
