// Dialogs laid out from templates: control geometry in the dialog's font,
// control kinds, commands, subclassing and the data exchange. Every check
// runs inside the modal hook, while the dialog's widgets exist.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "QlmGuiTestApp.h"
#include "QlmOpenDialog.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CEdit.h"

// Readable failures.
void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.Str() << '"'; }

namespace {

// Ids of the template's controls; 1007 and 1009, the second radio of each group, are used by
// number.
constexpr UINT Picture = 1001;
constexpr UINT ReadOnlyEdit = 1002;
constexpr UINT DigitsEdit = 1003;
constexpr UINT PlainEdit = 1004;
constexpr UINT Background = 1005;
constexpr UINT Mean = 1006;
constexpr UINT Outline = 1008;
constexpr UINT Defaults = 1010;
constexpr UINT Disabled = 1011;
constexpr UINT LettersEdit = 1012;

const QlmDialogTemplate& TestTemplate() {
  // Built once and shared by every TemplateDialog. Sizes and item rectangles are in dialog units
  // as {x, y, width, height}. WS_GROUP starts a radio group, so Mean and 1007 form one group and
  // Outline and 1009 another. The "&&" in the label shows as a single "&".
  static const QlmDialogTemplate dialog{219,
                                        "Opções",
                                        200,
                                        124,
                                        {QlmDialogItem::Static(Picture, {7, 7, 101, 61}, SS_SUNKEN | SS_NOTIFY),
                                         QlmDialogItem::Label("Números && Formato", {113, 7, 80, 8}),
                                         QlmDialogItem::Edit(ReadOnlyEdit, {113, 19, 40, 14}, ES_READONLY),
                                         QlmDialogItem::Edit(DigitsEdit, {113, 35, 40, 14}, ES_NUMBER),
                                         QlmDialogItem::Edit(PlainEdit, {113, 51, 40, 12}).Without(WS_BORDER),
                                         QlmDialogItem::Edit(LettersEdit, {113, 65, 40, 12}),
                                         QlmDialogItem::CheckBox(Background, "Fundo", {7, 72, 50, 10}),
                                         QlmDialogItem::RadioButton(Mean, "Média", {7, 84, 40, 10}, WS_GROUP),
                                         QlmDialogItem::RadioButton(1007, "MIP", {50, 84, 40, 10}),
                                         QlmDialogItem::RadioButton(Outline, "Contorno", {7, 96, 40, 10}, WS_GROUP),
                                         QlmDialogItem::RadioButton(1009, "Preencher", {50, 96, 40, 10}),
                                         QlmDialogItem::Button(Defaults, "Padrão", {7, 108, 40, 14}),
                                         QlmDialogItem::Button(Disabled, "Nada", {50, 108, 40, 14}, WS_DISABLED),
                                         QlmDialogItem::DefaultButton(IDOK, "Fechar", {143, 90, 50, 14}),
                                         QlmDialogItem::Button(IDCANCEL, "Cancelar", {143, 106, 50, 14})}};
  return dialog;
}

// Records what reaches it, in client coordinates.
class RecordingControl : public CWnd {
public:
  // The order of events; the subclassing test expects "subclassed", then the click, then
  // "destroyed".
  std::vector<std::string> Seen;

protected:
  void PreSubclassWindow() override { this->Seen.push_back("subclassed"); }
  void OnDestroy() override { this->Seen.push_back("destroyed"); }
  // The point is relative to the control, so a press at (12, 9) on it records "left 12,9".
  void OnLButtonDown(UINT, CPoint point) override {
    this->Seen.push_back("left " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
};

// Takes letters only.
class LetterEdit : public CEdit {
protected:
  void OnChar(UINT character, UINT repeat, UINT flags) override {
    // Anything that is not a letter is dropped before CEdit sees it; backspace is let through so
    // that text can still be erased.
    if (QChar(character).isLetter() || character == VK_BACK) CEdit::OnChar(character, repeat, flags);
  }
};

class TemplateDialog : public CDialog {
public:
  TemplateDialog() : CDialog(TestTemplate()) {}

  RecordingControl Control;
  LetterEdit Letters;
  CEdit ReadOnly;
  // Starting values that DoDataExchange puts into the controls. MeanChoice 1 checks the group's
  // second radio (1007), and OutlineChoice -1 checks none of its group.
  CString ReadOnlyText = "12.5";
  int Digits = 42;
  float Plain = 2.5f;
  int BackgroundOn = 1;
  int MeanChoice = 1;
  int OutlineChoice = -1;
  std::vector<UINT> Commands;
  // Runs inside the modal hook with the dialog's widgets made.
  std::function<void(TemplateDialog&)> WhileOpen;

  // Gives the dialog's result, or QlmOpenDialog::StillOpen when the hook returns without ending
  // the dialog.
  INT_PTR Run() {
    return QlmOpenDialog::Run(*this, [this] {
      if (this->WhileOpen) this->WhileOpen(*this);
    });
  }
  template <class Widget = QWidget>
  Widget* Item(UINT id) const {
    // Gives null for an unknown id or when the widget is not a Widget, since qobject_cast fails on
    // a type mismatch.
    return qobject_cast<Widget*>(this->FindControl(id));
  }
  void Press(UINT id) const { QTest::mouseClick(this->Item(id), Qt::LeftButton); }
  // The key goes to the dialog's own widget, so Return and Escape reach its default and cancel
  // handling.
  void Key(Qt::Key key) const { QTest::keyClick(this->GetSafeHwnd(), key); }

protected:
  BOOL OnInitDialog() override {
    // A mapped command records its id in Commands. Picture is a static with SS_NOTIFY, so its
    // clicks arrive as commands.
    this->MapCommand(Picture, [this] { this->Commands.push_back(Picture); });
    this->MapCommand(Defaults, [this] { this->Commands.push_back(Defaults); });
    return CDialog::OnInitDialog();
  }
  // A field that fails ends the exchange there, so order matters: Background comes after
  // DigitsEdit and PlainEdit and keeps its value when either fails. DDX_Control makes the member
  // the control's window. DDX_Radio is given a group's first button and exchanges the index of the
  // checked one, or -1.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, Picture, this->Control);
    DDX_Control(exchange, LettersEdit, this->Letters);
    DDX_Control(exchange, ReadOnlyEdit, this->ReadOnly);
    DDX_Text(exchange, ReadOnlyEdit, this->ReadOnlyText);
    DDX_Text(exchange, DigitsEdit, this->Digits);
    DDX_Text(exchange, PlainEdit, this->Plain);
    DDX_Check(exchange, Background, this->BackgroundOn);
    DDX_Radio(exchange, Mean, this->MeanChoice);
    DDX_Radio(exchange, Outline, this->OutlineChoice);
  }
};

// Rounds to nearest, halves away from zero; for example 143 * 6 / 4 = 214.5 gives 215.
int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

class DialogTemplate : public ::testing::Test {
protected:
  // Makes sure the test application exists before any dialog runs.
  void SetUp() override { QlmGuiTestApp::Instance(); }
  // While it exists, the messages the dialog shows land in its Messages, which the OK test expects
  // to stay empty.
  CQlmScriptedPrompter Prompter;
  TemplateDialog Dialog;
};

TEST_F(DialogTemplate, ControlsLieAtTheirDialogUnitsInTheDialogFont) {
  Dialog.WhileOpen = [](TemplateDialog& open) {
    QWidget* dialog = open.GetSafeHwnd();
    EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
    EXPECT_EQ(dialog->font().pointSize(), 8);
    EXPECT_EQ(dialog->windowTitle(), "Opções");
    // Base units: the average width of the 52 letters and the line height.
    const QFontMetrics metrics(dialog->font());
    // The advance of the 52 letters divided by 26 is twice the average width; adding 1 and halving
    // rounds it. For example, an advance of 312 gives 12, then (12 + 1) / 2 = 6.
    const int width = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    const int height = metrics.height();
    ASSERT_GT(width, 0);
    auto pixels = [&](int x, int y, int cx, int cy) {
      // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of
      // the line height. With width 6 and height 16, x 143 becomes 215 and y 90 becomes 180.
      return QRect(MulDiv(x, width, 4), MulDiv(y, height, 8), MulDiv(cx, width, 4), MulDiv(cy, height, 8));
    };
    EXPECT_EQ(dialog->size(), pixels(0, 0, 200, 124).size());
    EXPECT_EQ(open.Item(Picture)->geometry(), pixels(7, 7, 101, 61));
    EXPECT_EQ(open.Item(IDOK)->geometry(), pixels(143, 90, 50, 14));
    CRect mapped(143, 90, 193, 104);
    // MapDialogRect takes left, top, right, bottom, so 193 and 104 are 143 + 50 and 90 + 14.
    open.MapDialogRect(&mapped);
    EXPECT_EQ(QRect(mapped.left, mapped.top, mapped.Width(), mapped.Height()), pixels(143, 90, 50, 14));
  };
  Dialog.Run();
}

TEST_F(DialogTemplate, ControlsFollowTheirStyles) {
  Dialog.WhileOpen = [](TemplateDialog& open) {
    EXPECT_TRUE(open.Item<QLineEdit>(ReadOnlyEdit)->isReadOnly());
    EXPECT_TRUE(open.Item<QLineEdit>(ReadOnlyEdit)->hasFrame());
    EXPECT_FALSE(open.Item<QLineEdit>(PlainEdit)->hasFrame());
    auto* digits = open.Item<QLineEdit>(DigitsEdit);
    digits->clear();
    // An ES_NUMBER edit lets only digits through, dropping the minus and the comma as well.
    QTest::keyClicks(digits, "1a2,-3");
    EXPECT_EQ(digits->text(), "123");
    EXPECT_TRUE(open.Item<QPushButton>(IDOK)->isDefault());
    EXPECT_FALSE(open.Item<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_FALSE(open.Item(Disabled)->isEnabled());
    const auto labels = open.GetSafeHwnd()->findChildren<QLabel*>();
    // The template's "&&" shows as one ampersand.
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](QLabel* label) { return label->text() == "Números & Formato"; }));
  };
  Dialog.Run();
}

