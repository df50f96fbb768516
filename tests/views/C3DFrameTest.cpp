// The 3D view frame: its tool bar, the enable and check state of its buttons
// and menu entries in each mode, and the menus of its two drop-down buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "QlmGuiTestApp.h"
#include "app/CMainFrameCommands.h"
#include "app/CQlmDegradation.h"
#include "app/CQlmQuorvantile.h"
#include "platform/gui/CMenu.h"
#include "views/C3DFrame.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle3.h"

namespace {

// Buttons, then the entries of the indicator menu.
const UINT Ids[] = {C3DFrame::Rotate3D,           C3DFrame::Move3D,
                    C3DFrame::StandardViews,      C3DFrame::Indicators3D,
                    C3DFrame::Properties3D,       C3DFrame::Degradation,
                    C3DFrame::SelectImplant,      C3DFrame::MoveImplant,
                    C3DFrame::RotateImplant,      C3DFrame::ScaleTeeth,
                    C3DFrame::AxialIndicator,     C3DFrame::CrossIndicator,
                    C3DFrame::PanoramicIndicator, C3DFrame::TransparentIndicators};

// What a popup showed: "text" per entry, "-" for a separator, "(off)" and "(on)" marks.
std::vector<std::string> Describe(QMenu* menu) {
  std::vector<std::string> entries;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      entries.push_back("-");
      continue;
    }
    std::string entry = action->text().toStdString();
    if (!action->isEnabled()) entry += " (off)";
    if (action->isChecked()) entry += " (on)";
    entries.push_back(entry);
  }
  return entries;
}

class Frame3D : public ::testing::Test {
protected:
  // The application must exist before any widget. The style reads the fixture's Degradation, so
  // tests flip it directly. The frame gets the Quorvantile object before its commands are
  // installed and its window is created.
  void SetUp() override {
    QlmGuiTestApp::Instance();
    C3DFrame::RegisterResources();
    this->Q = CQlmQuorvantile::New();
    this->Q->CreateObjects();
    this->Q->Style3D->SetDegradation(&this->Degradation);
    this->Frame.Quorvantile = this->Q;
    CMainFrameCommands::Install(this->Frame, nullptr);
    ASSERT_TRUE(this->Frame.Create(0, CRect(200, 150, 600, 550), nullptr, 0));
    this->Frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Frame.GetSafeHwnd()));
  }
  // The window is destroyed first because the frame holds Q, which is then torn down and deleted.
  void TearDown() override {
    this->Frame.DestroyWindow();
    this->Q->Teardown();
    delete this->Q;
  }

  // "1"/"0" per id of Ids: enabled, and checked.
  std::pair<std::string, std::string> States() {
    // Both the tool bar and the menu command UI are refreshed from the current state. The
    // indicator menu is a fresh copy loaded from resources, so its states come only from
    // UpdateMenuCmdUI.
    this->Frame.UpdateToolBarsCmdUI();
    CMenu menu;
    menu.LoadMenu(C3DFrame::IndicatorsMenu);
    this->Frame.UpdateMenuCmdUI(menu.GetSubMenu(0)->GetQMenu());
    std::string enabled, checked;
    for (UINT id : Ids) {
      const int index = this->Frame.ToolBar.CommandToIndex(id);
      // Ids on the tool bar are read from their button; the others are looked up in the indicator
      // menu.
      QAction* action = index >= 0 ? this->Frame.ToolBar.GetButtonAction(index) : menu.FindAction(id);
      enabled += action->isEnabled() ? '1' : '0';
      checked += action->isChecked() ? '1' : '0';
    }
    return {enabled, checked};
  }

  // The tool bar hands out actions, so the button widget is found among each action's associated
  // objects; the result is nullptr if there is none.
  QToolButton* Button(UINT id) {
    QAction* action = this->Frame.ToolBar.GetButtonAction(this->Frame.ToolBar.CommandToIndex(id));
    for (QObject* object : action->associatedObjects()) {
      if (auto* button = qobject_cast<QToolButton*>(object)) return button;
    }
    return nullptr;
  }

  // Clicks `button` at `at`; a menu that opens is described and closed.
  std::vector<std::string> ClickAndReadMenu(QToolButton* button, QPoint at, QRect* shownAt = nullptr) {
    std::vector<std::string> shown;
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = Describe(menu);
        if (shownAt) *shownAt = menu->geometry();
        menu->close();
      }
    });
    // The zero-delay timer is armed before the click. If the click opens a menu, the popup's own
    // event loop runs the timer while the menu is open. If not, the timer fires during the wait
    // below and shown stays empty.
    reader.start(0);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    // The wait ends once the single-shot timer has fired, or after 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&reader] { return !reader.isActive(); }, 5000)) << "the menu was not read";
    return shown;
  }

  CQlmQuorvantile* Q = nullptr;
  CQlmDegradation Degradation;
  C3DFrame Frame;
};

