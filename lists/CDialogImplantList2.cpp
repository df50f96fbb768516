/*
 * Builds the implant list dialog with its own layout and adds three things to the shared list
 * dialog. The check box mirrors and sets the 3D list's extension flag, deletion goes through
 * CQlmCoreImplant together with the guide rings, and report rows carry each implant's
 * measurements. The extension flag lives on the container's 3D list, not in this dialog.
 */
#include "lists/CDialogImplantList2.h"

#include "tools/CQlmCoreImplant.h"
#include "views/CQlm3DWindow.h"

namespace {

const QlmDialogTemplate& ImplantsTemplate() {
  using Item = QlmDialogItem;
  using Dialog = CDialogImplantList2;
  static const QlmDialogTemplate dialog{
      Dialog::TemplateID,
      "Lista de Implantes",
      484,
      196,
      {Item::ListView(Dialog::ListID, {7, 7, 470, 160}, WS_BORDER),
       Item::Button(Dialog::DeleteID, "Deletar", {7, 175, 50, 14}),
       Item::Button(Dialog::PrintID, "Imprimir", {61, 175, 50, 14}),
       Item::CheckBox(Dialog::ExtensionID, "Mostrar extensão protética", {125, 177, 120, 10}),
       Item::Button(IDOK, "Fechar", {427, 175, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogImplantList2::CDialogImplantList2(CWnd* parent)
    : CDialogObjectListOf(ImplantsTemplate(), ListID, DeleteID, PrintID, parent) {
  // Mapped in the constructor so clicks on the check box reach OnShowExtension for the dialog's
  // whole life.
  this->MapCommand(ExtensionID, [this] { this->OnShowExtension(); });
}

BOOL CDialogImplantList2::OnInitDialog() {
  CDialogObjectListOf::OnInitDialog();
  // Without a container the box starts unchecked.
  const bool shown = this->Container() && this->Container()->GetList3D()->GetShowExtension();
  this->CheckDlgButton(ExtensionID, shown ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CDialogImplantList2::RemoveSelected() {
  CQlmCoreImplant::RemoveSelected(*this->Container(), this->Control.Rings);
}

const char* CDialogImplantList2::ReportHeader() const {
  return "Índice      Diâmetro        Comprimento        C.Comprim      Ângulo";
}

std::vector<CQlmListReport::Row> CDialogImplantList2::ReportRows() {
  std::vector<CQlmListReport::Row> rows;
  // ReportCount is the smaller of list rows and objects. For i = 4 the number prints as "05", for
  // i = 11 as "12"; each float is cast to double to match %f.
  for (int i = 0; i < this->ReportCount(); ++i) {
    const CQlmImplant3D& implant = this->Object(i);
    // Numbers below 10 carry a leading zero.
    rows.push_back({CQlmListReport::ObjectX,
                    CString::Formatted("   %s%d \t %.2fmm\t\t%.2fmm            %.2fmm\t  %.1fgr", i + 1 < 10 ? "0" : "",
                                       i + 1, double(implant.GetDiameter()), double(implant.GetLength()),
                                       double(implant.GetConectorHeight()), double(implant.GetConectorAngle()))});
  }
  return rows;
}

void CDialogImplantList2::OnShowExtension() {
  if (!this->Container()) return;
  this->Container()->GetList3D()->SetShowExtension(this->IsDlgButtonChecked(ExtensionID) == BST_CHECKED);
  // The change shows at once only when a 3D window was given.
  if (this->Control.Window3D) this->Control.Window3D->Render();
}
