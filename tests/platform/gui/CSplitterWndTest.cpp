/*
 * Tests the static splitter in a fixture: a 1 x 2 outer splitter whose two columns are each 2 x 1
 * splitters, inside a 1000 x 800 frame. It checks that panes land where their identifiers say,
 * that RecalcLayout honours ideal and minimum sizes and gives the rest to the last pane, and that
 * proportions survive a frame resize. It also checks that a 2 x 2 grid and cells outside the grid
 * are refused. Frame resizes take effect through the event loop, so geometry checks poll with
 * QTest::qWaitFor before reading sizes back with the Get*Info calls.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <utility>

#include "QlmGuiTestApp.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CSplitterWnd.h"

namespace {

// Outer 1 x 2, each column a 2 x 1 splitter with a plain window per cell.
class SplitterFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    ASSERT_TRUE(frame.LoadFrame(0));
    ASSERT_TRUE(outer.CreateStatic(&frame, 1, 2));
    // The nested splitter takes the outer cell's identifier from IdFromRowCol, and that identifier
    // alone makes it the outer pane at row 0, column 0.
    ASSERT_TRUE(left.CreateStatic(&outer, 2, 1, 0, outer.IdFromRowCol(0, 0)));
    ASSERT_TRUE(right.CreateStatic(&outer, 2, 1, 0, outer.IdFromRowCol(0, 1)));
    // Out of order on purpose: the identifier decides the place.
    ASSERT_TRUE(left.CreateView(1, 0, std::make_unique<CWnd>()));
    ASSERT_TRUE(left.CreateView(0, 0, std::make_unique<CWnd>()));
    ASSERT_TRUE(right.CreateView(0, 0, std::make_unique<CWnd>()));
    ASSERT_TRUE(right.CreateView(1, 0, std::make_unique<CWnd>()));
    frame.MoveWindow(CRect(0, 0, 1000, 800));
    frame.ShowWindow(SW_SHOW);
    // The frame's new size arrives asynchronously. The wait (up to 5 s) keeps each test from
    // reading pane geometry laid out for an older size.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame.GetSafeHwnd()->size() == QSize(1000, 800); }, 5000));
  }

  // Screen coordinates let panes that belong to different splitters be compared directly.
  static CRect ScreenRect(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
  }

  CFrameWnd frame;
  CSplitterWnd outer, left, right;
};

TEST_F(SplitterFixture, PanesSitWhereTheirIdentifiersSay) {
  EXPECT_EQ(outer.GetPane(0, 0), &left);
  EXPECT_EQ(outer.GetPane(0, 1), &right);
  CRect topLeft = ScreenRect(left.GetPane(0, 0)), bottomLeft = ScreenRect(left.GetPane(1, 0));
  CRect topRight = ScreenRect(right.GetPane(0, 0));
  EXPECT_LT(topLeft.top, bottomLeft.top);
  EXPECT_LT(topLeft.left, topRight.left);
  // The outer splitter has a single row, so row 1 has no pane.
  EXPECT_EQ(outer.GetPane(1, 0), nullptr);
}

TEST_F(SplitterFixture, RecalcLayoutGivesTheIdealSizesAndTheLastPaneTheRest) {
  outer.SetColumnInfo(0, 600, 50);
  left.SetRowInfo(0, 500, 50);
  outer.RecalcLayout();
  left.RecalcLayout();
  int current = 0, minimum = 0;
  outer.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 600);
  EXPECT_EQ(minimum, 50);
  left.GetRowInfo(0, current, minimum);
  EXPECT_EQ(current, 500);
  left.GetRowInfo(1, current, minimum);
  // Row 1 was given no ideal size; it receives whatever height row 0 leaves.
  EXPECT_GT(current, 0);
}

TEST_F(SplitterFixture, AnIdealSizeBelowTheMinimumCollapsesThePane) {
  outer.SetColumnInfo(0, 0, 50);
  outer.RecalcLayout();
  int current = -1, minimum = 0;
  outer.GetColumnInfo(0, current, minimum);
  // An ideal of 0, below the minimum of 50, collapses the column to 0 instead of raising it to 50.
  EXPECT_EQ(current, 0);
}

// An ideal size that would squeeze the pane after it leaves that pane its
// minimum; as the frame grows and shrinks, the panes keep their proportions.
TEST_F(SplitterFixture, ThePanesKeepTheirMinimumAndTheirProportions) {
  const auto heights = [this] {
    int upper = 0, lower = 0, minimum = 0;
    left.GetRowInfo(0, upper, minimum);
    left.GetRowInfo(1, lower, minimum);
    return std::pair{upper, lower};
  };
  // Row 0 asks for 5000, more than the frame holds, and row 1 asks for 0 with minimum 50. The
  // layout still gives row 1 at least 50 and row 0 the rest.
  left.SetRowInfo(0, 5000, 50);
  left.SetRowInfo(1, 0, 50);
  left.RecalcLayout();
  EXPECT_GE(heights().second, 50);
  EXPECT_GT(heights().first, 50);

  left.SetRowInfo(0, 200, 50);
  left.RecalcLayout();
  const auto [upper, lower] = heights();
  // The frame drops from 800 to 500 tall; the poll waits until the two rows together have shrunk.
  frame.MoveWindow(CRect(0, 0, 1000, 500));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto [nowUpper, nowLower] = heights();
        return nowUpper + nowLower < upper + lower;
      },
      5000))
      << "the panes did not shrink with the frame";
  const auto [smallUpper, smallLower] = heights();
  // The upper row's share of the total height must stay within 1% of its share before the resize.
  EXPECT_NEAR(double(smallUpper) / (smallUpper + smallLower), double(upper) / (upper + lower), 0.01);
}

TEST(CSplitterWnd, RefusesGridsAndCellsItDoesNotHave) {
  QlmGuiTestApp::Instance();
  CFrameWnd frame;
  ASSERT_TRUE(frame.LoadFrame(0));
  CSplitterWnd grid;
  // A 2 x 2 grid is refused, while the fixture builds 1 x 2 and 2 x 1 grids with the same call.
  EXPECT_FALSE(grid.CreateStatic(&frame, 2, 2));
  CSplitterWnd column;
  ASSERT_TRUE(column.CreateStatic(&frame, 2, 1));
  // Row 2 and column 1 both lie outside a 2 x 1 grid.
  EXPECT_FALSE(column.CreateView(2, 0, std::make_unique<CWnd>()));
  EXPECT_FALSE(column.CreateView(0, 1, std::make_unique<CWnd>()));
}

}  // namespace
