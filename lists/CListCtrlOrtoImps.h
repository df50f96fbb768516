#pragma once
// The list of the placed orthodontic objects with its part list (see
// CListCtrlMultiPartsOf); the host dialog gives it the objects, the
// orthodontic tool, the orthodontic library in use and the part list.
#include "libraries/CDialogOrtoImpList.h"
#include "lists/CListCtrlMultiPartsOf.h"
#include "objects/CQlmOrtoImpKind.h"
#include "tools/CQlmCoreOrtoImp.h"

class CListCtrlOrtoImps : public CListCtrlMultiPartsOf<CQlmOrtoImpKind, CQlmCoreOrtoImp, CDialogOrtoImpList> {};
