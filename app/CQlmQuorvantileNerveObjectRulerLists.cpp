// The controller's list dialogs of the objects that no editing tool records:
// nerves, imported 3D objects and rulers.
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "lists/CDialogNerve.h"
#include "lists/CDialogObject3DList.h"
#include "lists/CDialogRullersList.h"

void CQlmQuorvantile::ShowNerveList() {
  CDialogNerve dialog(this->MainFrame);
  dialog.List.SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
  dialog.List.Nerves = this->NerveContainer;
  this->Modified = 1;
  dialog.DoModal();
}

void CQlmQuorvantile::ShowObject3DList() {
  CDialogObject3DList dialog(this->MainFrame);
  dialog.List.SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
  dialog.List.Geometries = this->Geometries;
  dialog.DoModal();
  this->Modified = 1;
}

// A ruler deleted or changed stays so after Escape: the project must ask before it closes.
void CQlmQuorvantile::ShowRulerList() {
  CDialogRullersList dialog(this->MainFrame);
  dialog.List.SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
  dialog.List.Rullers = this->Rullers;
  dialog.Quorvantile = this;
  if (dialog.DoModal() == IDOK || dialog.HasChangedRullers()) this->Modified = 1;
}
