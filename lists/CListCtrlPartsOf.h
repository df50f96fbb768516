#pragma once
// The part list beside an endodontic or orthodontic object list: one row per
// present part slot of the object marked there (SetObject), numbered
// "<object>-<slot + 1>", with the part's visibility, colour and section. A
// click shows or hides the part, recolours it or exchanges its section for
// another that may stand at that position of the object's item (`PickList`
// in mode 2, the item looked up in the library in use only). Each change is
// recorded first on the family's tool (`Core`) for that part slot and
// rendered in the four views. Without an object the list is empty.
#include <vector>

#include "lists/CListCtrlObjects.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartContainer.h"
#include "tools/CQlmCoreObject.h"
#include "tools/QlmUndoAction.h"

template <class Kind, class Core, class PickList>
class CListCtrlPartsOf : public CListCtrlObjects {
public:
  enum Column { Number, Visible, Colour, Section };
  using Container = CQlmMultiPartContainer<Kind>;
  using Library = typename Kind::Library;

  // Not owned; the object list copies its own into them at its first paint.
  Container* Objects = nullptr;
  Core* Tool = nullptr;
  Library* CurrentLibrary = nullptr;

  // The parts of `object` (a 3D object of Objects; null: none) from now on;
  // nothing changes when it is the one shown already.
  void SetObject(CQlmMultiPart3D* object) {
    if (object == this->Current) return;
    this->Current = object;
    this->FillList();
    this->Invalidate();
  }
  CQlmMultiPart3D* GetObject() const { return this->Current; }

  // Row r is the r-th present slot of the object, in slot order.
  void FillList() override {
    this->DeleteAllItems();
    this->Slots.clear();
    if (!this->Current || this->ObjectIndex() < 0) return;
    for (int k = 0; k < CQlmMultiPart3D::MaximumParts; ++k) {
      if (!this->Current->HasPart(k)) continue;
      const int row = this->InsertItem(this->GetItemCount(), CString());
      this->Slots.push_back(k);
      this->ShowRow(row);
    }
  }

protected:
  void InsertColumns() override {
    this->CreateImages(PartBitmap);
    this->AddColumn(Number, "Indice", 50, Cell::Text, 5);
    this->AddColumn(Visible, "Visibil", 50, Cell::Image, 3);
    this->AddColumn(Colour, "Cor", 50, Cell::Colour);
    this->AddColumn(Section, "Implante", 170, Cell::Text, 5);
  }

  void OnClick(int row, int column) override {
    if (!this->Current || !this->Tool || row < 0 || row >= int(this->Slots.size())) return;
    const int index = this->ObjectIndex();
    if (index < 0) return;
    switch (column) {
      case Visible:
        return this->TogglePart(row, index);
      case Colour:
        return this->ChooseColour(row, index);
      case Section:
        return this->ChooseSection(row, index);
      default:
        return;
    }
  }

private:
  static constexpr UINT PartBitmap = 190;

  // The object's index in the container, -1 when it is no longer there.
  int ObjectIndex() const {
    for (int i = 0; this->Objects && i < this->Objects->GetCount(); ++i) {
      if (this->Objects->GetList3D()->GetListItemAt(i) == this->Current) return i;
    }
    return -1;
  }

  void ShowRow(int row) {
    const int k = this->Slots[row];
    this->SetItemText(row, Number, CString::Formatted("%d-%d", this->ObjectIndex() + 1, k + 1));
    this->SetItemImage(row, Visible, VisibilityImage(this->Current->GetPartVisible(k)));
    this->SetItemColour(row, Colour, ColourRef(this->Current->GetPartColor(k)));
    this->SetItemText(row, Section, this->Current->GetPartName(k));
  }

  void TogglePart(int row, int index) {
    const int k = this->Slots[row];
    this->Tool->PushUndo(QlmUndoAction::Visibility, index, k, 0);
    this->Tool->SetPartVisibility(index, k, !this->Current->GetPartVisible(k));
    this->ShowRow(row);
    this->RenderViews(AllViews);
  }

  // Recorded only when the user chose a colour: a cancelled dialog leaves no undo step.
  void ChooseColour(int row, int index) {
    const int k = this->Slots[row];
    float colour[3];
    if (!CQlmCoreObject::AskColour(this->Current->GetPartColor(k), colour)) return;
    this->Tool->PushUndo(QlmUndoAction::Colour, index, k, 0);
    this->Tool->SetPartColour(index, k, colour);
    this->ShowRow(row);
    this->RenderViews(AllViews);
  }

  // An object whose item the library in use does not hold offers no sections.
  void ChooseSection(int row, int index) {
    const int k = this->Slots[row];
    const CQlmMultiPart3D& object = *this->Current;
    auto* item =
        Container::FindItemInLibrary(this->CurrentLibrary, object.LibraryName, object.GetName(), object.LibraryId);
    if (!item) return;
    PickList list;
    list.Library = this->CurrentLibrary;
    list.LibraryId = object.LibraryId;
    list.LibraryName = object.LibraryName;
    list.ItemName = object.GetPartName(k);
    list.Mode = 2;
    list.PositionIndex = k;
    list.MainItem = item;
    if (!this->RunPickList(list, row, Section) || !list.ChosenSection) return;
    this->Tool->PushUndo(QlmUndoAction::Item, index, k, 0);
    this->Objects->SetPartSection(index, object.LibraryName, object.LibraryId, item->Name, k, list.ChosenSection->Name);
    this->Tool->UpdateStatusBar();
    this->ShowRow(row);
    this->RenderViews(AllViews);
  }

  CQlmMultiPart3D* Current = nullptr;
  // The part slot of each row.
  std::vector<int> Slots;
};
