// The view-option dialogs driven as their callers drive them: fields in,
// controls clicked and typed inside the modal hook, fields and result out.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>

#include "QlmOpenDialog.h"
#include "QlmTestApplication.h"
#include "platform/CQlmScriptedPrompter.h"
#include "tests/support/QlmProcessLocale.h"
#include "views/CDialogFloat.h"
#include "views/CDialogImplantAdv.h"
#include "views/CDialogIndicators.h"
#include "views/CDialogReformat.h"
#include "views/CDialogWndAdv.h"

namespace {

// Looks up a control by its resource id. Checked and Text cast the result, so the id must name a
// button or a line edit respectively, or the cast yields null.
QWidget* Item(const CDialog& dialog, UINT id) { return dialog.FindControl(id); }
void Press(const CDialog& dialog, UINT id) { QTest::mouseClick(Item(dialog, id), Qt::LeftButton); }
bool Checked(const CDialog& dialog, UINT id) { return qobject_cast<QAbstractButton*>(Item(dialog, id))->isChecked(); }
QString Text(const CDialog& dialog, UINT id) { return qobject_cast<QLineEdit*>(Item(dialog, id))->text(); }
// Clears the edit first so the typed text replaces the value shown instead of being appended;
// keyClicks then delivers real key events one character at a time.
void Type(const CDialog& dialog, UINT id, const char* text) {
  auto* edit = qobject_cast<QLineEdit*>(Item(dialog, id));
  edit->clear();
  QTest::keyClicks(edit, text);
}
// Grabs the swatch as rendered and reads its centre pixel, so the frame or border drawn around the
// swatch does not affect the colour compared.
QColor SwatchColour(CWnd& swatch) {
  const QImage image = swatch.GetSafeHwnd()->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}


// Each test starts by calling QlmTestApplication and gets its own scripted prompter: colour
// answers are queued with QueueColor, and what each colour prompt was offered is recorded in
// ColorsOffered.
class ViewOptionDialogs : public ::testing::Test {
protected:
  void SetUp() override { QlmTestApplication(); }
  CQlmScriptedPrompter Prompter;
};

// --- value box ---

TEST_F(ViewOptionDialogs, TheValueBoxReadsAPointOrACommaRefusesNoFiniteNumberAndWritesAPointUnderABrazilianLocale) {
  // Under pt_BR the comma is the decimal separator, so this locale tests that both separators are
  // read and that output still uses a point; machines without the locale skip instead of failing.
  QlmProcessLocale locale("pt_BR.UTF-8");
  if (!locale.Ok) GTEST_SKIP() << "pt_BR.UTF-8 locale not generated (scripts/setup.sh generates it)";
  CDialogFloat box;
  box.SetValue(3.5f);
  // SetValue formats with two decimals and a point whatever the locale: 3.5 becomes "3.50".
  EXPECT_EQ(box.Text, CString("3.50"));
  struct Case {
    const char* Typed;
    std::optional<float> Value;
  };
  // Cases: a point or a comma is accepted, surrounding spaces are trimmed, and a negative value
  // reads normally. Anything else gives no value: letters, an empty field, a trailing unit,
  // non-finite input, "1e40" (beyond float's range of about 3.4e38) and more than one comma.
  const Case cases[] = {{"3.50", 3.5f},         {"3,50", 3.5f},         {" 4,5 ", 4.5f},       {"-2,25", -2.25f},
                        {"abc", std::nullopt},  {"", std::nullopt},     {"4.5mm", std::nullopt}, {"inf", std::nullopt},
                        {"nan", std::nullopt},  {"1e40", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Typed);
    // Resets the value each round so the edit starts at "1.00", as checked in the hook, and a
    // refused entry cannot inherit the previous case's value.
    box.SetValue(1.0f);
    const INT_PTR result = QlmOpenDialog::Run(box, [&] {
      EXPECT_EQ(Text(box, 1137), "1.00");
      Type(box, 1137, test.Typed);
      QTest::keyClick(box.GetSafeHwnd(), Qt::Key_Return);
    });
    // Enter ends the box with IDOK even when the text is refused; the refusal shows only as
    // GetValue returning no value.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(box.GetValue(), test.Value);
  }
}

TEST_F(ViewOptionDialogs, TheValueBoxOpensAtItsPointAndEndsWith200OnAPressOutside) {
  struct Case {
    const char* Name;
    Qt::MouseButton Button;
    QPoint Offset;  // from the box's top-left corner
    INT_PTR Result;
  };
  // A press with any mouse button outside the box ends it with ClickedOutside, while a press
  // inside leaves it open. The "below" and "right" offsets of 200 and 400 pixels count as outside
  // only because the box is smaller than that.
  const Case cases[] = {{"left outside", Qt::LeftButton, QPoint(-5, 3), CDialogFloat::ClickedOutside},
                        {"right below", Qt::RightButton, QPoint(10, 200), CDialogFloat::ClickedOutside},
                        {"middle right", Qt::MiddleButton, QPoint(400, 5), CDialogFloat::ClickedOutside},
                        {"left inside", Qt::LeftButton, QPoint(3, 3), QlmOpenDialog::StillOpen}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    CDialogFloat box;
    box.x = 140;
    box.y = 90;
    const INT_PTR result = QlmOpenDialog::Run(box, [&] {
      QWidget* widget = box.GetSafeHwnd();
      EXPECT_TRUE(widget->windowFlags() & Qt::Popup);
      EXPECT_EQ(widget->pos(), QPoint(140, 90));
      // The press is sent straight to the box with a position outside its rectangle, so the box
      // must judge by the position and not by which widget received the event.
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(test.Offset), widget->mapToGlobal(QPointF(test.Offset)),
                        test.Button, test.Button, Qt::NoModifier);
      QApplication::sendEvent(widget, &press);
    });
    EXPECT_EQ(result, test.Result);
  }
}

