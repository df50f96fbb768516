/*
 * Tests the Qt prompter in two ways: how it turns pipe-separated file filters into Qt's ";;" form,
 * and how its message boxes behave. The boxes must show Portuguese button texts, carry the given
 * caption, text and icon, and report the button pressed. Message blocks inside a modal box, so
 * each dialog test arms a single-shot timer before the call (BoxClicker or
 * QlmPressEnterOnTheNextModal), and the click or key arrives once the box is up. Every test calls
 * QlmGuiTestApp::Instance() first, so a QApplication exists before any widget.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "QlmGuiTestApp.h"
#include "QlmTypeKeys.h"
#include "platform/gui/CQlmQtPrompter.h"

namespace {

TEST(CQlmQtPrompter, FiltersBecomeQtFilters) {
  QlmGuiTestApp::Instance();
  // The expected strings fix the conversion. "Imagens|*.bmp;*.jpg||" becomes "Imagens (*.bmp
  // *.jpg)": the pattern goes in parentheses after the label, with ';' turned into spaces. A bare
  // pattern and the empty string pass through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Projetos (*.qlm)|*.qlm|Todos (*.*)|*.*||", "Projetos (*.qlm);;Todos (*.*)"},
      {"Imagens|*.bmp;*.jpg||", "Imagens (*.bmp *.jpg)"},
      {"*.qlm", "*.qlm"},
      {"", ""},
  };
  for (const auto& [filter, expected] : cases)
    EXPECT_EQ(CQlmQtPrompter::ToQtFilter(filter), QString(expected)) << filter;
}

// Clicks the button with `text` on the box that opens next and records the box.
struct BoxClicker {
  QStringList Buttons;
  QString Caption, Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;

  QTimer Timer;

  // Call this before the blocking Message call: the 20 ms timer fires from inside the modal box's
  // event loop. If the active modal widget is not a QMessageBox when it fires, it does nothing and
  // the box stays open.
  void ClickNext(const QString& text) {
    Timer.setSingleShot(true);
    Timer.start(20);
    QObject::connect(&Timer, &QTimer::timeout, [this, text] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      Caption = box->windowTitle();
      Text = box->text();
      Icon = box->icon();
      QAbstractButton* chosen = nullptr;
      // Every button's text is recorded, not just the text of the match, so the test can check the
      // full set shown.
      for (QAbstractButton* button : box->buttons()) {
        Buttons << button->text();
        if (button->text() == text) chosen = button;
      }
      // When no button has the wanted text, the box is rejected as Escape would, so a wrong label
      // fails the answer check instead of hanging the test.
      chosen ? chosen->click() : box->reject();
    });
  }
};

TEST(CQlmQtPrompter, MessageBoxesShowPortugueseButtonsAndReportTheChoice) {
  QlmGuiTestApp::Instance();
  struct Case {
    QlmButtons Buttons;
    const char* Click;
    QlmAnswer Answer;
    QStringList Shown;
  };
  // Each case gives the button set, the text to click, the answer Message must return, and every
  // button text that must appear.
  const Case cases[] = {
      {QlmButtons::Ok, "OK", QlmAnswer::Ok, {"OK"}},
      {QlmButtons::OkCancel, "Cancelar", QlmAnswer::Cancel, {"OK", "Cancelar"}},
      {QlmButtons::YesNo, "Sim", QlmAnswer::Yes, {"Sim", "Não"}},
      {QlmButtons::YesNoCancel, "Não", QlmAnswer::No, {"Sim", "Não", "Cancelar"}},
  };
  CQlmQtPrompter prompter;
  for (const Case& test : cases) {
    // A fresh clicker per case, because Buttons only ever grows and each ClickNext adds another
    // connection to its timer.
    BoxClicker clicker;
    clicker.ClickNext(QString::fromUtf8(test.Click));
    EXPECT_EQ(prompter.Message("Deseja salvar as alterações?", "Atenção", test.Buttons, QlmIcon::Question),
              test.Answer);
    QStringList shown = clicker.Buttons;
    // Both lists are sorted, so only which buttons appear is checked, not the order the box lays
    // them out in.
    shown.sort();
    QStringList expected = test.Shown;
    expected.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(clicker.Caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(clicker.Text, QString::fromUtf8("Deseja salvar as alterações?"));
    EXPECT_EQ(clicker.Icon, QMessageBox::Question);
  }
}

// Enter pressed on a question, on the widget that holds its focus, answers
// its default button: "Sim", or "Não" for a question whose "Sim" replaces a
// file.
TEST(CQlmQtPrompter, EnterAnswersTheQuestionsDefaultButton) {
  QlmGuiTestApp::Instance();
  const std::pair<QlmButtons, QlmAnswer> cases[] = {
      {QlmButtons::YesNo, QlmAnswer::Yes},
      {QlmButtons::YesNoDefaultNo, QlmAnswer::No},
      {QlmButtons::OkCancel, QlmAnswer::Ok},
  };
  CQlmQtPrompter prompter;
  for (const auto& [buttons, answer] : cases) {
    // The cases share one message text, so the trace names the button set by its integer value.
    SCOPED_TRACE(static_cast<int>(buttons));
    // Armed before Message for the same reason as ClickNext: the call does not return until the
    // box closes.
    QlmPressEnterOnTheNextModal();
    EXPECT_EQ(prompter.Message("O arquivo Paciente.qlm já existe. Deseja substituí-lo?", "Atenção", buttons,
                               QlmIcon::Question),
              answer);
  }
}

}  // namespace