TEST_F(DialogTemplate, ClicksReachTheCommandMapAndTheCloseButtonsEndTheDialog) {
  struct Case {
    const char* Name;
    std::function<void(TemplateDialog&)> Act;
    INT_PTR Result;
    std::vector<UINT> Commands;
  };
  // A disabled static gets no click, so it sends no command. OK and Cancel end the dialog with
  // their own ids. Enter acts as the default button, and Escape and the close box act as Cancel.
  const Case cases[] = {
      {"notifying static", [](TemplateDialog& open) { open.Press(Picture); }, QlmOpenDialog::StillOpen, {Picture}},
      {"disabled notifying static",
       [](TemplateDialog& open) {
         open.GetDlgItem(Picture)->EnableWindow(FALSE);
         open.Press(Picture);
       },
       QlmOpenDialog::StillOpen,
       {}},
      {"mapped button", [](TemplateDialog& open) { open.Press(Defaults); }, QlmOpenDialog::StillOpen, {Defaults}},
      {"default button", [](TemplateDialog& open) { open.Press(IDOK); }, IDOK, {}},
      {"cancel button", [](TemplateDialog& open) { open.Press(IDCANCEL); }, IDCANCEL, {}},
      {"Enter", [](TemplateDialog& open) { open.Key(Qt::Key_Return); }, IDOK, {}},
      {"Escape", [](TemplateDialog& open) { open.Key(Qt::Key_Escape); }, IDCANCEL, {}},
      {"close box", [](TemplateDialog& open) { open.GetSafeHwnd()->close(); }, IDCANCEL, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    // A new dialog for each case, since some cases end it and others leave it open.
    TemplateDialog dialog;
    dialog.WhileOpen = test.Act;
    EXPECT_EQ(dialog.Run(), test.Result);
    EXPECT_EQ(dialog.Commands, test.Commands);
  }
}

TEST_F(DialogTemplate, ASubclassedControlGetsItsEventsWhileTheDialogLives) {
  Dialog.WhileOpen = [](TemplateDialog& open) {
    // Through DDX_Control, GetDlgItem gives back the member itself.
    EXPECT_EQ(open.GetDlgItem(Picture), &open.Control);
    EXPECT_EQ(open.Control.GetSafeHwnd(), open.Item(Picture));
    EXPECT_EQ(open.Control.GetDlgCtrlID(), Picture);
    EXPECT_EQ(open.Control.GetParent(), &open);
    QTest::mousePress(open.Item(Picture), Qt::LeftButton, {}, QPoint(12, 9));
    QTest::mouseRelease(open.Item(Picture), Qt::LeftButton, {}, QPoint(12, 9));
    // Other controls get a window of the dialog's.
    CWnd* edit = open.GetDlgItem(DigitsEdit);
    // A control nobody subclassed still gets a window, and changes made through it reach the
    // widget; an id the template lacks gives null.
    ASSERT_NE(edit, nullptr);
    edit->EnableWindow(FALSE);
    EXPECT_FALSE(open.Item(DigitsEdit)->isEnabled());
    EXPECT_EQ(open.GetDlgItem(4711), nullptr);
  };
  Dialog.Run();
  // Closing the dialog detaches the member, and the next Run subclasses the newly made widget.
  EXPECT_EQ(Dialog.Control.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Dialog.Control.Seen, (std::vector<std::string>{"subclassed", "left 12,9", "destroyed"}));
  // The next run subclasses the new control.
  Dialog.WhileOpen = [](TemplateDialog& open) { EXPECT_EQ(open.Control.GetSafeHwnd(), open.Item(Picture)); };
  Dialog.Run();
}

// Typing reaches an edit window's OnChar once; an edit nobody subclassed types by itself.
TEST_F(DialogTemplate, EditWindowsOverTemplateEditsFilterWhatIsTyped) {
  Dialog.WhileOpen = [](TemplateDialog& open) {
    // If typing reached OnChar twice, each letter would appear twice.
    QTest::keyClicks(open.Item(LettersEdit), "a1b;c");
    EXPECT_EQ(open.Letters.GetWindowText(), "abc");
    // The read-only edit ignores typing, but SetWindowText still changes it.
    QTest::keyClicks(open.Item(ReadOnlyEdit), "7");
    EXPECT_EQ(open.ReadOnly.GetWindowText(), "12.5");
    open.ReadOnly.SetWindowText("8.25");
    EXPECT_EQ(open.GetDlgItemText(ReadOnlyEdit), "8.25");
    // PlainEdit has no ES_NUMBER, so it takes any text; only the exchange on OK judges it.
    open.Item<QLineEdit>(PlainEdit)->clear();
    QTest::keyClicks(open.Item(PlainEdit), "x1");
    EXPECT_EQ(open.GetDlgItemText(PlainEdit), "x1");
  };
  Dialog.Run();
}

TEST_F(DialogTemplate, TheDataExchangeFillsTheControlsAndReadsThemBackOnOK) {
  Dialog.WhileOpen = [](TemplateDialog& open) {
    // The exchange writes the float 2.5 with a point.
    EXPECT_EQ(open.GetDlgItemText(ReadOnlyEdit), "12.5");
    EXPECT_EQ(open.GetDlgItemText(DigitsEdit), "42");
    EXPECT_EQ(open.GetDlgItemText(PlainEdit), "2.5");
    EXPECT_EQ(open.IsDlgButtonChecked(Background), BST_CHECKED);
    EXPECT_EQ(open.IsDlgButtonChecked(Mean), BST_UNCHECKED);
    EXPECT_EQ(open.IsDlgButtonChecked(1007), BST_CHECKED);
    EXPECT_EQ(open.IsDlgButtonChecked(Outline), BST_UNCHECKED);
    EXPECT_EQ(open.IsDlgButtonChecked(1009), BST_UNCHECKED);

    open.SetDlgItemText(DigitsEdit, "7");
    // The float field takes a comma too: "0,125" reads back as 0.125.
    open.SetDlgItemText(PlainEdit, "0,125");
    open.Press(Background);
    // A click in one radio group leaves the other group alone.
    open.Press(Mean);
    // Clicking Mean moves its group to index 0, and 1009 moves the other group to index 1, each
    // without touching the other group.
    open.Press(1009);
    EXPECT_EQ(open.IsDlgButtonChecked(1007), BST_UNCHECKED);
    EXPECT_EQ(open.IsDlgButtonChecked(Mean), BST_CHECKED);
    open.Press(IDOK);
  };
  EXPECT_EQ(Dialog.Run(), IDOK);
  EXPECT_EQ(Dialog.Digits, 7);
  EXPECT_FLOAT_EQ(Dialog.Plain, 0.125f);
  EXPECT_EQ(Dialog.BackgroundOn, 0);
  EXPECT_EQ(Dialog.MeanChoice, 0);
  EXPECT_EQ(Dialog.OutlineChoice, 1);
  // The read-only field comes back unchanged.
  EXPECT_EQ(Dialog.ReadOnlyText, "12.5");
  EXPECT_TRUE(Prompter.Messages.empty());
}

TEST_F(DialogTemplate, ATextThatIsNoNumberKeepsTheDialogOpenAndChangesNoLaterField) {
  struct Case {
    UINT Edit;
    const char* Text;
    const char* Message;
  };
  // The empty text fails the int field, and 1e39 is past a float's range, so it is refused just
  // like "abc".
  const Case cases[] = {{DigitsEdit, "", "Digite um número inteiro."},
                        {PlainEdit, "1e39", "Digite um número."},
                        {PlainEdit, "abc", "Digite um número."}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Text);
    CQlmScriptedPrompter prompter;
    TemplateDialog dialog;
    dialog.WhileOpen = [&test](TemplateDialog& open) {
      open.GetSafeHwnd()->show();
      open.SetDlgItemText(test.Edit, test.Text);
      // Background is toggled before OK, but its exchange comes after the failing field, so
      // BackgroundOn stays 1.
      open.Press(Background);
      open.Press(IDOK);
      EXPECT_FALSE(open.IsEnded());
      // The field that failed gets the focus, so the user can correct it.
      EXPECT_EQ(open.GetSafeHwnd()->focusWidget(), open.Item(test.Edit));
    };
    EXPECT_EQ(dialog.Run(), QlmOpenDialog::StillOpen);
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Text, test.Message);
    EXPECT_EQ(dialog.BackgroundOn, 1);
  }
}

}  // namespace