// Counts the key presses that reach a window.
class KeyCounter : public QObject {
public:
  // Returns false so that counted keys still reach their target; the filter only observes.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++this->Presses;
    return false;
  }
  int Presses = 0;
};

// Opened for real over a main window, as the implant menu opens it: the box
// has the keyboard focus, so the keys that the window system hands on reach
// its edit, the first replacing the value shown, and none reaches the main
// window; a press on the edit keeps the box open; Enter applies the value.
TEST_F(ViewOptionDialogs, TheOpenValueBoxTakesTheTypedKeysAndAPressOnItsEdit) {
  // A real, active main window is needed so the test can show that the pop-up, and not this
  // window, receives the keys the window system delivers.
  QWidget main;
  main.setGeometry(100, 100, 640, 480);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  KeyCounter mainKeys;
  main.installEventFilter(&mainKeys);
  CDialogFloat box;
  box.x = 300;
  box.y = 250;
  box.SetValue(3.5f);
  // If the box never ends, the watchdog ends it with 99 after three seconds. DoModal then returns
  // 99 instead of IDOK, so the test fails instead of hanging.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&box] { box.EndDialog(99); });
  watchdog.start(3000);
  // Fires 50 ms after start, once DoModal is running its loop, and plays the user from inside that
  // loop. A failed ASSERT only returns from this lambda, and the watchdog then ends the box.
  QTimer user;
  user.setSingleShot(true);
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_EQ(popup, box.GetSafeHwnd());
    auto* edit = qobject_cast<QLineEdit*>(box.FindControl(1137));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The window system gives the pop-up's window the keys.
    QWindow* keys = popup->windowHandle();
    // Keys are sent to the window that has the system focus, so the test waits until the pop-up's
    // window is that window.
    ASSERT_TRUE(QTest::qWaitFor([keys] { return QGuiApplication::focusWindow() == keys; }));
    // A single key leaves the edit reading "4", not "3.504", which shows that the first key
    // replaces the value shown.
    QTest::keyClick(keys, '4');
    EXPECT_EQ(edit->text(), "4");
    // The position is in the pop-up window's coordinates, taken from the edit's geometry; an edit
    // at the top level of the box is assumed.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, edit->geometry().center());
    EXPECT_FALSE(box.IsEnded()) << "a press on the edit ended the box";
    QTest::keyClick(keys, Qt::Key_Return);
  });
  user.start(50);
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_EQ(box.GetValue(), 4.0f);
  // Zero proves that the keys went to the box only and none leaked to the main window.
  EXPECT_EQ(mainKeys.Presses, 0);
}

