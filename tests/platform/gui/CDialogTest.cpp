#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "QlmGuiTestApp.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CPrintDialog.h"
#include "platform/gui/CWinApp.h"

namespace {

constexpr int WatchdogResult = 99;

class TestDialog : public CDialog {
public:
  explicit TestDialog(bool endAtInit = false) : CDialog(219), EndAtInit(endAtInit) {}
  bool Initialised = false;

protected:
  BOOL OnInitDialog() override {
    this->Initialised = true;
    if (this->EndAtInit) this->EndDialog(IDCANCEL);
    return TRUE;
  }

private:
  bool EndAtInit;
};

// Ends a dialog that a broken test would leave open; stops with the test.
struct Watchdog {
  explicit Watchdog(CDialog& dialog) {
    Timer.setSingleShot(true);
    QObject::connect(&Timer, &QTimer::timeout, [&dialog] { dialog.EndDialog(WatchdogResult); });
    Timer.start(3000);
  }
  QTimer Timer;
};

// Acts on the dialog once it shows.
struct AfterShowing {
  explicit AfterShowing(std::function<void(QWidget*)> action) {
    Timer.setSingleShot(true);
    QObject::connect(&Timer, &QTimer::timeout, [action] { action(QApplication::activeModalWidget()); });
    Timer.start(50);
  }
  QTimer Timer;
};

TEST(CDialog, EndingDuringInitialisationSkipsTheModalLoop) {
  QlmGuiTestApp::Instance();
  TestDialog dialog(true);
  Watchdog watchdog(dialog);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(CDialog, TheModalHookDecidesAfterInitialisation) {
  QlmGuiTestApp::Instance();
  bool sawInitialised = false;
  CDialog::SetModalHook([&sawInitialised](CDialog& shown) {
    sawInitialised = static_cast<TestDialog&>(shown).Initialised;
    return INT_PTR(7);
  });
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_TRUE(sawInitialised);
  CDialog::SetModalHook(nullptr);
}

TEST(CDialog, EnterEscapeAndTheCloseButtonEndTheRealLoop) {
  QlmGuiTestApp::Instance();
  struct Case {
    std::function<void(QWidget*)> Act;
    int Result;
  };
  const Case cases[] = {
      {[](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Return); }, IDOK},
      {[](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); }, IDCANCEL},
      {[](QWidget* shown) { shown->close(); }, IDCANCEL},
  };
  for (const Case& test : cases) {
    TestDialog dialog;
    Watchdog watchdog(dialog);
    AfterShowing act(test.Act);
    EXPECT_EQ(dialog.DoModal(), test.Result);
  }
}

// 200 x 100 pixels; with `place` it moves itself as a value box does.
class SizedDialog : public CDialog {
public:
  SizedDialog(CWnd* parent, bool place) : CDialog(219, parent), Place(place) {}

protected:
  BOOL OnInitDialog() override {
    this->GetSafeHwnd()->resize(200, 100);
    if (this->Place) this->MoveWindow(CRect(30, 40, 230, 140));
    return TRUE;
  }

private:
  bool Place;
};

// A dialog its own code does not place opens centred on its parent's window,
// or on the main window without a parent, never in the screen's corner.
TEST(CDialog, OpensCentredOnTheWindowUnderItUnlessItPlacesItself) {
  QlmGuiTestApp::Instance();
  CWinApp app;
  app.m_pMainWnd = new CWnd;
  ASSERT_TRUE(app.m_pMainWnd->Create(0, CRect(300, 150, 1100, 750), nullptr, 0));
  app.m_pMainWnd->ShowWindow(SW_SHOW);
  CWnd other;
  ASSERT_TRUE(other.Create(0, CRect(40, 420, 440, 720), nullptr, 0));
  other.ShowWindow(SW_SHOW);
  struct Case {
    const char* Name;
    CWnd* Parent;
    bool Place;
    QPoint Centre;
  };
  const Case cases[] = {{"main window", nullptr, false, QPoint(700, 450)},
                        {"parent", &other, false, QPoint(240, 570)},
                        {"frame as parent", app.m_pMainWnd, false, QPoint(700, 450)},
                        {"placed by itself", &other, true, QPoint(130, 90)}};
  for (const Case& test : cases) {
    SizedDialog dialog(test.Parent, test.Place);
    Watchdog watchdog(dialog);
    QRect shownAt;
    AfterShowing act([&](QWidget* shown) {
      shownAt = shown->geometry();
      dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << test.Name;
    EXPECT_EQ(shownAt.size(), QSize(200, 100)) << test.Name;
    // Within the width of a window frame.
    EXPECT_LE((shownAt.center() - test.Centre).manhattanLength(), 4)
        << test.Name << " at " << shownAt.x() << "," << shownAt.y();
  }
}

// The print set-up form is a modal dialog like any other: the hook answers
// it, and in the real loop its own buttons give OK and Cancel.
TEST(CPrintDialog, RunsAsAModalDialogWithItsOwnButtons) {
  QlmGuiTestApp::Instance();
  std::vector<UINT> shown;
  CDialog::SetModalHook([&shown](CDialog& dialog) {
    shown.push_back(dialog.GetTemplateID());
    return INT_PTR(IDCANCEL);
  });
  CPrintDialog hooked(TRUE);
  EXPECT_EQ(hooked.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, std::vector<UINT>{CPrintDialog::SetupTemplate});
  CDialog::SetModalHook(nullptr);

  const std::pair<void (QDialog::*)(), int> cases[] = {{&QDialog::accept, IDOK}, {&QDialog::reject, IDCANCEL}};
  for (const auto& [press, result] : cases) {
    CPrintDialog dialog(TRUE);
    Watchdog watchdog(dialog);
    AfterShowing act([press = press](QWidget* form) {
      if (auto* modal = qobject_cast<QDialog*>(form)) (modal->*press)();
    });
    EXPECT_EQ(dialog.DoModal(), result);
  }
}

}  // namespace
