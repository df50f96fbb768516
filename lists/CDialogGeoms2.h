#pragma once
// "STLs" (316): the placed library meshes (CListCtrlGeoms) with "Delete",
// "Imprimir" and OK (see CDialogObjectList).
#include "lists/CDialogObjectListOf.h"
#include "lists/CListCtrlGeoms.h"

class CDialogGeoms2 : public CDialogObjectListOf<CListCtrlGeoms, &CListCtrlGeoms::Objects, &CListCtrlGeoms::Tool> {
public:
  static constexpr UINT TemplateID = 316;
  static constexpr UINT ListID = 1260;
  static constexpr UINT DeleteID = 1208;
  static constexpr UINT PrintID = 1254;

  explicit CDialogGeoms2(CWnd* parent = nullptr);

protected:
  const char* ReportName() const override { return "Quorvantile STLs Report"; }
  std::vector<CQlmListReport::Row> ReportRows() override { return this->NameRows(); }
};
