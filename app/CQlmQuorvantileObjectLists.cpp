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

void CQlmQuorvantile::RunObjectList(CDialogObjectList& dialog, CQlmUndoable* tool) {
  dialog.SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
  dialog.FileTitle = this->ProjectTitle;
  dialog.DoModal();
  if (tool) tool->UpdateStatusBar();
  this->RenderFourViews();
  this->Modified = 1;
}

void CQlmQuorvantile::ShowImplantList() {
  if (!this->ImplantContainer) return;
  CDialogImplantList2 dialog(this->MainFrame);
  dialog.Control.Implants = this->ImplantContainer;
  dialog.Control.Core = this->CoreImplant;
  dialog.Control.Rings = this->RingContainer;
  dialog.Control.Library = vtkImplantLib::SafeDownCast(this->Libraries[Implants]);
  this->RunObjectList(dialog, this->CoreImplant);
}

void CQlmQuorvantile::ShowOrtoList() {
  if (!this->OrtoImpsContainer) return;
  CDialogOrtoImpList2 dialog(this->MainFrame);
  dialog.Control.Objects = this->OrtoImpsContainer;
  dialog.Control.Tool = this->CoreOrtoImp;
  dialog.Control.CurrentLibrary = vtkOrtoImpLib::SafeDownCast(this->Libraries[Orthodontic]);
  this->RunObjectList(dialog, this->CoreOrtoImp);
}

void CQlmQuorvantile::ShowEndoList() {
  if (!this->EndoImpsContainer) return;
  CDialogEndoImpList2 dialog(this->MainFrame);
  dialog.Control.Objects = this->EndoImpsContainer;
  dialog.Control.Tool = this->CoreEndoImp;
  dialog.Control.CurrentLibrary = vtkEndoImpLib::SafeDownCast(this->Libraries[Endodontic]);
  this->RunObjectList(dialog, this->CoreEndoImp);
}

void CQlmQuorvantile::ShowTeethList() {
  if (!this->DentesContainer) return;
  CDialogDentes2 dialog(this->MainFrame);
  dialog.Control.Objects = this->DentesContainer;
  dialog.Control.Tool = this->CoreDentes;
  dialog.Control.CurrentLibrary = vtkGeomsLib::SafeDownCast(this->Libraries[Teeth]);
  this->RunObjectList(dialog, this->CoreDentes);
}

void CQlmQuorvantile::ShowMeshList() {
  if (!this->GeomsContainer) return;
  CDialogGeoms2 dialog(this->MainFrame);
  dialog.Control.Objects = this->GeomsContainer;
  dialog.Control.Tool = this->CoreGeoms;
  dialog.Control.CurrentLibrary = vtkGeomsLib::SafeDownCast(this->Libraries[Meshes]);
  this->RunObjectList(dialog, this->CoreGeoms);
}
