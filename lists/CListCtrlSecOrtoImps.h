#pragma once
// The part list of the orthodontic object marked in CListCtrlOrtoImps (see CListCtrlPartsOf).
#include "libraries/CDialogOrtoImpList.h"
#include "lists/CListCtrlPartsOf.h"
#include "objects/CQlmOrtoImpKind.h"
#include "tools/CQlmCoreOrtoImp.h"

class CListCtrlSecOrtoImps : public CListCtrlPartsOf<CQlmOrtoImpKind, CQlmCoreOrtoImp, CDialogOrtoImpList> {};
