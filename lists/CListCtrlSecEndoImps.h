#pragma once
// The part list of the endodontic object marked in CListCtrlEndoImps (see CListCtrlPartsOf).
#include "libraries/CDialogEndoImpList.h"
#include "lists/CListCtrlPartsOf.h"
#include "objects/CQlmEndoImpKind.h"
#include "tools/CQlmCoreEndoImp.h"

class CListCtrlSecEndoImps : public CListCtrlPartsOf<CQlmEndoImpKind, CQlmCoreEndoImp, CDialogEndoImpList> {};
