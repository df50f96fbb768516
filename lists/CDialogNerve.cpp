/*
 * Describes the nerve dialog as a bordered list and an OK button, binds the list control to the
 * List member, and after the base initialisation keeps Enter off the buttons, so Enter closes the
 * dialog through OK.
 */
#include "lists/CDialogNerve.h"

#include "platform/gui/CDataExchange.h"

namespace {

// No default button: Enter confirms as OK does.
const QlmDialogTemplate& NerveTemplate() {
  using Item = QlmDialogItem;
  static const QlmDialogTemplate dialog{CDialogNerve::TemplateID,
                                        "Nervos",
                                        232,
                                        146,
                                        {Item::ListView(CDialogNerve::ListID, {7, 7, 218, 112}, WS_BORDER),
                                         Item::Button(IDOK, "OK", {175, 125, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogNerve::CDialogNerve(CWnd* parent) : CDialog(NerveTemplate(), parent) {}

BOOL CDialogNerve::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after the base initialisation, once the buttons exist.
  this->KeepEnterOffButtons();
  return TRUE;
}

void CDialogNerve::DoDataExchange(CDataExchange* exchange) { DDX_Control(exchange, ListID, this->List); }
