/*
 * Runs the report text dialog: the edit is exchanged with `text` under the stored-text check and
 * the 2000-character limit, and OK copies the accepted text into the printer's buffer before
 * closing.
 */
#include "output/CDialogPrintText.h"

#include "output/CQlmPrintPreview.h"
#include "platform/gui/CDataExchange.h"

namespace {

const QlmDialogTemplate& TextTemplate() {
  static const QlmDialogTemplate dialog{
      262, "Texto", 260, 140,
      {QlmDialogItem::Edit(CDialogPrintText::EditID, {7, 7, 246, 106}, ES_MULTILINE | WS_VSCROLL),
       QlmDialogItem::DefaultButton(CDialogPrintText::OkID, "OK", {142, 119, 50, 14}),
       QlmDialogItem::Button(IDCANCEL, "Cancelar", {203, 119, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogPrintText::CDialogPrintText(CWnd* parent) : CDialog(TextTemplate(), parent) {
  // The OK button carries OkID rather than IDOK, so its command is routed to OnOK here.
  this->MapCommand(OkID, [this] { this->OnOK(); });
}

void CDialogPrintText::DoDataExchange(CDataExchange* exchange) {
  DDX_StoredText(exchange, EditID, this->text, "Texto Inválido");
  DDV_MaxChars(exchange, EditID, MaximumLength);
}

void CDialogPrintText::OnOK() {
  // A refused or too long text makes UpdateData fail, so the dialog stays open and the printer's
  // buffer is not changed.
  if (!this->UpdateData(TRUE)) return;
  if (this->printer) this->printer->textBuffer = this->text;
  this->EndDialog(IDOK);
}
