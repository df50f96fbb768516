/*
 * Implements the DDX and DDV helpers over controls found by identifier in the exchange's dialog,
 * reading and writing them through QlmDialogBuilder. Each helper returns at once when the exchange
 * has already failed or the control is missing. When saving, it reads the widget into the field;
 * otherwise it writes the field into the widget. Fail sets the flag that stops every later helper,
 * shows a warning and puts the focus back on the refused control.
 */
#include "platform/gui/CDataExchange.h"

#include <QWidget>
#include <optional>

#include "platform/CQlmPrompter.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmStoredText.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/QlmDialogBuilder.h"

namespace {

QWidget* Control(CDataExchange* exchange, UINT id) { return exchange->Dialog->FindControl(id); }

// The text of control `id` read as a number by `parse`, written with `format`.
template <class Number, class Parse>
void ExchangeNumber(CDataExchange* exchange, UINT id, Number& value, const char* format, Parse parse,
                    const char* refusal) {
  if (exchange->HasFailed()) return;
  QWidget* control = Control(exchange, id);
  if (!control) return;
  // Loading writes the value with `format`, so an int 7 shows as "7".
  if (!exchange->SaveAndValidate) {
    QlmDialogBuilder::SetText(control, CString::Formatted(format, value));
    return;
  }
  // `parse` returns an empty optional for text it refuses. The field then keeps its previous
  // value.
  const std::optional<Number> number = parse(QlmDialogBuilder::Text(control).Str());
  if (number) {
    value = *number;
  } else {
    exchange->Fail(id, refusal);
  }
}

}  // namespace

void CDataExchange::Fail(UINT id, const CString& message) {
  this->Failed = true;
  QlmMessageBox(message, "Atenção", QlmButtons::Ok, QlmIcon::Warning);
  this->Dialog->FocusForRetyping(id);
}

void DDX_Control(CDataExchange* exchange, UINT id, CWnd& control) {
  // A control that already has a widget keeps it, so running the exchange again does not subclass
  // a second time.
  if (!control.GetSafeHwnd()) control.SubclassDlgItem(id, exchange->Dialog);
}

void DDX_Text(CDataExchange* exchange, UINT id, CString& value) {
  if (exchange->HasFailed()) return;
  QWidget* control = Control(exchange, id);
  if (!control) return;
  if (exchange->SaveAndValidate) {
    value = QlmDialogBuilder::Text(control);
  } else {
    QlmDialogBuilder::SetText(control, value);
  }
}

void DDX_StoredText(CDataExchange* exchange, UINT id, CString& value, const char* refusal) {
  DDX_Text(exchange, id, value);
  // The check runs only after a successful save read. Loading and earlier failures skip it.
  if (!exchange->SaveAndValidate || exchange->HasFailed()) return;
  // A non-empty reason means the file cannot hold the text. The message then reads `refusal`, ": "
  // and the reason.
  if (const CString problem = QlmStoredText::ComposeAndCheck(value, "texto"); !problem.IsEmpty())
    exchange->Fail(id, refusal + (": " + problem));
}

void DDX_Text(CDataExchange* exchange, UINT id, int& value) {
  ExchangeNumber(exchange, id, value, "%d", QlmNumberFormat::ToInt, "Digite um número inteiro.");
}

void DDX_Text(CDataExchange* exchange, UINT id, float& value) {
  // "%.6g" writes 0.1f as "0.1" and 1234567 as "1.23457e+06".
  ExchangeNumber(exchange, id, value, "%.6g", QlmNumberFormat::FieldFloat, "Digite um número.");
}

void DDX_Check(CDataExchange* exchange, UINT id, int& value) {
  if (exchange->HasFailed()) return;
  QWidget* control = Control(exchange, id);
  if (!control) return;
  if (exchange->SaveAndValidate) {
    // Any state other than BST_CHECKED, including a third state, reads as 0.
    value = QlmDialogBuilder::GetCheck(control) == BST_CHECKED ? 1 : 0;
  } else {
    // Only 1 checks the box; any other value clears it.
    QlmDialogBuilder::SetCheck(control, value == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
}

void DDX_Radio(CDataExchange* exchange, UINT firstId, int& value) {
  if (exchange->HasFailed()) return;
  QWidget* first = Control(exchange, firstId);
  if (!first) return;
  const std::vector<QWidget*> group = QlmDialogBuilder::RadioGroup(first);
  // Set to -1 before the loop, so a group with none checked yields -1. When several are checked,
  // the last one wins.
  if (exchange->SaveAndValidate) value = -1;
  for (int index = 0; index < static_cast<int>(group.size()); ++index) {
    if (exchange->SaveAndValidate) {
      if (QlmDialogBuilder::GetCheck(group[index]) == BST_CHECKED) value = index;
    } else {
      // A value outside 0 to size - 1 leaves every button unchecked.
      QlmDialogBuilder::SetCheck(group[index], index == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DDV_MinMaxInt(CDataExchange* exchange, UINT id, int value, int minimum, int maximum) {
  // Meant to follow the DDX call for the same field, and acts only when saving.
  if (!exchange->SaveAndValidate || exchange->HasFailed()) return;
  if (value < minimum || value > maximum) {
    exchange->Fail(id, CString::Formatted("Digite um número inteiro entre %d e %d.", minimum, maximum));
  }
}

void DDV_MaxChars(CDataExchange* exchange, UINT id, int count) {
  // Acts only when loading, since it limits the control rather than checking a value.
  if (exchange->SaveAndValidate) return;
  if (QWidget* control = exchange->Dialog->FindControl(id)) QlmDialogBuilder::LimitText(control, count);
}
