#pragma once
// The part list of the endodontic object marked in CListCtrlEndoImps (see CListCtrlPartsOf).
#include "libraries/CDialogEndoImpList.h"
#include "libraries/lists/CListCtrlPartsOf.h"
#include "objects/CQlmEndoImpKind.h"
#include "tools/CQlmCoreEndoImp.h"

class CListCtrlSecEndoImps : public CListCtrlPartsOf<CQlmEndoImpKind, CQlmCoreEndoImp, CDialogEndoImpList> {};
