#pragma once
// "Endo" (320): the placed endodontic objects (CListCtrlEndoImps) with the
// parts of the marked one (CListCtrlSecEndoImps), "Delete", "Imprimir" and
// "Fechar" (see CDialogMultiPartListOf).
#include "lists/CDialogMultiPartListOf.h"
#include "lists/CListCtrlEndoImps.h"
#include "lists/CListCtrlSecEndoImps.h"

class CDialogEndoImpList2 : public CDialogMultiPartListOf<CListCtrlEndoImps, CListCtrlSecEndoImps> {
public:
  static constexpr UINT TemplateID = 320;
  static constexpr UINT ListID = 1270;
  static constexpr UINT PartListID = 1269;
  static constexpr UINT DeleteID = 1208;
  static constexpr UINT PrintID = 1254;

  explicit CDialogEndoImpList2(CWnd* parent = nullptr);

protected:
  const char* ReportName() const override { return "Quorvantile Endo Implantes Report"; }
};
