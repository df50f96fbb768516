#pragma once
// "Lista de Réguas" (196): every ruler of the project in its list, which
// shows, hides and recolours them while the dialog is open. "Deletar"
// deletes the marked rulers; "Procurar" takes the view of the first marked
// ruler to the slice, curve or section it was drawn on (a 3D ruler, or a
// panoramic one while the thick panoramic is shown, goes nowhere). No OK or
// Cancel button: Enter closes it with OK, Escape and the close box with
// Cancel. The caller gives the list its four views and the ruler container,
// sets the controller and runs it; whatever the answer, a ruler the dialog
// changed leaves HasChangedRullers() true.
#include "lists/CListCtrlRullers.h"
#include "platform/gui/CDialog.h"

class CQlmQuorvantile;

class CDialogRullersList : public CDialog {
public:
  static constexpr UINT TemplateID = 196;
  static constexpr UINT ListID = 1146;
  static constexpr UINT DeleteID = 1134;
  static constexpr UINT FindID = 1147;

  explicit CDialogRullersList(CWnd* parent = nullptr);

  CListCtrlRullers List;
  // The controller whose views "Procurar" moves; not owned, null: "Procurar" does nothing.
  CQlmQuorvantile* Quorvantile = nullptr;

  // Whether a ruler was deleted, shown, hidden or recoloured.
  bool HasChangedRullers() const { return this->Deleted || this->List.HasChangedRullers(); }

protected:
  // No button takes Enter, which closes the dialog with OK.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void DeleteMarked();
  void FindMarked();
  // The first marked row; -1 for none.
  int FirstMarkedRow() const;
  // The view's first section for a ruler drawn on section `section`, within the view's scroll range.
  int ShownSection(int section) const;

  bool Deleted = false;
};
