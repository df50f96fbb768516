// The list dialogs of the object kinds whose objects come from a library.
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkGeomsLib.h"
#include "libraries/vtkImplantLib.h"
#include "libraries/vtkOrtoImpLib.h"
#include "lists/CDialogDentes2.h"
#include "lists/CDialogEndoImpList2.h"
#include "lists/CDialogGeoms2.h"
#include "lists/CDialogImplantList2.h"
#include "lists/CDialogOrtoImpList2.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmOrtoImps.h"
#include "tools/CQlmCoreDentes.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreGeoms.h"
#include "tools/CQlmCoreOrtoImp.h"

// Shared tail of the list dialogs: whatever closed the dialog, the tool's status bar refreshes,
// the four views render and the project is marked modified.
void CQlmQuorvantile::RunObjectList(CDialogObjectList& dialog, CQlmUndoable* tool) {
  dialog.SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
  dialog.FileTitle = this->ProjectTitle;
  dialog.DoModal();
  if (tool) tool->UpdateStatusBar();
  this->RenderFourViews();
  this->Modified = 1;
}

void CQlmQuorvantile::ShowImplantList() {
  // No container, no dialog.
  if (!this->ImplantContainer) return;
  CDialogImplantList2 dialog(this->MainFrame);
  dialog.Control.Implants = this->ImplantContainer;
  dialog.Control.Core = this->CoreImplant;
  dialog.Control.Rings = this->RingContainer;
  // SafeDownCast yields null when no implant library is in use or the slot holds another library
  // type.
  dialog.Control.Library = vtkImplantLib::SafeDownCast(this->Libraries[Implants]);
  this->RunObjectList(dialog, this->CoreImplant);
}

// The Dialog's Control must declare a Library type; CurrentLibrary is null when the kind has no
// library in use or it has another type.
template <class Dialog, class Objects, class EditingTool>
void CQlmQuorvantile::RunLibraryObjectList(LibraryKind kind, Objects* objects, EditingTool* tool) {
  if (!objects) return;
  Dialog dialog(this->MainFrame);
  dialog.Control.Objects = objects;
  dialog.Control.Tool = tool;
  using Library = typename decltype(dialog.Control)::Library;
  dialog.Control.CurrentLibrary = Library::SafeDownCast(this->Libraries[kind]);
  this->RunObjectList(dialog, tool);
}

// Each list pairs the kind's library slot with its container and editing tool; a null container
// opens no dialog.
void CQlmQuorvantile::ShowOrtoList() {
  this->RunLibraryObjectList<CDialogOrtoImpList2>(Orthodontic, this->OrtoImpsContainer, this->CoreOrtoImp);
}

void CQlmQuorvantile::ShowEndoList() {
  this->RunLibraryObjectList<CDialogEndoImpList2>(Endodontic, this->EndoImpsContainer, this->CoreEndoImp);
}

void CQlmQuorvantile::ShowTeethList() {
  this->RunLibraryObjectList<CDialogDentes2>(Teeth, this->DentesContainer, this->CoreDentes);
}

void CQlmQuorvantile::ShowMeshList() {
  this->RunLibraryObjectList<CDialogGeoms2>(Meshes, this->GeomsContainer, this->CoreGeoms);
}
