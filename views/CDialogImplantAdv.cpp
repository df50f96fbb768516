/*
 * Builds the implant drawing dialog from a template in code and binds its controls to the public
 * fields. It has two clickable colour swatches, radio groups for the fill, the description and the
 * font size, and checks for the axis and the description. A click on a swatch lets the user pick a
 * new colour for that swatch's field. OnInitDialog paints both swatches from the colours the
 * caller set.
 */
#include "views/CDialogImplantAdv.h"

#include "platform/gui/CDataExchange.h"
#include "views/QlmSwatchColor.h"

namespace {

// Control ids shared by the template, the command map and the data exchange; each must match in
// all three.
constexpr UINT ImplantSwatch = 1010;
constexpr UINT ConnectorSwatch = 1011;

const QlmDialogTemplate& ImplantTemplate() {
  using Item = QlmDialogItem;
  // SS_NOTIFY makes the static swatches send clicks, which the command map routes to the colour
  // chooser.
  const DWORD swatch = SS_SUNKEN | SS_NOTIFY;
  // Each radio group begins with a WS_GROUP button, and DDX_Radio counts from that first id. So
  // Contorno is Fill 0 and Preencher Fill 1, Índice and Tamanho are Description 0 and 1, and
  // Pequeno, Médio and Grande are FontSize 0 to 2.
  static const QlmDialogTemplate dialog{172,
                                        "Propriedades avançadas do Implante",
                                        191,
                                        164,
                                        {Item::GroupBox("Inserção de Cor", {7, 7, 83, 47}),
                                         Item::Static(ConnectorSwatch, {13, 18, 18, 14}, swatch),
                                         Item::Label("Cor do Conector", {35, 21, 52, 8}),
                                         Item::Static(ImplantSwatch, {13, 35, 18, 14}, swatch),
                                         Item::Label("Cor do Implante", {35, 38, 52, 8}),
                                         Item::GroupBox("Preenchimento", {100, 7, 85, 47}),
                                         Item::RadioButton(1051, "Contorno", {108, 19, 60, 10}, WS_GROUP),
                                         Item::RadioButton(1052, "Preencher", {108, 31, 60, 10}),
                                         Item::GroupBox("Descrição", {7, 58, 83, 44}),
                                         Item::RadioButton(1055, "Índice", {15, 70, 60, 10}, WS_GROUP),
                                         Item::RadioButton(1056, "Tamanho", {15, 82, 60, 10}),
                                         Item::CheckBox(1140, "Exibir Descrição", {101, 63, 67, 10}),
                                         Item::CheckBox(1141, "Exibir Eixo", {101, 75, 48, 10}),
                                         Item::GroupBox("Tamanho Fonte", {6, 108, 84, 54}),
                                         Item::RadioButton(1018, "Pequeno", {18, 120, 60, 10}, WS_GROUP),
                                         Item::RadioButton(1019, "Médio", {18, 132, 60, 10}),
                                         Item::RadioButton(1020, "Grande", {18, 144, 60, 10}),
                                         Item::DefaultButton(IDOK, "OK", {132, 132, 50, 14}),
                                         Item::Button(IDCANCEL, "Cancelar", {132, 148, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogImplantAdv::CDialogImplantAdv(CWnd* parent) : CDialog(ImplantTemplate(), parent) {
  // Each swatch command works on its own colour array and its own swatch control; the lambdas
  // capture the dialog, so they live only as long as it does.
  this->MapCommand(ImplantSwatch, [this] { QlmSwatchColor::Choose(this->ImplantColor, &this->SwatchImplant); });
  this->MapCommand(ConnectorSwatch,
                   [this] { QlmSwatchColor::Choose(this->ConnectorColor, &this->SwatchConnector); });
}

void CDialogImplantAdv::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, ConnectorSwatch, this->SwatchConnector);
  DDX_Control(exchange, ImplantSwatch, this->SwatchImplant);
  // Given the first id of each group; a field of -1 shows no button checked.
  DDX_Radio(exchange, 1051, this->Fill);
  DDX_Radio(exchange, 1055, this->Description);
  DDX_Check(exchange, 1141, this->ShowAxis);
  DDX_Check(exchange, 1140, this->ShowDescription);
  DDX_Radio(exchange, 1018, this->FontSize);
}

BOOL CDialogImplantAdv::OnInitDialog() {
  CDialog::OnInitDialog();
  // Painted after the base OnInitDialog, which binds the swatch controls through DoDataExchange.
  this->SwatchImplant.SetUnitColor(this->ImplantColor);
  this->SwatchConnector.SetUnitColor(this->ConnectorColor);
  return TRUE;
}
