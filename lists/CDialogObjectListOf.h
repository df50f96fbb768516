#pragma once
// A list dialog (see CDialogObjectList) over the object list `List`, whose
// fields `ObjectsField` and `ToolField` hold the container and the family's
// tool: the container's 3D list gives the selection and visibility, its
// SetSelected and RemoveSelected act on all four representations.
#include <vector>

#include "lists/CDialogObjectList.h"
#include "platform/CString.h"
#include "platform/gui/CDataExchange.h"

template <class List, auto ObjectsField, auto ToolField>
class CDialogObjectListOf : public CDialogObjectList {
public:
  List Control;

protected:
  // `listId`: the template's list view, which Control subclasses.
  CDialogObjectListOf(const QlmDialogTemplate& dialogTemplate, UINT listId, UINT deleteId, UINT printId, CWnd* parent)
      : CDialogObjectList(dialogTemplate, deleteId, printId, parent), ListID(listId) {}

  void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, this->ListID, this->Control); }

  CListCtrlObjects& ObjectList() override { return this->Control; }
  CQlmUndoable* Tool() const override { return this->Control.*ToolField; }
  int ObjectCount() const override { return this->Container() ? this->Container()->GetCount() : 0; }
  void Select3D(int i, int selected) override { this->Object(i).SetSelected(selected); }
  void Select(int i, int selected) override { this->Container()->SetSelected(i, selected); }
  bool IsVisible(int i) const override { return this->Object(i).GetVisible() != 0; }
  int SelectedIndex() const override {
    return this->Container() ? this->Container()->GetList3D()->GetSelectedIndex() : -1;
  }
  void RemoveSelected() override { this->Container()->RemoveSelected(); }

  auto* Container() const { return this->Control.*ObjectsField; }
  auto& Object(int i) const { return *this->Container()->GetList3D()->GetListItemAt(i); }

  // "   <number> \t <name>" of object i, numbered from 1.
  CString NameRow(int i) const { return CString::Formatted("   %d \t %s", i + 1, this->Object(i).GetName().c_str()); }
  // A name row per row of the list.
  std::vector<CQlmListReport::Row> NameRows() {
    std::vector<CQlmListReport::Row> rows;
    for (int i = 0; i < this->ReportCount(); ++i) rows.push_back({CQlmListReport::ObjectX, this->NameRow(i)});
    return rows;
  }

private:
  UINT ListID;
};
