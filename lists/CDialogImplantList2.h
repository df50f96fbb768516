#pragma once
// "Lista de Implantes" (191): the implants (CListCtrlImplants) with
// "Deletar", which also removes the deleted implants' guide rings,
// "Imprimir", "Fechar" (see CDialogObjectList) and "Mostrar extensão
// protética", which shows or hides every implant's prosthetic extension in
// the 3D view, the implants placed later following it.
#include "lists/CDialogObjectListOf.h"
#include "lists/CListCtrlImplants.h"
#include "objects/CQlmImplants.h"
#include "tools/CQlmCoreImplant.h"

class CDialogImplantList2
    : public CDialogObjectListOf<CListCtrlImplants, &CListCtrlImplants::Implants, &CListCtrlImplants::Core> {
public:
  static constexpr UINT TemplateID = 191;
  static constexpr UINT ListID = 1133;
  static constexpr UINT DeleteID = 1134;
  static constexpr UINT PrintID = 1135;
  static constexpr UINT ExtensionID = 1177;

  explicit CDialogImplantList2(CWnd* parent = nullptr);

protected:
  // Also the extension check box from the implants' flag.
  BOOL OnInitDialog() override;
  // The rings of the selected implants first.
  void RemoveSelected() override;

  const char* ReportName() const override { return "Quorvantile Implant List Report"; }
  const char* ReportHeader() const override;
  // Number (with a leading zero below 10), diameter, length, connector height and connector angle.
  std::vector<CQlmListReport::Row> ReportRows() override;

private:
  void OnShowExtension();
};
