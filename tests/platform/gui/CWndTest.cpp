/*
 * Tests how CWnd turns Qt input into its handler calls. Scroll-bar actions become OnVScroll codes,
 * keys become virtual-key down and up calls plus characters, mouse presses carry button flags and
 * a client point, and timers call OnTimer. RecordingWnd logs each call as a string so a test
 * compares the whole sequence at once. The fixture gives the window a vertical range of 0 to 100
 * at position 50.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include "QlmGuiTestApp.h"
#include "platform/gui/CWnd.h"

namespace {

// Records what reaches the handlers; moves its scroll position as a view does.
class RecordingWnd : public CWnd {
public:
  std::vector<std::string> Seen;
  bool MovesOnLineDown = false;

protected:
  void OnVScroll(UINT code, UINT position, CWnd*) override {
    Seen.push_back("scroll " + std::to_string(code) + " " + std::to_string(position));
    // The position only moves when the handler moves it, which shows that CWnd leaves that to the
    // window.
    if (code == SB_LINEDOWN && MovesOnLineDown) this->SetScrollPos(SB_VERT, this->GetScrollPos(SB_VERT) + 1);
  }
  void OnKeyDown(UINT key, UINT, UINT flags) override {
    Seen.push_back("down " + std::to_string(key) + " " + std::to_string(flags));
  }
  void OnKeyUp(UINT key, UINT, UINT) override { Seen.push_back("up " + std::to_string(key)); }
  void OnChar(UINT character, UINT, UINT) override { Seen.push_back("char " + std::to_string(character)); }
  void OnLButtonDown(UINT flags, CPoint point) override {
    Seen.push_back("left " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  void OnTimer(UINT id) override { Seen.push_back("timer " + std::to_string(id)); }
};

class WndFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    ASSERT_TRUE(window.Create(WS_VSCROLL, CRect(0, 0, 300, 200), nullptr, 0));
    window.ShowWindow(SW_SHOW);
    SCROLLINFO info;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 1;
    info.nPos = 50;
    window.SetScrollInfo(SB_VERT, info);
  }

  RecordingWnd window;
};

TEST_F(WndFixture, TheScrollBarReportsActionsAndTheWindowSetsThePosition) {
  QScrollBar* bar = window.GetVerticalScrollBar();
  // A single step down arrives as SB_LINEDOWN (1) with position 0; only the end-scroll code below
  // carries the current position.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 50);  // the window did not move it
  window.MovesOnLineDown = true;
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 51);
  EXPECT_EQ(bar->value(), 51);
  // Releasing the mouse on the bar sends SB_ENDSCROLL (8) with the position the handler set, 51.
  QTest::mouseRelease(bar, Qt::LeftButton);
  EXPECT_EQ(window.Seen, (std::vector<std::string>{"scroll 1 0", "scroll 1 0", "scroll 8 51"}));

  CRect client;
  window.GetClientRect(&client);
  // The client area excludes the vertical scroll bar's width.
  EXPECT_EQ(client.Width(), 300 - bar->sizeHint().width());
  window.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH);
  EXPECT_FALSE(bar->isEnabled());
}

TEST_F(WndFixture, KeysArriveAsVirtualKeysAndCharactersWithoutRepeatedReleases) {
  QWidget* widget = window.GetSafeHwnd();
  // PageUp becomes virtual key 33 and A becomes 65, with character 97 ('a', no Shift) between its
  // down and up.
  QTest::keyClick(widget, Qt::Key_PageUp);
  QTest::keyClick(widget, Qt::Key_A);
  QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
  // The repeated release produces no call, so no "up 40" appears. The repeated press carries flag
  // 16384 (0x4000), the previous-key-state bit of the Win32 key flags.
  QApplication::sendEvent(widget, &repeatRelease);
  QApplication::sendEvent(widget, &repeatPress);
  EXPECT_EQ(window.Seen,
            (std::vector<std::string>{"down 33 0", "up 33", "down 65 0", "char 97", "up 65", "down 40 16384"}));
}

TEST_F(WndFixture, MouseAndTimersReachTheirHandlers) {
  // Shift with the left button gives flags 5: MK_LBUTTON (1) plus MK_SHIFT (4).
  QTest::mousePress(window.GetSafeHwnd(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  window.SetTimer(100, 5);
  // A loaded machine may deliver the first tick late: wait for it up to 2 s.
  EXPECT_TRUE(QTest::qWaitFor([this] { return window.Seen.size() >= 2; }, 2000));
  EXPECT_TRUE(window.KillTimer(100));
  // The timer is already gone, so a second kill reports failure.
  EXPECT_FALSE(window.KillTimer(100));
  ASSERT_GE(window.Seen.size(), 2u);
  EXPECT_EQ(window.Seen[0], "left 5 10,20");
  EXPECT_EQ(window.Seen[1], "timer 100");
}

}  // namespace
