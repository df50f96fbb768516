/*
 * Describes the 3D object dialog as a bordered list and the "Área / Vol" button, binds the list to
 * the List member, and keeps Enter off the buttons. The button opens a modal area and volume
 * dialog over the same imported objects the list holds.
 */
#include "lists/CDialogObject3DList.h"

#include "objects/CQlmGeometries.h"
#include "platform/gui/CDataExchange.h"
#include "views/CDialog3DAreaVol.h"

namespace {

const QlmDialogTemplate& ObjectsTemplate() {
  using Item = QlmDialogItem;
  static const QlmDialogTemplate dialog{
      CDialogObject3DList::TemplateID,
      "Lista de Geometrias do 3D",
      344,
      150,
      {Item::ListView(CDialogObject3DList::ListID, {7, 7, 330, 116}, WS_BORDER),
       Item::Button(CDialogObject3DList::AreaVolumeID, "Área / Vol", {7, 129, 60, 14})}};
  return dialog;
}

}  // namespace

CDialogObject3DList::CDialogObject3DList(CWnd* parent) : CDialog(ObjectsTemplate(), parent) {
  // Mapped in the constructor so the button works from the dialog's first display.
  this->MapCommand(AreaVolumeID, [this] { this->ShowAreaAndVolume(); });
}

BOOL CDialogObject3DList::OnInitDialog() {
  CDialog::OnInitDialog();
  this->KeepEnterOffButtons();
  return TRUE;
}

void CDialogObject3DList::DoDataExchange(CDataExchange* exchange) { DDX_Control(exchange, ListID, this->List); }

void CDialogObject3DList::ShowAreaAndVolume() {
  CDialog3DAreaVol dialog(this);
  // The area dialog gets the container's object list, or null when the list was given no
  // container.
  dialog.Objects = this->List.Geometries ? &this->List.Geometries->GetObjectList() : nullptr;
  dialog.DoModal();
}
