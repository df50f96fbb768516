// The commands the main frame carries out itself: library tool bars shown
// or hidden, the implant orientation, the print set-up form, moving the
// focus between the views and the nerve-diameter menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ShellFixture.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
#include "platform/gui/CPrintDialog.h"
#include "views/C3DFrame.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"

namespace {

class FrameCommandsFixture : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    this->Frame = this->StartFrame();
  }

  // Dereferences the frame's controller, so it is only valid while Frame exists and holds one.
  CQlmQuorvantile& Q() { return *this->Frame->GetController(); }

  std::unique_ptr<CMainFrame> Frame;
};

// Every slot starts at -1, so a slot the settings reader leaves unwritten shows up as -1 and fails
// the comparison.
std::vector<int> ShownInSettings() {
  int shown[5] = {-1, -1, -1, -1, -1};
  ReadConfigShowToolBars(shown);
  return std::vector<int>(std::begin(shown), std::end(shown));
}

// Each toggle flips its bar and writes the five bars' state, which the next controller shows again.
TEST_F(FrameCommandsFixture, ToolBarTogglesFlipTheirBarAndWriteWhichBarsShow) {
  CMainFrame& frame = *this->Frame;
  // Each row is a command and the five shown flags expected after it. The first id hides the first
  // bar, which is shown at start, and the last row toggles the second bar back off.
  const std::pair<UINT, std::vector<int>> toggles[] = {
      {33189, {0, 0, 0, 0, 0}}, {33187, {0, 1, 0, 0, 0}}, {33232, {0, 1, 1, 0, 0}},
      {33215, {0, 1, 1, 1, 0}}, {33291, {0, 1, 1, 1, 1}}, {33187, {0, 0, 1, 1, 1}},
  };
  for (const auto& [id, shown] : toggles) {
    frame.RunCommand(id);
    EXPECT_EQ(ShownInSettings(), shown) << id;
  }
  // The same five bars in the settings' slot order, so the visible flags can be compared against
  // the last written row.
  CToolBar* const bars[] = {&frame.ImplantToolBar, &frame.OrtoToolBar, &frame.GeomsToolBar, &frame.DentesToolBar,
                            &frame.EndoToolBar};
  std::vector<int> visible;
  for (CToolBar* bar : bars) visible.push_back(bar->IsVisible());
  EXPECT_EQ(visible, (std::vector<int>{0, 0, 1, 1, 1}));

  // Closing the file replaces the controller; the bars must keep the state the toggles left them
  // in.
  frame.OnFileClose();
  visible.clear();
  for (CToolBar* bar : bars) visible.push_back(bar->IsVisible());
  EXPECT_EQ(visible, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST_F(FrameCommandsFixture, TheImplantOrientationEntriesSetTheFlagAndMarkTheProjectModified) {
  CMainFrame& frame = *this->Frame;
  frame.RunCommand(32937);
  EXPECT_EQ(this->Q().Modified, 0);  // no project: disabled
  // Setting the flag directly stands in for opening a project so the entries become enabled.
  this->Q().ProjectOpen = 1;
  frame.RunCommand(32937);
  EXPECT_EQ(this->Q().GetImplantOrientation(), 1);
  EXPECT_EQ(this->Q().Modified, 1);
  // Cleared so the next check proves that 32938 marks the project modified by itself.
  this->Q().Modified = 0;
  frame.RunCommand(32938);
  EXPECT_EQ(this->Q().GetImplantOrientation(), 0);
  EXPECT_EQ(this->Q().Modified, 1);
}

TEST_F(FrameCommandsFixture, PrintSetUpShowsTheSetUpFormWithoutAProject) {
  // StartFrame has already recorded the splash dialog, so the list is cleared to see only what the
  // print set-up command shows.
  this->ModalDialogs.clear();
  this->Frame->RunCommand(32876);
  EXPECT_EQ(this->ModalDialogs, std::vector<UINT>{CPrintDialog::SetupTemplate});
}

// F6 moves on in the order cross-section, panoramic, axial, 3D; Shift+F6
// goes back. The views take the focus once a project enables them.
TEST_F(FrameCommandsFixture, F6AndShiftF6MoveTheFocusThroughTheViews) {
  CMainFrame& frame = *this->Frame;
  // Without a project the inner splitters start disabled; enabling them here lets the views take
  // the focus with no project open.
  frame.SplitterLeft.EnableWindow(TRUE);
  frame.SplitterRight.EnableWindow(TRUE);
  QApplication::setActiveWindow(frame.GetSafeHwnd());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.GetSafeHwnd()));
  CWnd* const order[] = {frame.CrossView, frame.PanoramicView, frame.AxialView, frame.View3D};
  frame.SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.GetSafeHwnd()->hasFocus(); }, 5000));
  // Five F6 steps cover all four views and wrap once: step 4 gives order[0], the cross-section
  // view again.
  for (int step = 0; step < 5; ++step) {
    frame.RunCommand(57680);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order[step % 4]->HasFocusWithin(); }, 5000)) << "F6 " << step;
  }
  // Focus starts on the cross-section view after the F6 loop, so Shift+F6 visits 3D, axial,
  // panoramic, cross-section, then wraps back to 3D.
  for (int step : {3, 2, 1, 0, 3}) {
    frame.RunCommand(57681);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order[step]->HasFocusWithin(); }, 5000)) << "Shift+F6 to " << step;
  }
}

