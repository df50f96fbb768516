// The main tool bar's implant fields and the library lists of the implant
// and orthodontic tool bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <clocale>
#include <cstdio>
#include <string>

#include "QlmGuiTestApp.h"
#include "app/CImplantToolBar.h"
#include "app/CMainToolBar.h"
#include "app/COrtoToolBar.h"
#include "app/QlmResourceIds.h"
#include "app/QlmResourceScript.h"
#include "platform/gui/CFrameWnd.h"

namespace {

// The field's window handle is its Qt widget; the cast relies on a CNumEdit's widget being a
// QLineEdit, which the tests then drive with focus and key clicks.
QLineEdit* LineOf(CNumEdit& field) { return static_cast<QLineEdit*>(field.GetSafeHwnd()); }

// Converts to std::string so that EXPECT_EQ compares the text with a string literal by content
// rather than by pointer.
std::string TextOf(CWnd& field) { return field.GetWindowText().Str(); }

// Looks through the spin control's child tool buttons for the one drawn with the given arrow, and
// gives nullptr when none has it.
QToolButton* Arrow(CSpinButtonCtrl& spin, Qt::ArrowType type) {
  for (auto* button : spin.GetSafeHwnd()->findChildren<QToolButton*>()) {
    if (button->arrowType() == type) return button;
  }
  return nullptr;
}

// The bars in a frame wide enough to lay out all their items.
class ToolBarsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    QlmRegisterResources();
    ASSERT_TRUE(this->Frame.LoadFrame(0));
    // The frame is resized before the bars are created, so every bar is laid out at the full
    // width.
    this->Frame.GetSafeHwnd()->resize(1600, 300);
    // The application must exist before any widget is built, and the resources are registered
    // before LoadToolBar looks up IDR_MAINFRAME, IDR_IMPLANT and IDR_ORTO.
    ASSERT_TRUE(this->Main.CreateEx(&this->Frame, TBSTYLE_FLAT, CBRS_ALIGN_TOP));
    ASSERT_TRUE(this->Main.LoadToolBar(IDR_MAINFRAME));
    // CreateFields and CreateControls come after LoadToolBar because they work on the loaded
    // items; the placeholder checks below show that the fields replace placeholder buttons.
    ASSERT_TRUE(this->Main.CreateFields());
    ASSERT_TRUE(this->Implant.CreateEx(&this->Frame, TBSTYLE_FLAT, CBRS_ALIGN_TOP));
    ASSERT_TRUE(this->Implant.LoadToolBar(IDR_IMPLANT));
    ASSERT_TRUE(this->Implant.CreateControls());
    ASSERT_TRUE(this->Orto.CreateEx(&this->Frame, TBSTYLE_FLAT, CBRS_ALIGN_TOP));
    ASSERT_TRUE(this->Orto.LoadToolBar(IDR_ORTO));
    ASSERT_TRUE(this->Orto.CreateControls());
    this->Frame.ShowWindow(SW_SHOW);
    // Waiting for exposure lets layout settle before the tests read item rects and widget
    // geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Frame.GetSafeHwnd()));
  }

  // Types `text` into the field and leaves it.
  void Type(CNumEdit& field, const std::string& text) {
    // The field is cleared first so the keys replace its value instead of appending to it; focus
    // is set so that Leave later causes a focus-out.
    field.SetWindowText(CString());
    LineOf(field)->setFocus();
    QTest::keyClicks(LineOf(field), QString::fromStdString(text));
  }
  // Losing focus is when a field clamps and reformats: the paste check further down sees "12.5"
  // while the field still has focus and "12.50" only after leaving.
  void Leave(CNumEdit& field) { LineOf(field)->clearFocus(); }

  // Members are destroyed in reverse order, so the three bars go before the frame that parents
  // them.
  CFrameWnd Frame;
  CMainToolBar Main;
  CImplantToolBar Implant;
  COrtoToolBar Orto;
};

