/*
 * Keeps each list entry's text and its object together: every change sets the object as the
 * entry's data right after the string, so an edit or removal reads the object back from the entry
 * rather than from a parallel array.
 */
#include "editors/QlmEditorList.h"

#include "libraries/vtkLibraryItem.h"

namespace QlmEditorList {

int AddEntry(CListBox& list, const CString& text, vtkObject* data) {
  const int index = list.AddString(text);
  list.SetItemDataPtr(index, data);
  return index;
}

void ListItems(CListBox& list, vtkCollection* items) {
  ListItems<vtkLibraryItem>(list, items, [](const vtkLibraryItem* item) { return item->Name; });
}

void ReplaceEntry(CListBox& list, int index, const CString& text, vtkObject* data) {
  // Deleting and then inserting at the same index keeps the entry's place; the new entry has no
  // data of its own, so the object is set again.
  list.DeleteString(index);
  list.InsertString(index, text);
  list.SetItemDataPtr(index, data);
}

void RelabelSelected(CListBox& list, vtkLibraryItem* item) {
  const int index = list.GetCurSel();
  ReplaceEntry(list, index, item->Name, item);
  // The selection is set back on the same index after the entry was replaced there.
  list.SetCurSel(index);
}

}  // namespace QlmEditorList
