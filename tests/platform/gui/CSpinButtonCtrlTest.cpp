// The up-down control beside its buddy: clicks report to the parent window.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "QlmGuiTestApp.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CSpinButtonCtrl.h"

namespace {

// Stands in for a window that owns the spin: it logs each vertical-scroll notification as "code
// position" and remembers the control that sent it.
class RecordingParent : public CWnd {
public:
  std::vector<std::string> Seen;
  CWnd* From = nullptr;

protected:
  void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override {
    this->Seen.push_back(std::to_string(code) + " " + std::to_string(static_cast<int>(position)));
    this->From = scrollBar;
  }
};

// Picks the spin's up or down QToolButton by its arrow type; returns nullptr when no child has
// that arrow.
QToolButton* Arrow(CSpinButtonCtrl& spin, Qt::ArrowType type) {
  for (auto* button : spin.GetSafeHwnd()->findChildren<QToolButton*>()) {
    if (button->arrowType() == type) return button;
  }
  return nullptr;
}

TEST(CSpinButtonCtrl, SitsAtItsBuddysRightEdgeAndReportsEachClickWithinItsRange) {
  QlmGuiTestApp::Instance();
  RecordingParent parent;
  ASSERT_TRUE(parent.Create(0, CRect(0, 0, 300, 100), nullptr, 0));
  CEdit field;
  ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, CRect(20, 10, 80, 34), &parent, 399));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, CRect(), &parent, 320));
  spin.SetBuddy(&field);
  spin.SetRange(-1, 1);
  spin.SetPos(0);
  parent.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.GetSafeHwnd()));

  const QRect arrows = spin.GetSafeHwnd()->geometry();
  const QRect text = field.GetSafeHwnd()->geometry();
  // UDS_ALIGNRIGHT with a buddy moves the spin onto the buddy's right edge and shrinks the buddy
  // by Width. The field spans x 20 to 80, so the arrows start at 80 - Width, with the field's top
  // 10 and height 24.
  EXPECT_EQ(arrows, QRect(80 - CSpinButtonCtrl::Width, 10, CSpinButtonCtrl::Width, 24));
  EXPECT_EQ(text, QRect(20, 10, 60 - CSpinButtonCtrl::Width, 24));
  EXPECT_TRUE(spin.GetSafeHwnd()->isVisible());

  QTest::mouseClick(Arrow(spin, Qt::UpArrow), Qt::LeftButton);
  QTest::mouseClick(Arrow(spin, Qt::UpArrow), Qt::LeftButton);
  QTest::mouseClick(Arrow(spin, Qt::DownArrow), Qt::LeftButton);
  // Each click sends two notifications: SB_THUMBPOSITION (4) with the new position, then
  // SB_ENDSCROLL (8). Up from 0 reaches 1. A second up stays at the upper limit 1 but still
  // reports. Down returns to 0.
  EXPECT_EQ(parent.Seen, (std::vector<std::string>{"4 1", "8 1", "4 1", "8 1", "4 0", "8 0"}));
  EXPECT_EQ(parent.From, &spin);

  spin.SetRange(5, -5);  // reversed: the up arrow counts down
  parent.Seen.clear();
  QTest::mouseClick(Arrow(spin, Qt::UpArrow), Qt::LeftButton);
  // With the range reversed, one up click from 0 lands on -1.
  EXPECT_EQ(spin.GetPos(), -1);
  // SetPos returns the previous position, -1. The 9 is clamped to 5, the larger end of the
  // reversed range.
  EXPECT_EQ(spin.SetPos(9), -1);
  EXPECT_EQ(spin.GetPos(), 5);
}

}  // namespace
