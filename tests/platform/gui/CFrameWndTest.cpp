/*
 * Drives a frame window built from registered menu, accelerator, toolbar and string resources, and
 * checks how a command id reaches its handler and how update handlers enable and check its menu
 * entry and toolbar button. SetUp registers every resource and maps every handler before
 * LoadFrame, then builds the toolbar from the same resource id. The tests act through emitted menu
 * signals, triggered actions, RunCommand, key clicks and status tip events. Menus are updated just
 * before they show and toolbar buttons on an idle timer, so the toolbar tests poll.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "QlmGuiTestApp.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CStatusBar.h"
#include "platform/gui/CToolBar.h"
#include "platform/gui/CWinApp.h"

namespace {

constexpr UINT MenuResource = 900;
// Nothing gets no handler of any kind and Deep sits in a submenu, so the update pass is checked
// for both cases.
constexpr UINT Open = 100, Save = 101, Nothing = 102, Deep = 103;

class FrameFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    // Registrations are global; clearing them keeps one test's resources out of the next.
    QlmResource::Clear();
    // The empty entry between Salvar and Nada has no id or text; "Mais" has id 0 and carries Deep
    // one level down.
    QlmResource::RegisterMenu(
        MenuResource,
        {{"&Arquivo",
          0,
          {{"Abrir", Open, {}}, {"Salvar", Save, {}}, {}, {"Nada", Nothing, {}}, {"Mais", 0, {{"Fundo", Deep, {}}}}}}});
    QlmResource::RegisterAccelerators(MenuResource, {{"Ctrl+O", Open}});
    // Button indexes count the separator, so index 1 is Save and index 3 is Nothing.
    QlmResource::RegisterToolBar(MenuResource, {{Open, Save, ID_SEPARATOR, Nothing}, ""});
    // The part before the newline is what the first status pane shows while the pointer is over
    // the Open button.
    QlmResource::RegisterString(Open, "Abrir Planejamento\nAbrir");
    QlmResource::RegisterString(AFX_IDS_IDLEMESSAGE, "Pronto");
    frame.MapCommand(Open, [this] { ++opened; });
    frame.MapCommand(Save, [this] { ++saved; });
    frame.MapCommand(Deep, [] {});
    // Save's update handler both enables and checks it from saveEnabled, so flipping that field is
    // the tests' one switch.
    frame.MapUpdateCommandUI(Save, [this](CCmdUI* ui) {
      ui->Enable(saveEnabled);
      ui->SetCheck(saveEnabled);
    });
    ASSERT_TRUE(frame.LoadFrame(MenuResource));
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, CBRS_ALIGN_TOP));
    ASSERT_TRUE(bar.LoadToolBar(MenuResource));
    frame.ShowWindow(SW_SHOW);
  }

  QAction* MenuEntry(UINT id) { return frame.GetMenu()->FindAction(id); }
  // Emitting aboutToShow directly runs the update pass without opening any popup.
  void ShowMenus() {
    for (QMenu* menu : frame.GetMenu()->AllMenus()) Q_EMIT menu->aboutToShow();
  }

  CFrameWnd frame;
  CToolBar bar;
  int opened = 0;
  int saved = 0;
  bool saveEnabled = false;
};

TEST_F(FrameFixture, MenuEntriesAreUpdatedBeforeTheyShow) {
  ShowMenus();
  EXPECT_TRUE(MenuEntry(Open)->isEnabled());  // a command handler, no update handler
  EXPECT_FALSE(MenuEntry(Save)->isEnabled());
  EXPECT_FALSE(MenuEntry(Nothing)->isEnabled());  // no handler at all
  EXPECT_TRUE(MenuEntry(Deep)->isEnabled());

  saveEnabled = true;
  ShowMenus();
  EXPECT_TRUE(MenuEntry(Save)->isEnabled());
  EXPECT_TRUE(MenuEntry(Save)->isChecked());
}

TEST_F(FrameFixture, WithoutAutoMenuEnableEntriesWithoutHandlersStayEnabled) {
  frame.AutoMenuEnable = false;
  ShowMenus();
  EXPECT_TRUE(MenuEntry(Nothing)->isEnabled());
  EXPECT_FALSE(MenuEntry(Save)->isEnabled());  // update handlers still run
}

// No ShowMenus ran, so the entry keeps its initial enabled state; the update handler is asked
// again when the command runs.
TEST_F(FrameFixture, ACommandRunsOnlyWhileItsUpdateHandlerEnablesIt) {
  MenuEntry(Save)->trigger();  // the entry is enabled, its handler says no
  EXPECT_EQ(saved, 0);
  saveEnabled = true;
  MenuEntry(Save)->trigger();
  EXPECT_EQ(saved, 1);
  MenuEntry(Open)->trigger();
  EXPECT_EQ(opened, 1);
}

// With no CWinApp alive, the id finds no handler and is dropped. With one in scope it reaches the
// application's own map, and once that application is destroyed AfxGetApp is null again.
TEST_F(FrameFixture, CommandsTheFrameLacksGoToTheApplication) {
  frame.RunCommand(0xE140);  // no application: nothing happens
  {
    CWinApp app;
    int about = 0;
    app.MapCommand(0xE140, [&about] { ++about; });
    frame.RunCommand(0xE140);
    EXPECT_EQ(about, 1);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(FrameFixture, ToolBarButtonsFollowTheirUpdateHandlersOnTheIdleTimer) {
  // Nothing's button still ends up disabled with this off, so the toolbar disables ids that have
  // no handler either way.
  frame.AutoMenuEnable = false;  // only menus consult it
  // The buttons start enabled; the idle timer's update disables those whose handlers say no.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return !bar.GetButtonAction(1)->isEnabled() && !bar.GetButtonAction(3)->isEnabled(); }, 5000));
  // Open has a command handler but no update handler, so it stays enabled.
  EXPECT_TRUE(bar.GetButtonAction(0)->isEnabled());
  EXPECT_FALSE(bar.GetButtonAction(1)->isEnabled());
  EXPECT_FALSE(bar.GetButtonAction(3)->isEnabled());

  saveEnabled = true;
  ASSERT_TRUE(QTest::qWaitFor([this] { return bar.GetButtonAction(1)->isEnabled(); }, 5000));
  EXPECT_TRUE(bar.GetButtonAction(1)->isEnabled());
  EXPECT_TRUE(bar.GetButtonAction(1)->isChecked());
}

TEST_F(FrameFixture, AcceleratorsRunTheirCommands) {
  // The shortcut fires only in the active window, so the window is activated and waited for before
  // the key click.
  QApplication::setActiveWindow(frame.GetSafeHwnd());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.GetSafeHwnd()));
  QTest::keyClick(frame.GetSafeHwnd(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
}

TEST_F(FrameFixture, TheToolBarCommandShowsAndHidesTheFirstToolBar) {
  ASSERT_TRUE(bar.IsWindowVisible());
  frame.RunCommand(ID_VIEW_TOOLBAR);
  EXPECT_FALSE(bar.IsWindowVisible());
  frame.RunCommand(ID_VIEW_TOOLBAR);
  EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(FrameFixture, AButtonsPromptShowsInTheFirstPaneWhileThePointerIsOverIt) {
  CStatusBar status;
  ASSERT_TRUE(status.Create(&frame));
  const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
  ASSERT_TRUE(status.SetIndicators(indicators, 2));
  QToolButton* button = nullptr;
  // The button widget is found among the action's associated objects, and the status tip event
  // goes to it as hovering would send it.
  for (QObject* object : bar.GetButtonAction(0)->associatedObjects()) {
    if (auto* tool = qobject_cast<QToolButton*>(object)) button = tool;
  }
  ASSERT_NE(button, nullptr);
  QStatusTipEvent over(bar.GetButtonAction(0)->statusTip());
  QApplication::sendEvent(button, &over);
  EXPECT_EQ(status.GetPaneText(0), CString("Abrir Planejamento"));
  // An empty tip, as on leaving, puts the idle message back into the first pane.
  QStatusTipEvent left{QString()};
  QApplication::sendEvent(button, &left);
  EXPECT_EQ(status.GetPaneText(0), CString("Pronto"));
}

}  // namespace
