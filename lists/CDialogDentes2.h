#pragma once
// "List de Dentes" (318): the placed teeth (CListCtrlDentes) with "Delete",
// "Imprimir" and "Cancel" (see CDialogObjectList); Enter confirms it.
#include "lists/CDialogObjectListOf.h"
#include "lists/CListCtrlDentes.h"

class CDialogDentes2 : public CDialogObjectListOf<CListCtrlDentes, &CListCtrlDentes::Objects, &CListCtrlDentes::Tool> {
public:
  static constexpr UINT TemplateID = 318;
  static constexpr UINT ListID = 1255;
  static constexpr UINT DeleteID = 1208;
  static constexpr UINT PrintID = 1254;

  explicit CDialogDentes2(CWnd* parent = nullptr);

protected:
  const char* ReportName() const override { return "Quorvantile Dentes Report"; }
  std::vector<CQlmListReport::Row> ReportRows() override { return this->NameRows(); }
};
