#pragma once
// The list of the placed teeth (see CListCtrlLibraryObjectsOf); the host
// dialog gives it the teeth, the teeth tool and the teeth library in use.
#include "libraries/CDialogGeomsList.h"
#include "lists/CListCtrlLibraryObjectsOf.h"
#include "objects/CQlmGeomKind.h"
#include "tools/CQlmCoreDentes.h"

class CListCtrlDentes : public CListCtrlLibraryObjectsOf<CQlmGeomKind, CQlmCoreDentes, CDialogGeomsList> {};
