#pragma once
// "Orto Implante" (298): the placed orthodontic objects (CListCtrlOrtoImps)
// with the parts of the marked one (CListCtrlSecOrtoImps), "Delete",
// "Imprimir" and "Fechar" (see CDialogMultiPartListOf).
#include "lists/CDialogMultiPartListOf.h"
#include "lists/CListCtrlOrtoImps.h"
#include "lists/CListCtrlSecOrtoImps.h"

class CDialogOrtoImpList2 : public CDialogMultiPartListOf<CListCtrlOrtoImps, CListCtrlSecOrtoImps> {
public:
  static constexpr UINT TemplateID = 298;
  static constexpr UINT ListID = 1253;
  static constexpr UINT PartListID = 1255;
  static constexpr UINT DeleteID = 1208;
  static constexpr UINT PrintID = 1254;

  explicit CDialogOrtoImpList2(CWnd* parent = nullptr);

protected:
  const char* ReportName() const override { return "Quorvantile Orto Implantes Report"; }
};
