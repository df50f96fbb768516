#pragma once
// Every measuring ruler of the project, whatever view it was drawn in: the
// axial rulers first, then the panoramic, cross-section and 3D ones
// (CQlmRullers' sequence). A row shows its mark, visibility, length and
// view, and colour; a click marks the row (for the host dialog's commands),
// shows or hides the ruler or recolours it; a heading click gives row 0's
// mark or visibility to every row. Nothing is recorded for undo.
#include "lists/CListCtrlObjects.h"

class CQlmRullers;

class CListCtrlRullers : public CListCtrlObjects {
public:
  enum Column { Mark, Visible, Size, View, Colour };

  // Not owned; set by the host dialog before the first paint.
  CQlmRullers* Rullers = nullptr;

  // Every mark cleared.
  void FillList() override;
  // Whether a click has shown, hidden or recoloured a ruler since the list was made.
  bool HasChangedRullers() const { return this->ChangedRullers; }

protected:
  void InsertColumns() override;
  void OnClick(int row, int column) override;
  void OnColumnClick(int column) override;

private:
  void ShowRow(int row);
  void ChooseColour(int row);

  bool ChangedRullers = false;
};