TEST_F(Frame3D, TheToolBarHoldsTheButtonsInOrderAtTheRightEdge) {
  // Button ids are listed in tool bar order, with zero entries between the groups.
  const std::vector<UINT> expected = {32818, 33152, 32819, 0, 32820, 0, 32773, 32772, 0, 32817, 32857, 32858, 33282};
  std::vector<UINT> buttons;
  for (int index = 0; index < this->Frame.ToolBar.GetCount(); ++index) {
    buttons.push_back(this->Frame.ToolBar.GetItemID(index));
  }
  EXPECT_EQ(buttons, expected);
  EXPECT_EQ(this->Frame.ToolBar.GetBarAlignment(), CBRS_ALIGN_RIGHT);
  EXPECT_EQ(this->Button(C3DFrame::StandardViews)->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(this->Button(C3DFrame::Indicators3D)->popupMode(), QToolButton::MenuButtonPopup);
  // Rotate3D keeps a delayed popup; only the two drop-down buttons use MenuButtonPopup, which
  // gives them a separate arrow.
  EXPECT_EQ(this->Button(C3DFrame::Rotate3D)->popupMode(), QToolButton::DelayedPopup);
  EXPECT_EQ(this->Button(C3DFrame::ScaleTeeth)->toolTip().toStdString(),
            "Escala Dentes - Shift X - Ctrl Y - Shift+Ctrl Z(3d)");
}

// Order of the columns: 32818 33152 32819 32820 32773 32772 | 32817 32857
// 32858 33282 | 32845 32846 32847 32848. The section planes (32846) switch
// while the curve is not edited; the other indicator entries always.
TEST_F(Frame3D, ButtonsAndIndicatorEntriesAreEnabledAndCheckedByMode) {
  struct Case {
    const char* mode;
    int open;
    std::function<void(CQlmQuorvantile&, CQlmDegradation&)> set;
    const char* enabled;
    const char* checked;
  };
  const Case cases[] = {
      {"no project, indicators kept", 0,
       [](CQlmQuorvantile& q, CQlmDegradation&) {
         // Indicator switches 3, 4 and 5 show as the checks of the three indicator entries in Ids
         // order, here the 11th and 13th columns. Without a project they stay checked while every
         // button is disabled.
         q.IndicatorSwitches[3] = 1;
         q.IndicatorSwitches[5] = 1;
       },
       "00000000001011", "00000010001010"},
      {"rotate 3D, degradation on", 1,
       [](CQlmQuorvantile& q, CQlmDegradation& d) {
         q.Tool = 3;
         d.Enabled = 1;
       },
       "11111111111111", "10000100000000"},
      {"3D view switched off, pan", 1,
       [](CQlmQuorvantile& q, CQlmDegradation&) {
         // Switching the 3D view off disables the first six buttons but leaves the implant tools
         // and the indicator entries enabled.
         q.Window3D->Enabled = 0;
         q.Tool = 1;
       },
       "00000011111111", "01000000000000"},
      {"arch curve edited, reformat pan", 1,
       [](CQlmQuorvantile& q, CQlmDegradation&) {
         // While the curve is edited, the 7th to 10th buttons and the 12th column are disabled.
         q.CurveEditing = 1;
         q.Tool = 18;
       },
       "11111100001011", "00000000000000"},
      {"nerve edited, nerve pan", 1,
       [](CQlmQuorvantile& q, CQlmDegradation&) {
         q.NerveEditing = 1;
         q.Tool = 23;
         q.IndicatorSwitches[4] = 1;
       },
       "11111100001111", "01000000000100"},
      {"select", 1, [](CQlmQuorvantile& q, CQlmDegradation&) { q.Tool = 10; }, "11111111111111", "00000010000000"},
      {"move implant", 1, [](CQlmQuorvantile& q, CQlmDegradation&) { q.Tool = 8; }, "11111111111111", "00000001000000"},
      {"rotate implant", 1, [](CQlmQuorvantile& q, CQlmDegradation&) { q.Tool = 9; }, "11111111111111",
       "00000000100000"},
      {"scale teeth", 1, [](CQlmQuorvantile& q, CQlmDegradation&) { q.Tool = 64; }, "11111111111111", "00000000010000"},
  };
  // Each case first restores the common state, since every case shares one frame and one Q: the
  // project as given, the 3D view on, no editing, tool 0, and all indicator switches and
  // degradation off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CQlmQuorvantile& q = *this->Q;
    q.ProjectOpen = c.open;
    q.Window3D->Enabled = 1;
    q.CurveEditing = q.NerveEditing = q.Tool = 0;
    std::fill(std::begin(q.IndicatorSwitches), std::end(q.IndicatorSwitches), 0);
    this->Degradation.Enabled = 0;
    c.set(q, this->Degradation);
    EXPECT_EQ(this->States(), std::make_pair(std::string(c.enabled), std::string(c.checked)));
  }
}