TEST_F(ViewOptionDialogs, EscapeCancelsTheValueBox) {
  CDialogFloat box;
  EXPECT_EQ(QlmOpenDialog::Run(box, [&] { QTest::keyClick(box.GetSafeHwnd(), Qt::Key_Escape); }), IDCANCEL);
}

// --- windows ---

TEST_F(ViewOptionDialogs, TheWindowDialogExchangesItsChecksInTheirFieldsAndOkKeepsThem) {
  CDialogWndAdv dialog;
  // These three fields show as checked boxes 1103, 1092 and 1101. Box 1110 is unchecked because
  // its field is left at its initial value.
  dialog.ActiveAxial = 1;
  dialog.CrossTitle = 1;
  dialog.PanoramicBorders = 1;
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    EXPECT_TRUE(Checked(dialog, 1103));
    EXPECT_TRUE(Checked(dialog, 1092));
    EXPECT_TRUE(Checked(dialog, 1101));
    EXPECT_FALSE(Checked(dialog, 1110));
    Press(dialog, 1103);  // axial off
    Press(dialog, 1110);  // 3D borders on
    Press(dialog, 1117);  // panoramic rulers on
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Only the toggled checks change; CrossTitle keeps its 1, and Title3D, never touched, stays 0.
  EXPECT_EQ(dialog.ActiveAxial, 0);
  EXPECT_EQ(dialog.Borders3D, 1);
  EXPECT_EQ(dialog.PanoramicRulers, 1);
  EXPECT_EQ(dialog.CrossTitle, 1);
  EXPECT_EQ(dialog.Title3D, 0);
}

TEST_F(ViewOptionDialogs, TheWindowDefaultsTurnEveryCheckOnAndLeaveThe3DSwatchAsItWas) {
  CDialogWndAdv dialog;
  // A grey of 200 on every component shows whether the defaults button repaints the swatch.
  for (float& component : dialog.Color3D) component = 200.0f;
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    // After the defaults button every listed check is on, yet the swatch still shows the old grey.
    // After OK, however, Color3D[1] holds 84.15, so the button changes the field without
    // repainting the swatch.
    Press(dialog, 1128);
    for (UINT id : {1103u, 1107u, 1108u, 1109u, 1111u, 1112u, 1104u, 1113u, 1114u, 1092u, 1118u, 1105u, 1119u, 1120u,
                    1115u, 1116u, 1106u, 1117u, 1101u, 1102u, 1110u}) {
      EXPECT_TRUE(Checked(dialog, id)) << id;
    }
    EXPECT_EQ(SwatchColour(dialog.Swatch3D), QColor(200, 200, 200));
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.PanoramicTitle, 1);
  EXPECT_EQ(dialog.Borders3D, 1);
  EXPECT_FLOAT_EQ(dialog.Color3D[1], 84.15f);
}

TEST_F(ViewOptionDialogs, OnlyThe3DSwatchChoosesAColourAndCancelLeavesIt) {
  CDialogWndAdv dialog;
  dialog.Color3D[0] = 84.15f;
  dialog.Color3D[1] = 10.9f;
  dialog.Color3D[2] = 255.0f;
  // The first colour prompt is answered with a cancel and the second with 12, 34, 56.
  Prompter.QueueColor(std::nullopt);
  Prompter.QueueColor(QlmRgb{12, 34, 56});
  QlmOpenDialog::Run(dialog, [&] {
    // Controls 1121 to 1123 are disabled, so the press on 1121 offers no colour: exactly two
    // prompts are recorded, both from 1124.
    EXPECT_FALSE(Item(dialog, 1121)->isEnabled());
    EXPECT_FALSE(Item(dialog, 1122)->isEnabled());
    EXPECT_FALSE(Item(dialog, 1123)->isEnabled());
    Press(dialog, 1121);
    Press(dialog, 1124);
    // The cancelled first prompt leaves the field as it was.
    EXPECT_FLOAT_EQ(dialog.Color3D[1], 10.9f);
    Press(dialog, 1124);
    EXPECT_EQ(SwatchColour(dialog.Swatch3D), QColor(12, 34, 56));
  });
  ASSERT_EQ(Prompter.ColorsOffered.size(), 2u);
  // Components are truncated, not rounded, when offered: 84.15 becomes 84 and 10.9 becomes 10. The
  // second offer is the same because the cancel changed nothing.
  EXPECT_EQ(Prompter.ColorsOffered[0], (QlmRgb{84, 10, 255}));
  EXPECT_EQ(Prompter.ColorsOffered[1], (QlmRgb{84, 10, 255}));
  // The chosen colour is stored on the 0 to 255 scale as given: 12 and 56, not fractions.
  EXPECT_FLOAT_EQ(dialog.Color3D[0], 12.0f);
  EXPECT_FLOAT_EQ(dialog.Color3D[2], 56.0f);
  // The 2D views' colours are black, as their backgrounds are.
  EXPECT_FLOAT_EQ(dialog.AxialColor[0] + dialog.CrossColor[1] + dialog.PanoramicColor[2], 0.0f);
}

