#pragma once
// The list of the placed endodontic objects with its part list (see
// CListCtrlMultiPartsOf); the host dialog gives it the objects, the
// endodontic tool, the endodontic library in use and the part list.
#include "libraries/CDialogEndoImpList.h"
#include "lists/CListCtrlMultiPartsOf.h"
#include "objects/CQlmEndoImpKind.h"
#include "tools/CQlmCoreEndoImp.h"

class CListCtrlEndoImps : public CListCtrlMultiPartsOf<CQlmEndoImpKind, CQlmCoreEndoImp, CDialogEndoImpList> {};