TEST_F(ToolBarsFixture, FieldsSitOnTheirPlaceholdersAsRightAlignedSixCharacterFields) {
  // Each pair is a command id that must be on the bar after CreateFields, and the pixel width its
  // item must have.
  const std::pair<UINT, int> rooms[] = {{299, 85}, {399, 60}, {300, 80}, {400, 60}, {301, 88}, {401, 60}};
  for (const auto& [id, width] : rooms) {
    const int index = this->Main.CommandToIndex(id);
    ASSERT_GE(index, 0) << id;
    CRect item;
    this->Main.GetItemRect(index, &item);
    EXPECT_EQ(item.Width(), width) << id;
  }
  // CommandToIndex gives -1 for an id that is not on the bar, so none of the six placeholder ids
  // may remain.
  for (UINT placeholder = 32859; placeholder <= 32864; ++placeholder)
    EXPECT_EQ(this->Main.CommandToIndex(placeholder), -1);
  EXPECT_EQ(this->Main.DiameterLabel.GetWindowText(), CString("Diam Impl:"));
  EXPECT_EQ(this->Main.ConnectorLabel.GetWindowText(), CString("Conector:"));
  QLineEdit* length = LineOf(this->Main.Length);
  // Alignment is a set of flags, so testing the bit accepts right alignment combined with a
  // vertical flag.
  EXPECT_TRUE(length->alignment() & Qt::AlignRight);
  // Six characters fit "100.00", the widest text that the clamps in the next test allow.
  EXPECT_EQ(length->maxLength(), 6);
  EXPECT_DOUBLE_EQ(length->font().pointSizeF(), 8.0);
  // The arrows take the right end of the field's place.
  const QRect arrows = this->Main.LengthSpin.GetSafeHwnd()->geometry();
  // Both widgets share a parent, so their geometries are in the same coordinates and can be
  // compared directly.
  EXPECT_EQ(this->Main.LengthSpin.GetSafeHwnd()->parentWidget(), length->parentWidget());
  // The line edit ends CSpinButtonCtrl::Width pixels before the arrows' right edge, which leaves
  // the end of the item to the arrows.
  EXPECT_EQ(arrows.right(), length->geometry().right() + CSpinButtonCtrl::Width);
  EXPECT_EQ(arrows.height(), length->height());
}

// The C library would read "3.50" as 3 under a Brazilian locale: the fields must not.
class FieldsUnderLocale : public ToolBarsFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // After the QApplication, which sets the process locale from the environment.
  void SetUp() override {
    QlmGuiTestApp::Instance();
    // setlocale returns a pointer to storage that later calls overwrite, so the previous name is
    // copied into a string.
    this->Previous = std::setlocale(LC_ALL, nullptr);
    // A locale that is not installed makes setlocale return null; the test is then skipped instead
    // of failed.
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed (scripts/setup.sh)";
    // The bars are built only after the locale is in effect, so they are created under it.
    ToolBarsFixture::SetUp();
  }
  // Restores the locale the test found, so later tests do not run under pt_BR.
  void TearDown() override { std::setlocale(LC_ALL, this->Previous.c_str()); }

  std::string Previous;
};