// --- indicators ---

constexpr UINT StepEdit = 1083;
// Checks that the Backgrounds switch enables and disables together.
constexpr UINT BackgroundChecks[] = {1087, 1088, 1089, 1090, 1091, 1092, 1101};

// Returns true only if every check in BackgroundChecks is in the wanted state, stopping at the
// first that differs.
bool BackgroundChecksEnabled(const CDialog& dialog, bool enabled) {
  for (UINT id : BackgroundChecks) {
    if (Item(dialog, id)->isEnabled() != enabled) return false;
  }
  return true;
}

TEST_F(ViewOptionDialogs, TheIndicatorDefaultsAreTheTableOfTheSettings) {
  CDialogIndicators dialog;
  dialog.SetDefaults();
  // The values are in the same order as the fields listed in actual. Both arrays hold 21 entries,
  // which std::equal relies on because it reads only the first range's length.
  const int expected[] = {0, 0, 5, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1};
  const int actual[] = {dialog.ShowNumbers,
                        dialog.AllSections,
                        dialog.Step,
                        dialog.Axial3D,
                        dialog.Cross3D,
                        dialog.Pan3D,
                        dialog.CrossAxial,
                        dialog.PanAxial,
                        dialog.AxialCross,
                        dialog.PanCross,
                        dialog.AxialPan,
                        dialog.CrossPan,
                        dialog.CoordinatesBackground,
                        dialog.NumbersBackground,
                        dialog.OrientationBackground,
                        dialog.RulerNumbersBackground,
                        dialog.TitleBackground,
                        dialog.Profile,
                        dialog.Backgrounds,
                        dialog.RulerMeasuresBackground,
                        dialog.ImplantLabelsBackground};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(actual)));
  // Before SetDefaults, Profile is -1 and Step is 0, which lets the tests tell defaults from a
  // freshly constructed dialog.
  CDialogIndicators fresh;
  EXPECT_EQ(fresh.Profile, -1);
  EXPECT_EQ(fresh.Step, 0);
}

TEST_F(ViewOptionDialogs, TheSwitchesEnableTheStepAndTheBackgroundsWithoutChangingThem) {
  CDialogIndicators dialog;
  dialog.SetDefaults();
  // AllSections enables the step edit. Backgrounds is 0 after SetDefaults, so the background
  // checks start disabled.
  dialog.AllSections = 1;
  dialog.Step = 7;
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    EXPECT_TRUE(Item(dialog, StepEdit)->isEnabled());
    EXPECT_TRUE(BackgroundChecksEnabled(dialog, false));
    Press(dialog, 1078);  // all sections off
    EXPECT_FALSE(Item(dialog, StepEdit)->isEnabled());
    // Disabling the step edit keeps its text, and after OK Step is still 7, so a disabled edit is
    // still exchanged.
    EXPECT_EQ(Text(dialog, StepEdit), "7");
    Press(dialog, 1130);  // backgrounds on
    EXPECT_TRUE(BackgroundChecksEnabled(dialog, true));
    // RulerNumbersBackground defaults to 0, so this press turns it to 1.
    Press(dialog, 1091);
    Press(dialog, 1125);  // strong profile
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.AllSections, 0);
  EXPECT_EQ(dialog.Step, 7);
  EXPECT_EQ(dialog.Backgrounds, 1);
  EXPECT_EQ(dialog.RulerNumbersBackground, 1);
  EXPECT_EQ(dialog.Profile, 1);
}

