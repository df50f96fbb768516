/*
 * Implements the prompter with Qt's standard dialogs. Message builds a QMessageBox from the button
 * set's choices, remembers which button stands for which answer, and maps the clicked button back
 * to its QlmAnswer. The file choosers convert the program's pipe-separated filter with ToQtFilter
 * and the starting path to native form. Every dialog is parented to Parent, or to the active
 * window when there is none.
 */
#include "platform/gui/CQlmQtPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "platform/QlmPath.h"
#include "platform/gui/QlmQtText.h"

namespace {

// Any other icon value shows no icon.
QMessageBox::Icon IconOf(QlmIcon icon) {
  switch (icon) {
    case QlmIcon::Information:
      return QMessageBox::Information;
    case QlmIcon::Warning:
      return QMessageBox::Warning;
    case QlmIcon::Error:
      return QMessageBox::Critical;
    case QlmIcon::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::NoIcon;
  }
}

struct Choice {
  QlmAnswer Answer;
  const char* Text;
  QMessageBox::ButtonRole Role;
};

// Order matters to Message: the first choice becomes the default button, and the last becomes the
// escape button (and also the default for YesNoDefaultNo). Any other button set gets a single OK.
std::vector<Choice> ChoicesOf(QlmButtons buttons) {
  const Choice ok{QlmAnswer::Ok, "OK", QMessageBox::AcceptRole};
  const Choice cancel{QlmAnswer::Cancel, "Cancelar", QMessageBox::RejectRole};
  const Choice yes{QlmAnswer::Yes, "Sim", QMessageBox::YesRole};
  const Choice no{QlmAnswer::No, "Não", QMessageBox::NoRole};
  switch (buttons) {
    case QlmButtons::OkCancel:
      return {ok, cancel};
    case QlmButtons::YesNo:
    case QlmButtons::YesNoDefaultNo:
      return {yes, no};
    case QlmButtons::YesNoCancel:
      return {yes, no, cancel};
    default:
      return {ok};
  }
}

QWidget* ParentOr(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

}  // namespace

QlmAnswer CQlmQtPrompter::Message(const CString& text, const CString& caption, QlmButtons buttons, QlmIcon icon) {
  QMessageBox box(IconOf(icon), QlmQtText::ToQt(caption), QlmQtText::ToQt(text), QMessageBox::NoButton,
                  ParentOr(this->Parent));
  std::vector<std::pair<QAbstractButton*, QlmAnswer>> answers;
  for (const Choice& choice : ChoicesOf(buttons)) {
    answers.emplace_back(box.addButton(QString::fromUtf8(choice.Text), choice.Role), choice.Answer);
  }
  // For YesNoDefaultNo the back of the list is No, so Enter answers No; otherwise Enter picks OK
  // or Yes.
  const bool defaultNo = buttons == QlmButtons::YesNoDefaultNo;
  box.setDefaultButton(static_cast<QPushButton*>((defaultNo ? answers.back() : answers.front()).first));
  // Escape picks the last button: Cancel for OkCancel and YesNoCancel, No for YesNoDefaultNo; Ok
  // and YesNo get no escape button here.
  if (buttons != QlmButtons::Ok && buttons != QlmButtons::YesNo) box.setEscapeButton(answers.back().first);
  box.exec();
  for (const auto& [button, answer] : answers) {
    if (box.clickedButton() == button) return answer;
  }
  // Reached when the box closes without any added button being clicked.
  return SafeAnswer(buttons);
}

// Parts are read two at a time, a description then its patterns. ';' between patterns becomes a
// space, and a description without '(' gets its patterns appended, so "Texto|*.txt;*.csv||" gives
// "Texto (*.txt *.csv)".
QString CQlmQtPrompter::ToQtFilter(const CString& filter) {
  QStringList parts = QlmQtText::ToQt(filter).split('|');
  QStringList filters;
  for (int index = 0; index + 1 < parts.size(); index += 2) {
    // The empty part of the closing "||" ends the list.
    if (parts[index].isEmpty()) break;
    QString patterns = parts[index + 1];
    patterns.replace(';', ' ');
    filters << (parts[index].contains('(') ? parts[index] : parts[index] + " (" + patterns + ")");
  }
  // A filter with no pair, such as "*.txt" alone, is passed through whole rather than dropped.
  if (filters.isEmpty() && !filter.IsEmpty()) filters << QlmQtText::ToQt(filter);
  return filters.join(";;");
}

CString CQlmQtPrompter::ChooseOpenFile(const CString& caption, const CString& folder, const CString& filter) {
  QString path =
      QFileDialog::getOpenFileName(ParentOr(this->Parent), QlmQtText::ToQt(caption),
                                   QlmQtText::ToQt(CString(QlmPath::ToNative(folder.Str()))), ToQtFilter(filter));
  // An empty path when the user cancels.
  return CString(path.toStdString());
}

std::vector<CString> CQlmQtPrompter::ChooseOpenFiles(const CString& caption, const CString& folder,
                                                     const CString& filter) {
  const QStringList paths =
      QFileDialog::getOpenFileNames(ParentOr(this->Parent), QlmQtText::ToQt(caption),
                                    QlmQtText::ToQt(CString(QlmPath::ToNative(folder.Str()))), ToQtFilter(filter));
  std::vector<CString> chosen;
  for (const QString& path : paths) chosen.emplace_back(path.toStdString());
  return chosen;
}

// With ConfirmOverwrite off, the dialog returns an existing file's name without asking, leaving
// the question to the caller.
CString CQlmQtPrompter::ChooseSaveFile(const CString& caption, const CString& suggestedPath, const CString& filter) {
  QString path = QFileDialog::getSaveFileName(ParentOr(this->Parent), QlmQtText::ToQt(caption),
                                              QlmQtText::ToQt(CString(QlmPath::ToNative(suggestedPath.Str()))),
                                              ToQtFilter(filter), nullptr,
                                              this->ConfirmOverwrite ? QFileDialog::Options()
                                                                     : QFileDialog::DontConfirmOverwrite);
  return CString(path.toStdString());
}

CString CQlmQtPrompter::ChooseFolder(const CString& caption, const CString& initialFolder) {
  QString path = QFileDialog::getExistingDirectory(ParentOr(this->Parent), QlmQtText::ToQt(caption),
                                                   QlmQtText::ToQt(CString(QlmPath::ToNative(initialFolder.Str()))));
  return CString(path.toStdString());
}

std::optional<QlmRgb> CQlmQtPrompter::ChooseColor(const QlmRgb& initial) {
  const QColor chosen = QColorDialog::getColor(QColor(initial[0], initial[1], initial[2]), ParentOr(this->Parent));
  // An invalid colour means the dialog was cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return QlmRgb{chosen.red(), chosen.green(), chosen.blue()};
}
