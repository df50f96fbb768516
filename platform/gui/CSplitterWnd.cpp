/*
 * Wraps a QSplitter as a static splitter of one row of columns or one column of rows. CreateStatic
 * fixes the grid shape and makes one Slot per pane before Create builds the QSplitter through
 * CreateWidget. Panes arrive through OnChildCreated whenever a window is created with this
 * splitter as parent. The pane identifier names the slot, and the pane's widget is inserted after
 * the panes already placed in earlier slots, so panes may be created in any order. SetRowInfo and
 * SetColumnInfo only store sizes in the slots; RecalcLayout turns them into splitter sizes. Views
 * owns the windows made by CreateView.
 */
#include "platform/gui/CSplitterWnd.h"

#include <QLayout>
#include <QList>
#include <QSplitter>
#include <algorithm>

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() {
  // The views die before the splitter's widget, which would delete theirs.
  this->Views.clear();
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  // Rejects zero or negative counts and any real grid, since a QSplitter has a single orientation:
  // 1x3 and 3x1 pass, 2x2 fails.
  if (rows < 1 || cols < 1 || (rows > 1 && cols > 1)) return FALSE;
  this->Rows = rows;
  this->Cols = cols;
  // Given the check above, rows * cols is the larger count. Rows must be set before Create,
  // because CreateWidget picks the orientation from it.
  this->Slots.assign(static_cast<size_t>(rows * cols), Slot());
  return this->Create(style, CRect(), parent, id);
}

QWidget* CSplitterWnd::CreateWidget(QWidget* parent) {
  // More than one row stacks the panes vertically; a single row, 1x1 included, lays them side by
  // side.
  auto* splitter = new QSplitter(this->Rows > 1 ? Qt::Vertical : Qt::Horizontal, parent);
  splitter->setChildrenCollapsible(true);
  splitter->setOpaqueResize(true);
  return splitter;
}

QSplitter* CSplitterWnd::Splitter() const { return static_cast<QSplitter*>(this->GetSafeHwnd()); }

// Only one dimension can exceed 1, so that dimension's index is the slot: with 3 rows (2,0) gives
// 2; with 1x3 (0,2) gives 2; (0,3) in 1x3 gives -1.
int CSplitterWnd::SlotOf(int row, int col) const {
  if (row < 0 || row >= this->Rows || col < 0 || col >= this->Cols) return -1;
  return this->Rows > 1 ? row : col;
}

BOOL CSplitterWnd::CreateView(int row, int col, std::unique_ptr<CWnd> view, CSize initialSize) {
  if (!view || this->SlotOf(row, col) < 0 || !this->GetSafeHwnd()) return FALSE;
  CRect rect(0, 0, initialSize.cx, initialSize.cy);
  // With this splitter as parent and the pane identifier, CWnd::Create calls OnChildCreated, which
  // places the view. If creation fails, the view is not kept and is destroyed with the unique_ptr.
  if (!view->Create(0, rect, this, this->IdFromRowCol(row, col))) return FALSE;
  this->Views.push_back(std::move(view));
  return TRUE;
}

void CSplitterWnd::OnChildCreated(CWnd* child) {
  UINT id = child->GetDlgCtrlID();
  // Children with lower identifiers are not panes and take no slot.
  if (id < AFX_IDW_PANE_FIRST) return;
  // Inverts IdFromRowCol: AFX_IDW_PANE_FIRST + 2 gives row 0, column 2, and AFX_IDW_PANE_FIRST +
  // 16 gives row 1, column 0. Identifiers that fall outside the grid give slot -1.
  int slot =
      this->SlotOf(static_cast<int>((id - AFX_IDW_PANE_FIRST) / 16), static_cast<int>((id - AFX_IDW_PANE_FIRST) % 16));
  if (slot < 0) return;
  this->Slots[slot].Window = child;
  // The splitter index counts the filled earlier slots. With slots 0 and 2 filled, a pane for slot
  // 1 goes in at index 1, between them.
  int place = static_cast<int>(std::count_if(this->Slots.begin(), this->Slots.begin() + slot,
                                             [](const Slot& earlier) { return earlier.Window != nullptr; }));
  // No stretch factors: as the splitter grows or shrinks, the panes keep their proportions.
  this->Splitter()->insertWidget(place, child->GetSafeHwnd());
}

int CSplitterWnd::MinimumAfter(size_t slot) const {
  int minimum = 0;
  // With minimums {10, 20, 30}, MinimumAfter(0) is 50 and MinimumAfter(2) is 0.
  for (size_t later = slot + 1; later < this->Slots.size(); ++later) minimum += this->Slots[later].Minimum;
  return minimum;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  int slot = this->SlotOf(row, col);
  // Null for a position outside the grid or a pane not yet created.
  return slot < 0 ? nullptr : this->Slots[slot].Window;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
  this->SetInfo(this->SlotOf(0, col), ideal, minimum);
}
void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
  this->GetInfo(this->SlotOf(0, col), current, minimum);
}
void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) { this->SetInfo(this->SlotOf(row, 0), ideal, minimum); }
void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
  this->GetInfo(this->SlotOf(row, 0), current, minimum);
}

void CSplitterWnd::SetInfo(int slot, int ideal, int minimum) {
  if (slot < 0) return;
  // Negative sizes are stored as 0.
  this->Slots[slot].Ideal = std::max(ideal, 0);
  this->Slots[slot].Minimum = std::max(minimum, 0);
}

void CSplitterWnd::GetInfo(int slot, int& current, int& minimum) const {
  // Zeroed first, so a position outside the grid reports 0 and 0.
  current = 0;
  minimum = 0;
  if (slot < 0) return;
  minimum = this->Slots[slot].Minimum;
  QWidget* pane = this->Slots[slot].Window ? this->Slots[slot].Window->GetSafeHwnd() : nullptr;
  // Current is the live size along the split: the height in a column of rows, otherwise the width.
  // A hidden or missing pane reports 0, whatever its ideal size.
  if (pane && pane->isVisible()) current = this->Rows > 1 ? pane->height() : pane->width();
}

void CSplitterWnd::RecalcLayout() {
  QSplitter* splitter = this->Splitter();
  if (!splitter) return;
  // Sizes are only exact once the splitter has its own size.
  if (QLayout* layout = splitter->window()->layout()) layout->activate();
  // The room for panes is the splitter's extent less the handles between them: a width of 600 with
  // 3 panes and 5-pixel handles leaves 590.
  int total = (this->Rows > 1 ? splitter->height() : splitter->width()) -
              splitter->handleWidth() * std::max(splitter->count() - 1, 0);
  QList<int> sizes;
  int left = std::max(total, 0);
  for (size_t slot = 0; slot < this->Slots.size(); ++slot) {
    // Empty slots add no entry, so the sizes line up with the splitter's widgets, which follow
    // slot order.
    if (!this->Slots[slot].Window) continue;
    bool last = slot + 1 == this->Slots.size();
    // An ideal below the pane's minimum collapses the pane to 0; the pane in the final slot takes
    // whatever is left.
    int size = last ? left : (this->Slots[slot].Ideal < this->Slots[slot].Minimum ? 0 : this->Slots[slot].Ideal);
    // A pane given its ideal size leaves the panes after it their minimum where there is room for both.
    if (size > 0) size = std::min(size, std::max(left - this->MinimumAfter(slot), this->Slots[slot].Minimum));
    // A pane never gets more than what remains, so later panes can get 0 but never a negative
    // size.
    size = std::min(size, left);
    sizes.append(size);
    left -= size;
  }
  splitter->setSizes(sizes);
}