TEST_F(ViewOptionDialogs, TheIndicatorDefaultsButtonResetsTheStepAndDisablesWhatItsSwitchesTurnOff) {
  CDialogIndicators dialog;
  // No SetDefaults call here, so the defaults button itself must set Step to 5 and turn off the
  // switches set on here.
  dialog.AllSections = 1;
  dialog.Backgrounds = 1;
  dialog.Step = 20;
  dialog.Profile = 1;
  QlmOpenDialog::Run(dialog, [&] {
    EXPECT_TRUE(BackgroundChecksEnabled(dialog, true));
    Press(dialog, 1128);
    EXPECT_EQ(Text(dialog, StepEdit), "5");
    EXPECT_FALSE(Checked(dialog, 1078));
    EXPECT_FALSE(Item(dialog, StepEdit)->isEnabled());
    EXPECT_TRUE(BackgroundChecksEnabled(dialog, false));
    // Profile 1 had checked 1125; after the defaults, 1126 is checked instead.
    EXPECT_TRUE(Checked(dialog, 1126));
    EXPECT_FALSE(Checked(dialog, 1125));
  });
}

TEST_F(ViewOptionDialogs, AStepOutside1To50KeepsTheIndicatorDialogOpenWithTheRangeMessage) {
  struct Case {
    const char* Typed;
    INT_PTR Result;
    const char* Message;
  };
  // Steps below 1, above 50 or negative get the range message, while non-numeric text gets a
  // different message. In each case OK is refused and the dialog stays open. The bounds 1 and 50
  // are accepted silently.
  const Case cases[] = {{"0", QlmOpenDialog::StillOpen, "Digite um número inteiro entre 1 e 50."},
                        {"51", QlmOpenDialog::StillOpen, "Digite um número inteiro entre 1 e 50."},
                        {"-3", QlmOpenDialog::StillOpen, "Digite um número inteiro entre 1 e 50."},
                        {"x", QlmOpenDialog::StillOpen, "Digite um número inteiro."},
                        {"1", IDOK, nullptr},
                        {"50", IDOK, nullptr}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Typed);
    // A fresh prompter for each case, so Messages holds only that case's message.
    CQlmScriptedPrompter prompter;
    CDialogIndicators dialog;
    dialog.SetDefaults();
    dialog.AllSections = 1;
    const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
      // setText rather than Type, because only the value present when OK is pressed matters here.
      qobject_cast<QLineEdit*>(Item(dialog, StepEdit))->setText(test.Typed);
      Press(dialog, IDOK);
    });
    EXPECT_EQ(result, test.Result);
    if (test.Message) {
      ASSERT_EQ(prompter.Messages.size(), 1u);
      EXPECT_EQ(prompter.Messages[0].Text, CString(test.Message));
    } else {
      EXPECT_TRUE(prompter.Messages.empty());
      // An accepted step is stored as the number typed, for example "50" gives 50.
      EXPECT_EQ(dialog.Step, std::stoi(test.Typed));
    }
  }
}

// --- reformat ---

TEST_F(ViewOptionDialogs, TheReformatDialogExchangesItsValuesWithoutRangeChecks) {
  CDialogReformat dialog;
  // Constructor defaults: ThickImage 1, Thickness 22 and Reconstruction 2.
  EXPECT_EQ(dialog.ThickImage, 1);
  EXPECT_FLOAT_EQ(dialog.Thickness, 22.0f);
  EXPECT_EQ(dialog.Reconstruction, 2);
  dialog.Curves = 11;
  dialog.CurveSpacing = 0.957f;
  dialog.SectionWidth = 40.0f;
  dialog.SectionSpacing = 2.5f;
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    // Integers are shown without decimals ("11", "22"), and 0.957 keeps its three decimals.
    EXPECT_EQ(Text(dialog, 1004), "11");
    EXPECT_EQ(Text(dialog, 1006), "0.957");
    EXPECT_EQ(Text(dialog, 1205), "22");
    EXPECT_TRUE(Checked(dialog, 1204));
    // Curves 60 and width 0 are taken as they are: the dialog does not check ranges.
    Type(dialog, 1004, "60");
    Type(dialog, 1013, "0");
    Type(dialog, 1014, "0.05");
    // These presses move ThickImage from 1 to 0 and Reconstruction from 2 to 1.
    Press(dialog, 1203);
    Press(dialog, 1052);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.Curves, 60);
  EXPECT_FLOAT_EQ(dialog.SectionWidth, 0.0f);
  EXPECT_FLOAT_EQ(dialog.SectionSpacing, 0.05f);
  EXPECT_EQ(dialog.ThickImage, 0);
  EXPECT_EQ(dialog.Reconstruction, 1);
}