TEST_P(FieldsUnderLocale, TypedAndPastedValuesAreFilteredThenClampedToTwoDecimals) {
  struct Case {
    // A pointer to member lets one table cover the Diameter, Length and Connector fields.
    CNumEdit CMainToolBar::*Field;
    const char* Typed;
    const char* Shown;
  };
  // Diameter runs from 0.10 to 10.00, so "12" gives 10.00 and "0" or empty gives 0.10. "3.456"
  // rounds to 3.46, and "-2" loses its minus to give 2.00. A comma counts as the decimal point, so
  // "4,5" gives 4.50. Only the first separator is kept, so "3.4.5", "2,5,3" and "2.5,1" give 3.45,
  // 2.53 and 2.51. Length runs from 1.00 to 100.00, so "0.5" gives 1.00 and "99.999" rounds to
  // 100.00. Connector tops out at 100.00.
  const Case cases[] = {
      {&CMainToolBar::Diameter, "12", "10.00"},     {&CMainToolBar::Diameter, "0", "0.10"},
      {&CMainToolBar::Diameter, "3.456", "3.46"},   {&CMainToolBar::Diameter, "3.5", "3.50"},
      {&CMainToolBar::Diameter, "3.4.5", "3.45"},   {&CMainToolBar::Diameter, "-2", "2.00"},
      {&CMainToolBar::Diameter, "4,5", "4.50"},     {&CMainToolBar::Diameter, "", "0.10"},
      {&CMainToolBar::Diameter, "2,5,3", "2.53"},   {&CMainToolBar::Diameter, "2.5,1", "2.51"},
      {&CMainToolBar::Length, "0.5", "1.00"},       {&CMainToolBar::Length, "99.999", "100.00"},
      {&CMainToolBar::Connector, "1500", "100.00"}, {&CMainToolBar::Connector, "2.5", "2.50"},
  };
  char probe[8];
  // Under pt_BR, printf writes "3,5", so this proves the C library really uses the locale; without
  // the check the test could pass trivially.
  std::snprintf(probe, sizeof probe, "%.1f", 3.5);
  ASSERT_STREQ(probe, std::string(GetParam()) == "C" ? "3.5" : "3,5") << "the process locale is not in effect";
  for (const Case& c : cases) {
    CNumEdit& field = this->Main.*c.Field;
    this->Type(field, c.Typed);
    this->Leave(field);
    EXPECT_EQ(TextOf(field), c.Shown) << "typed " << c.Typed;
  }

  CNumEdit& length = this->Main.Length;
  this->Type(length, "");
  // In the pasted text the letter is dropped and the comma becomes a point, giving "12.5".
  QApplication::clipboard()->setText("1a2,5");
  QTest::keyClick(LineOf(length), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextOf(length), "12.5");
  this->Leave(length);
  EXPECT_EQ(TextOf(length), "12.50");

  // The setter rounds 4.126 to 4.13, and the getter gives back the rounded value, not the float
  // that was passed in.
  this->Main.SetDiameter(4.126f);
  EXPECT_DOUBLE_EQ(this->Main.GetDiameter(), 4.13);
  // The setters clamp as typing does, so 0 becomes the 0.10 minimum.
  this->Main.SetConnector(0.0f);
  EXPECT_EQ(TextOf(this->Main.Connector), "0.10");
}

