/*
 * Sends QTest key events to widgets: one click per character, a clear before retyping, and an
 * Enter queued until a modal dialog's own loop runs.
 */
#include "QlmTypeKeys.h"

#include <QApplication>
#include <QTest>

void QlmTypeKeys(QWidget* widget, const QString& text) {
  for (const QChar letter : text) {
    if (letter.unicode() < 0x80) {
      QTest::keyClick(widget, letter.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
  }
}

void QlmRetypeKeys(QWidget* field, const QString& text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QlmTypeKeys(field, text);
}

void QlmPressEnterOnTheNextModal() {
  // Queued, the call runs only once the next modal's event loop turns, so activeModalWidget finds
  // it; with none shown, nothing is pressed.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        QTest::qWaitForWindowActive(shown);
        QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Return);
      },
      Qt::QueuedConnection);
}