TEST_F(ViewOptionDialogs, CancelLeavesTheReformatFieldsAsTheCallerSetThem) {
  CDialogReformat dialog;
  dialog.Curves = 9;
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    Type(dialog, 1004, "30");
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  // The typed 30 is discarded, so fields are written back only on OK.
  EXPECT_EQ(dialog.Curves, 9);
}

// --- implants ---

TEST_F(ViewOptionDialogs, TheImplantDialogPaintsItsColoursAndChoosesThemOnA0To255Scale) {
  CDialogImplantAdv dialog;
  // Constructor defaults: Fill -1, Description -1 and FontSize 1.
  EXPECT_EQ(dialog.Fill, -1);
  EXPECT_EQ(dialog.Description, -1);
  EXPECT_EQ(dialog.FontSize, 1);
  // Colours are held as fractions from 0 to 1. Swatches and prompts use 0 to 255, truncated: 0.5
  // becomes 127, not 128.
  const float implant[3] = {1.0f, 0.5f, 0.0f};
  const float connector[3] = {0.0f, 0.0f, 1.0f};
  std::copy(std::begin(implant), std::end(implant), dialog.ImplantColor);
  std::copy(std::begin(connector), std::end(connector), dialog.ConnectorColor);
  Prompter.QueueColor(QlmRgb{51, 102, 255});
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    EXPECT_EQ(SwatchColour(dialog.SwatchImplant), QColor(255, 127, 0));
    EXPECT_EQ(SwatchColour(dialog.SwatchConnector), QColor(0, 0, 255));
    EXPECT_TRUE(Checked(dialog, 1019));
    EXPECT_FALSE(Checked(dialog, 1051) || Checked(dialog, 1052) || Checked(dialog, 1055) || Checked(dialog, 1056));
    Press(dialog, 1010);
    EXPECT_EQ(SwatchColour(dialog.SwatchImplant), QColor(51, 102, 255));
    // The queue is empty by now, so this prompt is cancelled and ConnectorColor stays 0, 0, 1. It
    // is still recorded as the second offer.
    Press(dialog, 1011);  // cancelled: nothing queued
    Press(dialog, 1052);
    Press(dialog, 1056);
    Press(dialog, 1141);
    Press(dialog, 1020);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(Prompter.ColorsOffered.size(), 2u);
  EXPECT_EQ(Prompter.ColorsOffered[0], (QlmRgb{255, 127, 0}));
  EXPECT_EQ(Prompter.ColorsOffered[1], (QlmRgb{0, 0, 255}));
  // The chosen 51, 102, 255 are divided by 255, giving 0.2, 0.4 and 1.0.
  EXPECT_FLOAT_EQ(dialog.ImplantColor[0], 0.2f);
  EXPECT_FLOAT_EQ(dialog.ImplantColor[1], 0.4f);
  EXPECT_FLOAT_EQ(dialog.ImplantColor[2], 1.0f);
  EXPECT_FLOAT_EQ(dialog.ConnectorColor[2], 1.0f);
  EXPECT_EQ(dialog.Fill, 1);
  EXPECT_EQ(dialog.Description, 1);
  EXPECT_EQ(dialog.ShowAxis, 1);
  EXPECT_EQ(dialog.ShowDescription, 0);
  EXPECT_EQ(dialog.FontSize, 2);
}

}  // namespace
