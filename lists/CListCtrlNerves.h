#pragma once
// The nerves of the project: one row per nerve with its visibility, name
// and colour. A click shows or hides the nerve in the four views, renames it
// through the cell editor (an empty name is kept; one the project file
// cannot keep is refused with the reason) or recolours it. The
// current nerve of the nerve tool is not changed, and nothing is recorded
// for undo.
#include "lists/CListCtrlObjects.h"

class CQlmNerve;
class CQlmNerves;

class CListCtrlNerves : public CListCtrlObjects {
public:
  enum Column { Visible, Name, Colour };

  // Not owned; set by the host dialog before the first paint.
  CQlmNerves* Nerves = nullptr;

  void FillList() override;

protected:
  void InsertColumns() override;
  void OnClick(int row, int column) override;
  void OnEndLabelEdit(int row, int column, const CString* text) override;

private:
  CQlmNerve& Nerve(int row) const;
  void ShowRow(int row);
  void ChooseColour(int row);
};
