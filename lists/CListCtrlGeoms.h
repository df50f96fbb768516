#pragma once
// The list of the placed library meshes (see CListCtrlLibraryObjectsOf); the
// host dialog gives it the meshes, the mesh tool and the mesh library in use.
#include "libraries/CDialogGeomsList.h"
#include "lists/CListCtrlLibraryObjectsOf.h"
#include "objects/CQlmGeomKind.h"
#include "tools/CQlmCoreGeoms.h"

class CListCtrlGeoms : public CListCtrlLibraryObjectsOf<CQlmGeomKind, CQlmCoreGeoms, CDialogGeomsList> {};
