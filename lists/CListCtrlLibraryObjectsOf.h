#pragma once
// The list of the objects placed from one library kind (`Kind`, see
// CQlmLibraryObjectContainer): one row per object with its mark, number,
// visibility, colour and item name. The mark is a single choice that selects
// the object in the views; a click shows or hides the object (deselecting it,
// the row keeps its mark), recolours it or exchanges its library item through
// `PickList`. Each change is recorded first on the kind's tool (`Core`:
// PushUndo, SetColour, SetVisibility) and rendered in the four views.
#include "lists/CListCtrlObjects.h"
#include "objects/CQlmLibraryObjectContainer.h"
#include "tools/CQlmCoreObject.h"
#include "tools/QlmUndoAction.h"

template <class Kind, class Core, class PickList>
class CListCtrlLibraryObjectsOf : public CListCtrlObjects {
public:
  enum Column { Mark, Number, Visible, Colour, Name };
  using Container = CQlmLibraryObjectContainer<Kind>;
  using Object = typename Kind::Object;
  using Library = typename Kind::Library;

  // Not owned; set by the host dialog before the first paint.
  Container* Objects = nullptr;
  Core* Tool = nullptr;
  // The library in use (pick-list); null: the name cells do nothing.
  Library* CurrentLibrary = nullptr;

  // The marks from the objects' selected flags.
  void FillList() override {
    this->DeleteAllItems();
    const int count = this->Objects ? this->Objects->GetCount() : 0;
    for (int row = 0; row < count; ++row) {
      this->InsertItem(row, CString());
      this->SetCheck(row, this->ObjectAt(row).GetSelected());
      this->ShowRow(row);
    }
    this->OnMarkChanged();
  }

  // The object of the marked row, null for none.
  Object* GetMarkedObject() const {
    for (int row = 0; row < this->GetItemCount(); ++row) {
      if (this->GetCheck(row)) return &this->ObjectAt(row);
    }
    return nullptr;
  }

protected:
  // The heading of the name column.
  virtual const char* NameHeading() const { return "STL"; }
  // Records object `row` before a change of kind `action` (QlmUndoAction).
  virtual void PushUndo(int action, int row) { this->Tool->PushUndo(action, row, 0); }
  // The marked row has changed (a click, a fill).
  virtual void OnMarkChanged() {}
  // The marked row's object has been rebuilt from another item (it may lie where the old one did).
  virtual void OnMarkedObjectReplaced() {}

  Object& ObjectAt(int row) const { return *this->Objects->GetList3D()->GetListItemAt(row); }

  void InsertColumns() override {
    this->CreateImages(ObjectBitmap);
    this->AddColumn(Mark, "Sel.", 30, Cell::Mark);
    this->AddColumn(Number, "Indice", 50, Cell::Text, 5);
    this->AddColumn(Visible, "Visibilidade", 50, Cell::Image, 3);
    this->AddColumn(Colour, "Cor", 50, Cell::Colour);
    this->AddColumn(Name, this->NameHeading(), 150, Cell::Text, 5);
  }

  void OnClick(int row, int column) override {
    if (row < 0 || !this->Objects || !this->Tool || row >= this->Objects->GetCount()) return;
    switch (column) {
      case Mark:
        return this->ToggleMark(row);
      case Visible:
        return this->ToggleVisible(row);
      case Colour:
        return this->ChooseColour(row);
      case Name:
        return this->ChooseItem(row);
      default:
        return;
    }
  }

private:
  static constexpr UINT ObjectBitmap = 190;

  void ShowRow(int row) {
    const Object& object = this->ObjectAt(row);
    this->SetItemText(row, Number, CString::Formatted("%2d", row + 1));
    this->SetItemImage(row, Visible, VisibilityImage(object.GetVisible()));
    this->SetItemColour(row, Colour, ColourRef(object.GetColor()));
    this->SetItemText(row, Name, object.GetName());
  }

  // Single choice: the row's mark inverted, every other one cleared, the views' selection following.
  void ToggleMark(int row) {
    const BOOL marked = !this->GetCheck(row);
    for (int other = 0; other < this->GetItemCount(); ++other) {
      this->SetCheck(other, FALSE);
      this->Objects->SetSelected(other, 0);
    }
    this->SetCheck(row, marked);
    this->Objects->SetSelected(row, marked);
    this->OnMarkChanged();
    this->RenderViews(AllViews);
  }

  void ToggleVisible(int row) {
    this->PushUndo(QlmUndoAction::Visibility, row);
    this->Tool->SetVisibility(row, !this->ObjectAt(row).GetVisible());
    this->Objects->SetSelected(row, 0);
    this->ShowRow(row);
    this->RenderViews(AllViews);
  }

  // Recorded only when the user chose a colour: a cancelled dialog leaves no undo step.
  void ChooseColour(int row) {
    float colour[3];
    if (!CQlmCoreObject::AskColour(this->ObjectAt(row).GetColor(), colour)) return;
    this->PushUndo(QlmUndoAction::Colour, row);
    this->Tool->SetColour(row, colour);
    this->ShowRow(row);
    this->RenderViews(AllViews);
  }

  void ChooseItem(int row) {
    if (!this->CurrentLibrary) return;
    const Object& object = this->ObjectAt(row);
    PickList list;
    list.Library = this->CurrentLibrary;
    list.LibraryId = object.LibraryId;
    list.LibraryName = object.LibraryName;
    list.ItemName = object.GetName();
    list.Mode = 1;
    if (!this->RunPickList(list, row, Name) || !list.ChosenItem) return;
    this->PushUndo(QlmUndoAction::Item, row);
    this->Objects->ReplaceObject(this->CurrentLibrary->Name, this->CurrentLibrary->Identifier, list.ChosenItem->Name,
                                 row);
    this->ShowRow(row);
    if (this->GetCheck(row)) this->OnMarkedObjectReplaced();
    this->RenderViews(AllViews);
  }
};