INSTANTIATE_TEST_SUITE_P(Locales, FieldsUnderLocale, ::testing::Values("C", "pt_BR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "pt_BR"); });

// One click changes the value by 1.0 and the field's limits still hold.
TEST_F(ToolBarsFixture, EachArrowClickAddsOrTakesOneWithinTheLimits) {
  struct Case {
    CNumEdit CMainToolBar::*Field;
    CSpinButtonCtrl CMainToolBar::*Spin;
    float Start;
    Qt::ArrowType Arrow;
    const char* First;
    const char* Second;
  };
  // Length 99.5 goes up to 100.5, which is clamped to 100.00 and stays there. Diameter 3.5 goes
  // down to 2.50, then 1.50. Diameter 0.5 goes down to -0.5, which is clamped to 0.10. Connector
  // 2.5 goes up to 3.50, then 4.50.
  const Case cases[] = {
      {&CMainToolBar::Length, &CMainToolBar::LengthSpin, 99.5f, Qt::UpArrow, "100.00", "100.00"},
      {&CMainToolBar::Diameter, &CMainToolBar::DiameterSpin, 3.5f, Qt::DownArrow, "2.50", "1.50"},
      {&CMainToolBar::Diameter, &CMainToolBar::DiameterSpin, 0.5f, Qt::DownArrow, "0.10", "0.10"},
      {&CMainToolBar::Connector, &CMainToolBar::ConnectorSpin, 2.5f, Qt::UpArrow, "3.50", "4.50"},
  };
  for (const Case& c : cases) {
    CNumEdit& field = this->Main.*c.Field;
    CSpinButtonCtrl& spin = this->Main.*c.Spin;
    field.SetValue(c.Start);
    QTest::mouseClick(Arrow(spin, c.Arrow), Qt::LeftButton);
    EXPECT_EQ(TextOf(field), c.First) << c.Start;
    QTest::mouseClick(Arrow(spin, c.Arrow), Qt::LeftButton);
    EXPECT_EQ(TextOf(field), c.Second) << c.Start;
    // The spin's own position stays at 0, so each click changes the field's text by one step
    // rather than moving a position held by the spin.
    EXPECT_EQ(spin.GetPos(), 0);
  }
}

TEST_F(ToolBarsFixture, DisablingEmptiesTheFieldsAndEnablingLeavesThemEmpty) {
  // The default values are 3.50, 11.00 and 2.50.
  this->Main.SetDefaultValues();
  EXPECT_EQ(TextOf(this->Main.Diameter) + " " + TextOf(this->Main.Length) + " " + TextOf(this->Main.Connector),
            "3.50 11.00 2.50");
  // Disabling also disables the labels and the spin controls, not only the edits.
  this->Main.EnableFields(FALSE);
  for (CWnd* control : std::initializer_list<CWnd*>{&this->Main.Diameter, &this->Main.Length, &this->Main.Connector}) {
    EXPECT_EQ(TextOf(*control), "");
    EXPECT_FALSE(control->IsWindowEnabled());
  }
  EXPECT_FALSE(this->Main.DiameterLabel.IsWindowEnabled());
  EXPECT_FALSE(this->Main.LengthSpin.IsWindowEnabled());
  // Enabling does not bring back the values that disabling cleared.
  this->Main.EnableFields(TRUE);
  EXPECT_EQ(TextOf(this->Main.Diameter) + TextOf(this->Main.Length) + TextOf(this->Main.Connector), "");
  EXPECT_TRUE(this->Main.Connector.IsWindowEnabled());
  // A getter validates: an empty field gives its minimum.
  EXPECT_DOUBLE_EQ(this->Main.GetLength(), 1.0);
  // The minimum, 1.00, is written back into the empty field.
  EXPECT_EQ(TextOf(this->Main.Length), "1.00");
}

// Disabled, a bar shows blanks over its library box and lists, which lose their selection.
TEST_F(ToolBarsFixture, LibraryBarsHideTheirBoxAndListsWhileDisabled) {
  struct Bar {
    // Both bars are held through CLibraryToolBar, so one loop checks the platform box, blank and
    // labels they share.
    CLibraryToolBar& Library;
    std::vector<CComboBox*> Lists;
    std::vector<CStatic*> Blanks;
  };
  // The implant bar has two lists, each with its blank; the orto bar has one.
  const Bar bars[] = {
      {this->Implant,
       {&this->Implant.ItemList, &this->Implant.ProsthesisList},
       {&this->Implant.ListBlank, &this->Implant.ProsthesisBlank}},
      {this->Orto, {&this->Orto.ItemList}, {&this->Orto.ListBlank}},
  };
  this->Implant.EnableControls(TRUE);
  // The orto bar is switched with EnableLibToolBarControls, the implant bar with EnableControls.
  this->Orto.EnableLibToolBarControls(TRUE);
  for (const Bar& bar : bars) {
    for (CComboBox* list : bar.Lists) {
      list->AddString("Cone Morse 3.5");
      // An entry is added and selected so that the disabled check can show the selection being
      // dropped.
      list->SetCurSel(0);
      EXPECT_TRUE(list->IsWindowEnabled());
    }
    for (CStatic* blank : bar.Blanks) EXPECT_FALSE(blank->IsWindowVisible());
    EXPECT_TRUE(bar.Library.PlatformBox.IsWindowVisible());
    EXPECT_FALSE(bar.Library.PlatformBlank.IsWindowVisible());
  }
  this->Implant.EnableControls(FALSE);
  this->Orto.EnableLibToolBarControls(FALSE);
  for (const Bar& bar : bars) {
    for (CComboBox* list : bar.Lists) {
      // CB_ERR from GetCurSel means no entry is selected.
      EXPECT_EQ(list->GetCurSel(), CB_ERR);
      EXPECT_FALSE(list->IsWindowEnabled());
    }
    for (CStatic* blank : bar.Blanks) EXPECT_TRUE(blank->IsWindowVisible());
    EXPECT_FALSE(bar.Library.PlatformBox.IsWindowVisible());
    EXPECT_TRUE(bar.Library.PlatformBlank.IsWindowVisible());
    EXPECT_FALSE(bar.Library.PlatformLabel.IsWindowEnabled());
    EXPECT_FALSE(bar.Library.ItemLabel.IsWindowEnabled());
  }
  EXPECT_FALSE(this->Implant.ProsthesisLabel.IsWindowEnabled());
  // The trailing spaces are part of the label text and are compared exactly.
  EXPECT_EQ(this->Implant.ProsthesisLabel.GetWindowText(), CString("Prótese:  "));
  EXPECT_EQ(this->Orto.ItemLabel.GetWindowText(), CString("Orto Imp:  "));
}

}  // namespace
