#pragma once
// The imported 3D objects (STL meshes) of the project: one row per object
// with its visibility, name, colour, transparency and shine in the 3D view,
// and whether its outline shows in the axial, cross-section and panoramic
// views. A click shows or hides, recolours (the object and its three
// outlines), renames through the cell editor (a name the project file cannot
// keep is refused with the reason) or switches the drawing; a
// heading click gives row 0's value to every other row. An outline switched
// on or off is written into the object's CutShown, which the project file
// keeps. Nothing is recorded for undo.
#include "lists/CListCtrlObjects.h"

class CQlmGeometries;
class CQlmObject;

class CListCtrl3DObjects : public CListCtrlObjects {
public:
  enum Column { Visible, Name, Colour, Transparency, Shine, AxialCut, CrossCut, PanoramicCut };

  // Not owned; set by the host dialog before the first paint.
  CQlmGeometries* Geometries = nullptr;

  void FillList() override;

protected:
  void InsertColumns() override;
  void OnClick(int row, int column) override;
  void OnColumnClick(int column) override;
  void OnEndLabelEdit(int row, int column, const CString* text) override;

private:
  // Images of the transparency and shine cells.
  enum ObjectImages { Shiny = 4, Dull = 5, DepthSorted = 8, Opaque = 9 };

  CQlmObject& Object(int row) const;
  void ShowRow(int row);
  void ChooseColour(int row);
  // Visible, transparency, shine and the three cuts: row `row` takes `value`.
  void SetFlag(int row, int column, int value);
  int GetFlag(int row, int column) const;
};