TEST_F(Frame3D, DegradationTogglesOnlyWithAProjectAndMarksItModified) {
  // Without an open project the command changes nothing and leaves Modified at 0.
  this->Degradation.Enabled = 1;
  this->Frame.RunCommand(C3DFrame::Degradation);
  EXPECT_EQ(this->Degradation.Enabled, 1);
  EXPECT_EQ(this->Q->Modified, 0);

  this->Q->ProjectOpen = 1;
  this->Frame.RunCommand(C3DFrame::Degradation);
  EXPECT_EQ(this->Degradation.Enabled, 0);
  EXPECT_EQ(this->Q->Modified, 1);
  this->Frame.RunCommand(C3DFrame::Degradation);
  EXPECT_EQ(this->Degradation.Enabled, 1);

  // No expectation follows; with no degradation object attached, the command only has to return.
  this->Q->Style3D->SetDegradation(nullptr);
  this->Frame.RunCommand(C3DFrame::Degradation);
}

// The arrow opens the menu to the left of the bar, level with the button's
// middle; the body of the button opens nothing.
TEST_F(Frame3D, OnlyTheDropDownArrowOpensAMenu) {
  this->Q->ProjectOpen = 1;
  this->Q->CurveEditing = 1;
  this->Q->IndicatorSwitches[5] = 1;
  this->Frame.UpdateToolBarsCmdUI();
  for (UINT id : {C3DFrame::StandardViews, C3DFrame::Indicators3D}) {
    QToolButton* button = this->Button(id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // A click 5 pixels in lands on the button body, which opens no menu, so nothing is read.
    EXPECT_EQ(this->ClickAndReadMenu(button, QPoint(5, button->height() / 2)), std::vector<std::string>{});
  }

  QToolButton* views = this->Button(C3DFrame::StandardViews);
  QRect shownAt;
  // A click 3 pixels from the right edge hits the arrow.
  EXPECT_EQ(this->ClickAndReadMenu(views, QPoint(views->width() - 3, views->height() / 2), &shownAt),
            (std::vector<std::string>{"Topo", "Fundo", "Frente", "Atrás", "Esquerda", "Direita", "IsoMand", "IsoMax"}));
  const QPoint buttonTopLeft = views->mapToGlobal(QPoint(0, 0));
  EXPECT_LE(shownAt.right(), buttonTopLeft.x());
  EXPECT_EQ(shownAt.top(), buttonTopLeft.y() + views->height() / 2);

  QToolButton* indicators = this->Button(C3DFrame::Indicators3D);
  // The cross entry is off because the curve is being edited, and indicator switch 5 checks the
  // panoramic entry.
  EXPECT_EQ(this->ClickAndReadMenu(indicators, QPoint(indicators->width() - 3, indicators->height() / 2)),
            (std::vector<std::string>{"Axial", "Transversal (off)", "Panorâmica (on)", "-", "Transparente"}));
}

}  // namespace