TEST(CMainFrame, TheNerveDiameterChecksTheEntryOfItsTenthsOfAMillimetre) {
  const std::pair<double, UINT> cases[] = {
      {2.0, 32972}, {2.2f, 32973}, {2.6, 32975},  {2.8, 32968}, {3.0, 32969}, {3.2f, 32970}, {3.4, 32976},
      {3.8, 32978}, {4.0, 32979},  {4.04, 32979}, {2.55, 0},    {1.9, 0},     {4.2, 0},
  };
  // Values near a step match that step. The float-typed 2.2f and 3.2f still match, and 4.04 gives
  // 4.0's entry. 2.55 lies between steps and gets 0, while 1.9 and 4.2 lie outside 2.0–4.0 and
  // also get 0.
  for (const auto& [diameter, entry] : cases) EXPECT_EQ(CMainFrame::NerveDiameterEntry(diameter), entry) << diameter;
}

// What a pop-up showed: "text" per entry, "(off)" when disabled, "[...]" for a sub-menu.
std::vector<std::string> Describe(QMenu* menu) {
  // A sub-menu entry records its own entry count, so "Mais [8]" means eight further diameters.
  std::vector<std::string> entries;
  for (QAction* action : menu->actions()) {
    std::string entry = action->text().toStdString();
    if (action->menu()) {
      entry += " [" + std::to_string(action->menu()->actions().size()) + "]";
    } else if (!action->isEnabled()) {
      entry += " (off)";
    }
    entries.push_back(entry);
  }
  return entries;
}

// Only the arrow of "Diâmetro" opens the menu; its entries wait for the nerves.
TEST_F(FrameCommandsFixture, TheDiameterMenuOpensFromTheArrowOfItsButtonOnly) {
  CMainFrame& frame = *this->Frame;
  // Both flags are set directly so the nerve tool bar's update enables the diameter button.
  this->Q().ProjectOpen = 1;
  this->Q().NerveEditing = 1;
  frame.ShowControlBar(&frame.NerveToolBar, TRUE, FALSE);
  frame.NerveToolBar.OnUpdateCmdUI(&frame, true);
  QAction* action = frame.NerveToolBar.GetButtonAction(frame.NerveToolBar.CommandToIndex(ID_NERVE_DIAMETER));
  QToolButton* button = nullptr;
  // The action is shared by menus and widgets; only the QToolButton on the tool bar is kept for
  // clicking.
  for (QObject* object : action->associatedObjects()) {
    if (auto* tool = qobject_cast<QToolButton*>(object)) button = tool;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 5000));
  ASSERT_TRUE(button->isEnabled());

  // The zero-delay timer is started before the click. If the click opens a pop-up, the timer fires
  // inside the menu's own event loop, records the entries and closes the menu so the click
  // returns. If no pop-up opens, it fires afterwards, finds nothing and leaves the result empty.
  auto clickAndRead = [button](QPoint at) {
    std::vector<std::string> shown;
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&shown] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = Describe(menu);
        menu->close();
      }
    });
    reader.start(0);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    // Waiting for the single-shot timer to stop proves the reader ran, whether or not a menu was
    // found.
    EXPECT_TRUE(QTest::qWaitFor([&reader] { return !reader.isActive(); }, 5000)) << "the menu was not read";
    return shown;
  };
  // At x=5 the click hits the main part of the button, which opens no menu; width−3 hits the
  // drop-down arrow.
  EXPECT_EQ(clickAndRead(QPoint(5, button->height() / 2)), std::vector<std::string>{});
  EXPECT_EQ(clickAndRead(QPoint(button->width() - 3, button->height() / 2)),
            (std::vector<std::string>{"2.8 mm", "3.0 mm", "3.2 mm", "Mais [8]"}));
}

}  // namespace
