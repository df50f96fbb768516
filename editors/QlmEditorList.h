#pragma once
// The entries of the library editors' lists: each carries the toolkit
// object it shows as its data, so what is edited or removed is always that
// object, whatever the entry's position.
#include <vtkCollection.h>
#include <vtkObject.h>

#include "platform/gui/CListBox.h"

class vtkLibraryItem;

namespace QlmEditorList {

// Appends an entry; its index.
int AddEntry(CListBox& list, const CString& text, vtkObject* data);
// Appends every `Item` of `items` under `label(item)`; other objects are left out.
template <class Item, class Label>
void ListItems(CListBox& list, vtkCollection* items, Label label) {
  for (int index = 0; index < items->GetNumberOfItems(); ++index) {
    if (auto* item = Item::SafeDownCast(items->GetItemAsObject(index))) AddEntry(list, label(item), item);
  }
}
// Appends every library item of `items` under its name.
void ListItems(CListBox& list, vtkCollection* items);
// Replaces the entry at `index` by `text` at the same place (not sorted), with `data`.
void ReplaceEntry(CListBox& list, int index, const CString& text, vtkObject* data);
// Replaces the selected entry by `item`'s name at the same place, selected.
void RelabelSelected(CListBox& list, vtkLibraryItem* item);
// The object of the entry at `index`; null for a bad index or another type.
template <class T>
T* EntryAt(const CListBox& list, int index) {
  return T::SafeDownCast(static_cast<vtkObject*>(list.GetItemDataPtr(index)));
}
// The selected entry's object; null without a selection.
template <class T>
T* SelectedEntry(const CListBox& list) {
  const int selected = list.GetCurSel();
  return selected == LB_ERR ? nullptr : EntryAt<T>(list, selected);
}

}  // namespace QlmEditorList
