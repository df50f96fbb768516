#pragma once
// "Lista de Geometrias do 3D" (195): the imported 3D objects in their list,
// which edits them while the dialog is open, and "Área / Vol", the area and
// volume of every object. No OK or Cancel button: Enter closes it with OK,
// Escape and the close box with Cancel. The caller gives the list its four
// views and the imported-object container and runs it.
#include "lists/CListCtrl3DObjects.h"
#include "platform/gui/CDialog.h"

class CDialogObject3DList : public CDialog {
public:
  static constexpr UINT TemplateID = 195;
  static constexpr UINT ListID = 1142;
  static constexpr UINT AreaVolumeID = 1148;

  explicit CDialogObject3DList(CWnd* parent = nullptr);

  CListCtrl3DObjects List;

protected:
  // No button takes Enter, which closes the dialog with OK.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void ShowAreaAndVolume();
};
