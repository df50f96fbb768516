/*
 * Drives the guide and prototype request form: ten edits map one to one onto the record's strings
 * through parallel tables of control IDs and refusal messages. Loading first pre-fills an empty
 * requester from the settings file, then copies the record into a private array that the controls
 * edit. OK validates that array and only then writes it back to the record and the requester block
 * to the settings file. Cancel therefore leaves the record untouched.
 */
#include "output/CDialogPrototype.h"

#include <algorithm>

#include "app/QlmConfig.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CDataExchange.h"

namespace {

// The form's edit of each request string, in index order.
constexpr UINT FieldEdits[CQlmRequestInfo::FormCount] = {1022, 1005, 1006, 1024, 1015, 1016, 1017, 1023, 1021, 1007};
// The refusal of each field's text that the project file cannot hold.
constexpr const char* FieldRefusals[CQlmRequestInfo::FormCount] = {
    "Campo Nome do Paciente Inválido", "Campo Cirurgião/Instituição Inválido", "Campo Endereço Inválido",
    "Campo Cidade Inválido",           "Campo Estado Inválido",                "Campo País Inválido",
    "Campo Código Postal Inválido",    "Campo Telefone Inválido",              "Campo Email Inválido",
    "Campo Comentários Inválido"};
// The requester's fields as the settings line holds them.
constexpr int FirstRequesterField = CQlmRequestInfo::Requester;
// The requester block is this many strings from FirstRequesterField on, in both the record and the
// settings line; both copies to and from Texts use this count.
constexpr int RequesterFieldCount = 8;

// Built once and reused; each edit ID here must equal the FieldEdits entry of the same field, or
// that field reads and writes the wrong control.
const QlmDialogTemplate& PrototypeTemplate() {
  static const QlmDialogTemplate dialog{160,
                                        "Guias/Protótipos",
                                        280,
                                        252,
                                        {QlmDialogItem::Label("Nome do Paciente:*", {7, 9, 80, 8}),
                                         QlmDialogItem::Edit(1022, {92, 7, 181, 13}),
                                         QlmDialogItem::Label("Cirurgião/Instituição:*", {7, 25, 80, 8}),
                                         QlmDialogItem::Edit(1005, {92, 23, 181, 13}),
                                         QlmDialogItem::Label("Endereço:*", {7, 41, 80, 8}),
                                         QlmDialogItem::Edit(1006, {92, 39, 181, 30}, ES_MULTILINE | WS_VSCROLL),
                                         QlmDialogItem::Label("Cidade:*", {7, 76, 80, 8}),
                                         QlmDialogItem::Edit(1024, {92, 74, 181, 13}),
                                         QlmDialogItem::Label("Estado:*", {7, 92, 80, 8}),
                                         QlmDialogItem::Edit(1015, {92, 90, 181, 13}),
                                         QlmDialogItem::Label("País:*", {7, 108, 80, 8}),
                                         QlmDialogItem::Edit(1016, {92, 106, 181, 13}),
                                         QlmDialogItem::Label("Código Postal:*", {7, 124, 80, 8}),
                                         QlmDialogItem::Edit(1017, {92, 122, 181, 13}),
                                         QlmDialogItem::Label("Telefone:*", {7, 140, 80, 8}),
                                         QlmDialogItem::Edit(1023, {92, 138, 181, 13}),
                                         QlmDialogItem::Label("Email:*", {7, 156, 80, 8}),
                                         QlmDialogItem::Edit(1021, {92, 154, 181, 13}),
                                         QlmDialogItem::Label("Comentários:", {7, 172, 80, 8}),
                                         QlmDialogItem::Edit(1007, {92, 170, 181, 56}, ES_MULTILINE | WS_VSCROLL),
                                         QlmDialogItem::DefaultButton(IDOK, "OK", {162, 232, 50, 14}),
                                         QlmDialogItem::Button(IDCANCEL, "Cancelar", {223, 232, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogPrototype::CDialogPrototype(CWnd* parent) : CDialog(PrototypeTemplate(), parent) {}

void CDialogPrototype::FillRequesterFromSettings() {
  CString* texts = this->RequestInfo->Texts;
  // Settings are consulted only when both the requester and address strings are empty; a record
  // with either one filled keeps all its strings.
  if (!texts[CQlmRequestInfo::Requester].IsEmpty() || !texts[CQlmRequestInfo::Address].IsEmpty()) return;
  CString settings[RequesterFieldCount];
  // When the settings line cannot be read the record stays as it was and the form opens with those
  // fields blank.
  if (!ReadConfigSendEmail(settings)) return;
  // Overwrites the whole eight-string block, including the fields that were not checked for
  // emptiness.
  std::copy_n(settings, RequesterFieldCount, texts + FirstRequesterField);
}

void CDialogPrototype::DoDataExchange(CDataExchange* exchange) {
  // Only on load and only with a record set: the record is refreshed into Texts before the
  // controls receive them, while saving leaves the record alone until OnOK.
  if (this->RequestInfo && !exchange->SaveAndValidate) {
    this->FillRequesterFromSettings();
    std::copy_n(this->RequestInfo->Texts, CQlmRequestInfo::FormCount, this->Texts);
  }
  // Runs in both directions; on save a field whose text the project file cannot hold stops the
  // exchange with that field's own refusal, and UpdateData then reports failure.
  for (int i = 0; i < CQlmRequestInfo::FormCount; ++i)
    DDX_StoredText(exchange, FieldEdits[i], this->Texts[i], FieldRefusals[i]);
}

void CDialogPrototype::OnOK() {
  if (!this->UpdateData(TRUE)) return;
  // Every string before the comments index must be non-empty; for example, an empty email field
  // shows the warning and keeps the form open with nothing stored.
  if (std::any_of(this->Texts, this->Texts + CQlmRequestInfo::Comments, [](const CString& t) { return t.IsEmpty(); })) {
    QlmMessageBox("Os campos com '*' são obrigatórios", "Atenção", QlmButtons::Ok, QlmIcon::Warning);
    return;
  }
  // Reached only after both checks pass; all ten strings are copied, the comments included.
  if (this->RequestInfo) std::copy_n(this->Texts, CQlmRequestInfo::FormCount, this->RequestInfo->Texts);
  CString requester[RequesterFieldCount];
  std::copy_n(this->Texts + FirstRequesterField, RequesterFieldCount, requester);
  // Saved even when no record was set, so a later empty form pre-fills from what was typed here.
  WriteConfigSendEmail(requester);
  this->EndDialog(IDOK);
}
