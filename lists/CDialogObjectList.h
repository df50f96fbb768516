#pragma once
// What the list dialogs of the teeth, meshes, endodontic, orthodontic and
// implant objects share around their object list (row i is object i of the
// container):
//
//   opening: a selected object is deselected while the family's tool writes
//     the status bar (which then names none), then selected again;
//   "Delete": each marked object in turn, first row first, is recorded for
//     undo with its row index at that moment and removed with all its
//     representations; then the list is filled again and the views rendered;
//   OK (its button or Enter, which no button takes, wherever the focus is):
//     only the first marked object that is visible ends up selected in the
//     four views;
//   "Imprimir": the rows as a printed list report (CQlmListReport).
//
// The creator writes the views, container and tool into the list (a member's
// `List`) and the project's file title into FileTitle before DoModal.
#include <initializer_list>
#include <vector>

#include "lists/CQlmListReport.h"
#include "platform/gui/CDialog.h"

class CListCtrlObjects;
class CQlm3DWindow;
class CQlm3DWindow9;
class CQlmUndoable;

class CDialogObjectList : public CDialog {
public:
  // The project's file title, printed after "Paciente".
  CString FileTitle;

  // The four views, written into the object list (and from there into a part list).
  void SetWindows(CQlm3DWindow* axial, CQlm3DWindow9* cross, CQlm3DWindow* panoramic, CQlm3DWindow* view3D);

  // A layout of one list under `label`, then "Delete", "Imprimir" and the closing button `closeId`.
  static QlmDialogTemplate Layout(UINT id, const char* caption, const char* label, UINT listId, UINT deleteId,
                                  UINT printId, UINT closeId, const char* closeText);

  // The report "Imprimir" prints: document name, header line and a row per object of the list.
  CQlmListReport Report();

protected:
  // A list of the layout: its label, its control and its height in dialog units.
  struct ListPane {
    const char* Label;
    UINT ListID;
    int Height;
  };
  // The lists one under the other, each under its label, then "Delete", "Imprimir" and the closing button `closeId`.
  static QlmDialogTemplate StackedLayout(UINT id, const char* caption, std::initializer_list<ListPane> lists,
                                         UINT deleteId, UINT printId, UINT closeId, const char* closeText);

  // `deleteId` and `printId` are the dialog's "Delete" and "Imprimir" buttons.
  CDialogObjectList(const QlmDialogTemplate& dialogTemplate, UINT deleteId, UINT printId, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The embedded object list.
  virtual CListCtrlObjects& ObjectList() = 0;
  // The family's tool: undo records and the status bar; null when not given.
  virtual CQlmUndoable* Tool() const = 0;
  // The container's objects.
  virtual int ObjectCount() const = 0;
  // Object i's 3D representation (de)selected.
  virtual void Select3D(int i, int selected) = 0;
  // Object i (de)selected in all four representations.
  virtual void Select(int i, int selected) = 0;
  // Object i's 3D representation is visible.
  virtual bool IsVisible(int i) const = 0;
  // The first object selected in 3D, -1 for none.
  virtual int SelectedIndex() const = 0;
  // Removes every object selected in 3D, with what belongs to it.
  virtual void RemoveSelected() = 0;
  // After the deletions, before the list fills again.
  virtual void OnObjectsDeleted() {}

  // The report's document name, header and rows (the list's rows, in order).
  virtual const char* ReportName() const = 0;
  virtual const char* ReportHeader() const { return "Índice \tNome"; }
  virtual std::vector<CQlmListReport::Row> ReportRows() = 0;
  // The number of rows the report covers: the list's rows, at most the objects.
  int ReportCount();

private:
  void OnDelete();
  void DeselectAll3D();
};
