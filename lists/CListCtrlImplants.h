#pragma once
// The implant list: one row per implant of the project with its mark,
// number, visibility, library implant and component, sizes, colours, guide
// ring and connector angle. A click on a cell shows or hides, recolours,
// exchanges the library item or opens the cell editor on a size the implant
// lets the user type (a library implant's sizes are its item's; its
// connector's height and angle only with the generic connector); a click on
// a heading gives row 0's value to the other rows that such a click or edit
// could change. Each change is recorded on the implant tool's undo stack
// first and rendered in the four views while the dialog stays open.
#include "lists/CListCtrlObjects.h"

class CQlmCoreImplant;
class CQlmImplant3D;
class CQlmImplantRings;
class CQlmImplants;
class vtkImplantCustom;
class vtkImplantLib;

class CListCtrlImplants : public CListCtrlObjects {
public:
  enum Column {
    Mark,
    Number,
    Visible,
    ImplantName,
    ConnectorVisible,
    ComponentName,
    Diameter,
    Length,
    ConnectorHeight,
    ScrewColour,
    ConnectorColour,
    Ring,
    Angle
  };

  // Not owned; set by the host dialog before the first paint.
  CQlmImplants* Implants = nullptr;
  CQlmCoreImplant* Core = nullptr;
  CQlmImplantRings* Rings = nullptr;
  // The implant library in use (pick-lists); null: the library cells do nothing.
  vtkImplantLib* Library = nullptr;

  // The marks from the implants' selected flags.
  void FillList() override;
  // Whether a click on the cell may open the editor (and a heading click change it).
  bool IsEditable(int row, int column) const;

protected:
  void InsertColumns() override;
  void OnClick(int row, int column) override;
  void OnColumnClick(int column) override;
  void OnEndLabelEdit(int row, int column, const CString* text) override;

private:
  CQlmImplant3D& Implant(int row) const;
  // Texts, images and colours of row `row` from its implant.
  void ShowRow(int row);
  void ShowAllRows();
  void ToggleVisible(int row);
  bool PickFromLibrary(int row, int column, int mode, const CString& name, const vtkImplantCustom*& chosen);
  void ChooseImplant(int row);
  void ChooseComponent(int row);
  void ChooseColour(int row, bool screw);
  // The implant `row` shown or hidden, its ring following its own flag.
  void SetVisible(int row, int visible);
  // The typed size or angle of a column: false, changing nothing, when it is
  // out of the column's bounds or equals the current one.
  bool ApplyValue(int row, int column, float value);
  float ValueOf(int row, int column) const;
  void CopyFromFirstRow(int column, int row);
};
