#pragma once
// Drives a template dialog from inside its modal hook: types into its
// controls, ticks its boxes and presses its buttons through Qt events.
#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <vector>

#include "QlmOpenDialog.h"
#include "QlmTypeKeys.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/QlmDialogBuilder.h"

namespace QlmDialogDriver {

inline QWidget* Control(const CDialog& dialog, UINT id) { return dialog.FindControl(id); }

inline void Type(CDialog& dialog, UINT id, const char* text) { dialog.SetDlgItemText(id, text); }

// Empties control `id` and types `text` into it key by key.
inline void TypeKeys(CDialog& dialog, UINT id, const QString& text) { QlmRetypeKeys(Control(dialog, id), text); }

// Empties the multi-line control `id` and types `lines` into it, breaking
// them with Enter and Shift+Enter by turns, both of which a user may press.
inline void TypeLines(CDialog& dialog, UINT id, const std::vector<QString>& lines) {
  QWidget* field = Control(dialog, id);
  QlmRetypeKeys(field, lines.front());
  for (size_t i = 1; i < lines.size(); ++i) {
    QTest::keyClick(field, Qt::Key_Return, i % 2 ? Qt::NoModifier : Qt::ShiftModifier);
    QlmTypeKeys(field, lines[i]);
  }
}

inline void Press(const CDialog& dialog, UINT id) {
  QTest::mouseClick(qobject_cast<QAbstractButton*>(Control(dialog, id)), Qt::LeftButton);
}

// Runs `dialog` with `whileOpen` in place of the user; the result of DoModal.
inline INT_PTR RunDialog(CDialog& dialog, const std::function<void()>& whileOpen) {
  return QlmOpenDialog::Run(dialog, whileOpen);
}

}  // namespace QlmDialogDriver
