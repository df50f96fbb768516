#pragma once
// Typing as a user does, key by key.
#include <QString>

class QWidget;

// Each character of `text` as a key click on `widget`; Qt's key table knows
// ASCII only, so any other letter goes as a key event that carries its text,
// as an input method sends it.
void QlmTypeKeys(QWidget* widget, const QString& text);

// Ctrl+A and Delete empty the field, then `text` is typed as above.
void QlmRetypeKeys(QWidget* field, const QString& text);

// Enter pressed on the modal window (a message box, a file dialog) that the
// event loop runs next, once it is active, on the widget that holds its
// focus, as a user answers it.
void QlmPressEnterOnTheNextModal();
