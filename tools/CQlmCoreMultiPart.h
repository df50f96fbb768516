#pragma once
// The tool of the endodontic and orthodontic objects, multi-part objects of
// a body and up to 50 parts (CQlmCoreEndoImp, CQlmCoreOrtoImp differ only
// in the family). In insert mode (1) a left click on empty space in the
// axial view, the panoramic view or a cross-section cell adds an object of
// the tool bar's current item there and selects it; a click on an object
// (its body or any part) selects it and inserts nothing; in the 3D view a
// click only selects. Move (2), rotate (3) and select (4) as every object
// tool (CQlmCoreObject); any other mode does nothing.
//
// A right click on the selected object opens its context menu: on the body
// the item, "Cor", "Visibilidade", "Delete" and a sub-menu per present part;
// on a part that part's entries alone. Every change is recorded first in the
// undo snapshots (MultiPartUndoRecord), which Undo and Redo walk.
#include <memory>

#include "platform/gui/QlmGuiConstants.h"
#include "tools/CQlmCoreObject.h"
#include "tools/CQlmUndoRecords.h"
#include "tools/MultiPartUndoRecord.h"

class CLibraryToolBar;
class CMenu;
class CQlmMultiPart3D;
class CQlmMultiPartAxial;
class CQlmMultiPartCross9;
class CQlmMultiPartCut;
class CQlmMultiPartPanoramic;
class CQlmMultiPartPickList;
class CString;
class vtkLibrary;
class vtkMultiPartItem;
template <class Item>
class CQlmMultiPartList;

class CQlmCoreMultiPart : public CQlmCoreObject {
public:
  // Modes above select (the composite's scale) do nothing, not even the menu.
  void OnMainViewEvent() override;
  void OnCrossViewEvent() override;

  // Pane 1 of the status bar: the family's text with the selected object's name.
  void UpdateStatusBar() override;

  // Records object `index` (-1: the selected one) before a change of kind
  // `action` (QlmUndoAction) of part slot `part` (-1: the whole object);
  // without `keepRedo` the redo snapshots are emptied. Nothing is recorded
  // or announced for an index that names no object (a creation pushed by
  // Redo excepted) or a slot outside -1 .. 49.
  using CQlmUndoable::PushUndo;
  void PushUndo(int action, int index, int part, int keepRedo) override;
  // False when there was no record, or when it was dropped (its item is in no
  // library any more, or its index lies outside the lists): then no object
  // changes and an item's absence is told in the status bar.
  bool Undo() override;
  bool Redo() override;

  const CQlmUndoRecords<MultiPartUndoRecord>& GetRecords() const { return this->Records; }

  // Object `index`'s colour (0 to 1) or shown flag, respectively that of its
  // part slot k, in the four views.
  void SetColour(int index, const float rgb[3]);
  void SetPartColour(int index, int k, const float rgb[3]);
  void SetVisibility(int index, int visible);
  void SetPartVisibility(int index, int k, int visible);

  // Menu commands: the body's, and those of part slot k as 10 (k + 1) + action.
  enum MenuCommand { ReplaceItem = 1, ChooseColour = 2, Hide = 3, Remove = 4 };
  static constexpr int PartCommandBase = 10;

protected:
  CQlmCoreMultiPart() = default;

  // ---- The family (CQlmCoreMultiPartOf over its container)
  virtual CQlmMultiPartList<CQlmMultiPart3D>* Objects3D() const = 0;
  virtual CQlmMultiPartAxial* AxialCut(int index) const = 0;
  virtual CQlmMultiPartCross9* CrossCut(int index) const = 0;
  virtual CQlmMultiPartPanoramic* PanoramicCut(int index) const = 0;
  // The container's operations (CQlmMultiPartContainer).
  virtual int AddObject(const void* window, const double point[3], const CString& libraryName, const CString& libraryId,
                        const CString& itemName, int cell, int position) = 0;
  virtual int ReplaceObject(const CString& libraryName, const CString& libraryId, const CString& itemName,
                            int index) = 0;
  virtual int SetPartSection(int index, const CString& libraryName, const CString& libraryId, const CString& itemName,
                             int k, const CString& sectionName) = 0;
  virtual void RemoveSelected() = 0;
  // The item in any library (current first, then the library files); null when none holds it.
  virtual vtkMultiPartItem* FindItem(const CString& libraryName, const CString& itemName,
                                     const CString& libraryId) const = 0;
  // The item in the current library only, when its identifier is `libraryId`; else null.
  virtual vtkMultiPartItem* FindItemInCurrentLibrary(const CString& itemName, const CString& libraryId) const = 0;
  virtual vtkLibrary* CurrentLibrary() const = 0;
  virtual CLibraryToolBar* ToolBar() const = 0;
  virtual std::unique_ptr<CQlmMultiPartPickList> NewPickList() const = 0;
  virtual Kind UndoFamily() const = 0;
  // The status text with "%s" for the selected object's name, and the one without selection.
  virtual const char* SelectedText() const = 0;
  virtual const char* NoneSelectedText() const = 0;

  int GetSelectedIndex() const override;
  bool InsertItem(const void* window, const double point[3], int cell) override;
  void GetPositionInView(int view, int index, int cell, double position[3]) override;
  void PreviewDrag(int view, int index, int cell, const double drag[16]) override;
  void CommitDrag(int view, int index, int cell) override;
  void GetPlacement(int index, double matrix[16]) const override;
  void SetPlacement(int index, const double matrix[16]) override;
  void RunContextMenu(int view, int index) override;

private:
  CQlmMultiPart3D& Object(int index) const;
  // Visits the object's four representations: 3D, axial, cross sections, panoramic.
  template <class Visit>
  void ForFour(int index, Visit visit);

  // Context menu (CQlmCoreMultiPartMenu.cpp).
  int PickedPart(int view, int index) const;
  void BuildBodyMenu(CMenu& menu, int index) const;
  static void AppendPartEntries(CMenu& menu, int k, const CString& title);
  void RunMenuCommand(UINT command, int view, int index, const QPoint& at);
  void RunPartCommand(int action, int k, int view, int index, const QPoint& at);
  void ReplaceFromPickList(int index, const QPoint& at);
  void ChangeSectionFromPickList(int index, int k, const QPoint& at);
  void ChangeColour(int index, int k);
  void TogglePart(int view, int index, int k);
  void DeleteSelected(int index);

  // Snapshots (CQlmCoreMultiPartUndo.cpp).
  void Snapshot(MultiPartUndoRecord& record) const;
  // The redo record of `undone`: its part slot, and the object as it is now.
  void CopyToRedo(MultiPartUndoRecord& redo, const MultiPartUndoRecord& undone) const;
  bool Applicable(const MultiPartUndoRecord& record, bool redo) const;
  void Apply(const MultiPartUndoRecord& record, bool redo);
  void Restore(const MultiPartUndoRecord& record);
  void Recreate(const MultiPartUndoRecord& record, int position);
  void RestoreParts(int index, const MultiPartUndoRecord& record);
  void DeleteObject(int index);

  CQlmUndoRecords<MultiPartUndoRecord> Records;
};
