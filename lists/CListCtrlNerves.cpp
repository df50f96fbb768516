/*
 * Shows each nerve of the project as a row and applies clicks straight to the nerve container,
 * with no undo step. A click on the visibility image flips the nerve and renders the views. A
 * click on the name opens the cell editor, whose result comes back through OnEndLabelEdit. A click
 * on the colour asks for a colour first.
 */
#include "lists/CListCtrlNerves.h"

#include "objects/CQlmNerve.h"
#include "objects/CQlmNerves.h"
#include "tools/CQlmCoreObject.h"

namespace {
constexpr UINT NervesBitmap = 191;
}  // namespace

// Callers check the row against the container's count first.
CQlmNerve& CListCtrlNerves::Nerve(int row) const { return *this->Nerves->GetNerveList()->GetListItemAt(row); }

void CListCtrlNerves::InsertColumns() {
  this->CreateImages(NervesBitmap);
  this->AddColumn(Visible, "Visibilidade", 30, Cell::Image, 3);
  this->AddColumn(Name, "Nome", 140, Cell::Text, 5);
  this->AddColumn(Colour, "Cor", 40, Cell::Colour);
}

void CListCtrlNerves::FillList() {
  this->DeleteAllItems();
  const int count = this->Nerves ? this->Nerves->GetCount() : 0;
  for (int row = 0; row < count; ++row) {
    this->InsertItem(row, CString());
    this->ShowRow(row);
  }
}

void CListCtrlNerves::ShowRow(int row) {
  const CQlmNerve& nerve = this->Nerve(row);
  this->SetItemImage(row, Visible, VisibilityImage(nerve.GetVisible()));
  this->SetItemText(row, Name, nerve.GetName());
  this->SetItemColour(row, Colour, ColourRef(nerve.GetColor()));
}

void CListCtrlNerves::ChooseColour(int row) {
  float colour[3];
  if (!CQlmCoreObject::AskColour(this->Nerve(row).GetColor(), colour)) return;
  this->Nerves->SetColor(row, colour);
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

void CListCtrlNerves::OnClick(int row, int column) {
  if (row < 0 || !this->Nerves || row >= this->Nerves->GetCount()) return;
  switch (column) {
    case Visible:
      this->Nerves->SetVisibility(row, !this->Nerve(row).GetVisible());
      this->ShowRow(row);
      this->RenderViews(AllViews);
      return;
    case Name:
      this->EditCell(row, Name);
      return;
    case Colour:
      return this->ChooseColour(row);
    default:
      return;
  }
}

void CListCtrlNerves::OnEndLabelEdit(int row, int column, const CString* text) {
  // A null text, a column other than the name or a row no longer in the container changes nothing.
  if (!text || column != Name || !this->Nerves || row < 0 || row >= this->Nerves->GetCount()) return;
  const std::optional<CString> name = StorableName(*text);
  // A name the project file cannot keep has already been refused with a message, and the old name
  // stays.
  if (!name) return;
  // The nerve and the cell receive the composed name, not the typed text.
  this->Nerve(row).SetName(*name);
  this->SetItemText(row, Name, *name);
}
