#pragma once
// "Nervos" (203): the nerves of the project in their list, which shows,
// hides, renames and recolours them while the dialog is open. The caller
// gives the list its four views and the nerve container and runs it.
#include "lists/CListCtrlNerves.h"
#include "platform/gui/CDialog.h"

class CDialogNerve : public CDialog {
public:
  static constexpr UINT TemplateID = 203;
  static constexpr UINT ListID = 1150;

  explicit CDialogNerve(CWnd* parent = nullptr);

  CListCtrlNerves List;

protected:
  // No button takes Enter, which closes the dialog with OK.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
};
