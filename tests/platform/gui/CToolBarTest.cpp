/*
 * Tests a toolbar loaded from a registered resource with four items: command 10, a separator, then
 * commands 11 and 12. Only command 10 has an image file and a tool-tip string. The fixture writes
 * that image, registers the resource and string, maps commands on the frame, then creates and
 * loads the bar. It waits until LaidOut holds, because item rectangles are valid only after the
 * event loop has run the layout. The tests cover item identifiers and styles, the drop-down arrow
 * versus the button body, wide separators that leave room for a control, and controls that move
 * with such separators.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "QlmGuiTestApp.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CStatic.h"
#include "platform/gui/CToolBar.h"
#include "tests/support/QlmTempDir.h"

namespace {

constexpr UINT Resource = 128;

class DropDownFrame : public CFrameWnd {
public:
  void OnToolBarDropDown(CToolBar&, UINT id) override { DroppedDown.push_back(id); }
  std::vector<UINT> DroppedDown;
};

// The bar has laid its items out: each one has a width and starts at or after the end of the one before.
bool LaidOut(const CToolBar& bar) {
  CRect previous;
  for (int index = 0; index < bar.GetCount(); ++index) {
    CRect item;
    bar.GetItemRect(index, &item);
    // A zero or negative width, or an item starting before its predecessor ends, means the layout
    // has not settled yet.
    if (item.Width() <= 0 || (index > 0 && item.left < previous.right)) return false;
    previous = item;
  }
  return true;
}

class ToolBarFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    // Every test registers Resource again, so the registry is emptied first.
    QlmResource::Clear();
    QImage image(CToolBar::ImageSize, CToolBar::ImageSize, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image is named after command 10, so only that button gets an icon; item 11 has no file
    // and keeps a null icon.
    ASSERT_TRUE(image.save(QString::fromStdString(folder.File("10.png"))));
    QlmResource::RegisterToolBar(Resource, {{10, ID_SEPARATOR, 11, 12}, folder.Path().string()});
    // The text after the newline, "Abrir", is what the button shows as its tool tip.
    QlmResource::RegisterString(10, "Abrir Planejamento\nAbrir");
    frame.MapCommand(10, [this] { ++opened; });
    frame.MapCommand(12, [] {});
    ASSERT_TRUE(frame.LoadFrame(0));
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, CBRS_ALIGN_TOP));
    ASSERT_TRUE(bar.LoadToolBar(Resource));
    frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.GetSafeHwnd()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return LaidOut(bar); }, 5000));
  }

  QlmTempDir folder;
  DropDownFrame frame;
  CToolBar bar;
  int opened = 0;
};

// Returns the QToolButton that Qt created to show the item's action, found among the action's
// associated objects; nullptr if none.
QToolButton* ButtonOf(CToolBar& bar, int index) {
  for (QObject* object : bar.GetButtonAction(index)->associatedObjects()) {
    if (auto* button = qobject_cast<QToolButton*>(object)) return button;
  }
  return nullptr;
}

TEST_F(ToolBarFixture, ButtonsAndSeparatorsComeFromTheResource) {
  ASSERT_EQ(bar.GetCount(), 4);
  EXPECT_EQ(bar.GetItemID(0), 10u);
  EXPECT_EQ(bar.GetButtonStyle(1), TBBS_SEPARATOR);
  EXPECT_EQ(bar.GetButtonAction(1), nullptr);
  // Command 12 sits at index 3 because the separator counts as an item; an unknown command gives
  // -1.
  EXPECT_EQ(bar.CommandToIndex(12), 3);
  EXPECT_EQ(bar.CommandToIndex(99), -1);
  EXPECT_EQ(bar.GetButtonAction(0)->toolTip(), QString("Abrir"));
  EXPECT_FALSE(bar.GetButtonAction(0)->icon().isNull());
  EXPECT_TRUE(bar.GetButtonAction(2)->icon().isNull());  // no image file
  CRect rect;
  bar.GetItemRect(2, &rect);
  EXPECT_EQ(rect.Size(), CSize(CToolBar::ButtonSize, CToolBar::ButtonSize));
  // An unregistered resource number makes loading fail.
  EXPECT_FALSE(bar.LoadToolBar(999));
}

TEST_F(ToolBarFixture, TheDropDownArrowNotifiesTheFrameAndTheBodyRunsTheCommand) {
  bar.SetButtonStyle(0, TBBS_BUTTON | BTNS_DROPDOWN);
  ASSERT_TRUE(QTest::qWaitFor([this] { return LaidOut(bar); }, 5000));
  QToolButton* button = ButtonOf(bar, 0);
  ASSERT_NE(button, nullptr);
  // A press 3 px from the right edge hits the drop-down arrow: the frame is told about command 10,
  // but the command handler does not run.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
  EXPECT_EQ(frame.DroppedDown, std::vector<UINT>{10});
  EXPECT_EQ(opened, 0);

  // A press near the left edge, on the body, runs command 10's mapped handler and sends no new
  // drop-down notice.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(frame.DroppedDown.size(), 1u);
}

TEST_F(ToolBarFixture, AWideSeparatorLeavesRoomForAControl) {
  // Item 2 (command 11) becomes an 85 px separator with identifier 299, so command 11 is no longer
  // on the bar.
  bar.SetButtonInfo(2, 299, TBBS_SEPARATOR, 85);
  ASSERT_TRUE(QTest::qWaitFor([this] { return LaidOut(bar); }, 5000));
  CRect before, room, after;
  bar.GetItemRect(0, &before);
  bar.GetItemRect(2, &room);
  bar.GetItemRect(3, &after);
  EXPECT_EQ(bar.GetItemID(2), 299u);
  EXPECT_EQ(bar.GetButtonAction(2), nullptr);
  EXPECT_EQ(room.Width(), 85);
  EXPECT_GT(room.left, before.left);
  EXPECT_GE(after.left, room.right);
  EXPECT_EQ(bar.CommandToIndex(11), -1);
}

// A control made with the separator's identifier rides on it when the bar
// lays its items out again; a control with another identifier stays put.
TEST_F(ToolBarFixture, AControlOnAWideSeparatorMovesWithIt) {
  frame.GetSafeHwnd()->resize(600, 200);
  bar.SetButtonInfo(2, 299, TBBS_SEPARATOR, 85);
  CRect room;
  bar.GetItemRect(2, &room);
  // The label fits one pixel inside the separator's top and bottom, which the expected height
  // ButtonSize - 2 below reflects.
  room.DeflateRect(0, 1);
  CStatic label, other;
  ASSERT_TRUE(label.Create("Diam Impl:", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, room, &bar, 299));
  ASSERT_TRUE(other.Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &bar, 300));
  ASSERT_TRUE(QTest::qWaitFor([this] { return LaidOut(bar); }, 5000));

  auto placed = [this](CWnd& control) {
    const QWidget* widget = control.GetSafeHwnd();
    return QRect(widget->mapTo(bar.GetSafeHwnd(), QPoint(0, 0)), widget->size());
  };
  CRect item;
  bar.GetItemRect(2, &item);
  // The label sits at the item's left edge, one pixel below its top, 85 wide and ButtonSize - 2
  // tall.
  EXPECT_EQ(placed(label), QRect(item.left, item.top + 1, 85, CToolBar::ButtonSize - 2));
  EXPECT_TRUE(label.GetSafeHwnd()->isVisible());

  bar.SetButtonInfo(0, 298, TBBS_SEPARATOR, 120);  // everything after it moves right
  ASSERT_TRUE(QTest::qWaitFor([this] { return LaidOut(bar); }, 5000));
  CRect moved;
  bar.GetItemRect(2, &moved);
  EXPECT_GT(moved.left, item.left);
  EXPECT_EQ(placed(label), QRect(moved.left, moved.top + 1, 85, CToolBar::ButtonSize - 2));
  // Identifier 300 matches no bar item, so the other control keeps the rectangle it was created
  // with.
  EXPECT_EQ(placed(other), QRect(0, 0, 10, 10));
}

}  // namespace
