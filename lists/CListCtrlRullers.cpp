/*
 * Lists every ruler of the project with its mark, visibility, length, the view it belongs to and
 * its colour. Visibility and colour changes go straight to the ruler container, with no undo step,
 * and each one sets ChangedRullers. Marks live only in the list: filling clears them, and a
 * heading click copies row 0's mark to the others.
 */
#include "lists/CListCtrlRullers.h"

#include "objects/CQlmRullerBase.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerSource.h"
#include "tools/CQlmCoreObject.h"

namespace {

constexpr UINT RullersBitmap = 192;

// Any group other than axial, panoramic or cross sections is named 3D.
const char* ViewName(CQlmRullers::Group group) {
  switch (group) {
    case CQlmRullers::AxialGroup:
      return "Axial";
    case CQlmRullers::PanoramicGroup:
      return "Panorâmica";
    case CQlmRullers::CrossGroup:
      return "Trans";
    default:
      return "3D";
  }
}

}  // namespace

void CListCtrlRullers::InsertColumns() {
  this->CreateImages(RullersBitmap);
  this->AddColumn(Mark, "S.", 25, Cell::Mark);
  this->AddColumn(Visible, "Visibilidade", 30, Cell::Image, 3);
  this->AddColumn(Size, "Tamanho", 60, Cell::Text, 5);
  this->AddColumn(View, "Janela", 80, Cell::Text, 5);
  this->AddColumn(Colour, "Cor", 40, Cell::Colour);
}

void CListCtrlRullers::FillList() {
  this->DeleteAllItems();
  const int count = this->Rullers ? this->Rullers->GetCount() : 0;
  for (int row = 0; row < count; ++row) {
    this->InsertItem(row, CString());
    this->SetCheck(row, FALSE);
    this->ShowRow(row);
  }
}

void CListCtrlRullers::ShowRow(int row) {
  const CQlmRullerBase& ruller = *this->Rullers->GetRullerAt(row);
  this->SetItemImage(row, Visible, VisibilityImage(ruller.GetVisibility()));
  // Two decimals are shown: a size of 7.5 appears as 7.50.
  this->SetItemText(row, Size, CString::Formatted("%.2f", double(ruller.GetSource()->GetSize())));
  // The row's group, found by Locate, names the view.
  this->SetItemText(row, View, ViewName(this->Rullers->Locate(row).View));
  this->SetItemColour(row, Colour, ColourRef(ruller.GetColor()));
}

void CListCtrlRullers::ChooseColour(int row) {
  CQlmRullerBase& ruller = *this->Rullers->GetRullerAt(row);
  float colour[3];
  if (!CQlmCoreObject::AskColour(ruller.GetColor(), colour)) return;
  ruller.SetColor(colour[0], colour[1], colour[2]);
  // The flag is set only after a colour was chosen, because a cancelled dialog returns above.
  this->ChangedRullers = true;
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

void CListCtrlRullers::OnClick(int row, int column) {
  // A click outside the rows, or with no ruler container, does nothing.
  if (row < 0 || !this->Rullers || row >= this->Rullers->GetCount()) return;
  switch (column) {
    case Mark:
      return this->FlipMark(row);
    case Visible:
      this->Rullers->SetVisibilityAt(row, !this->Rullers->GetRullerAt(row)->GetVisibility());
      this->ChangedRullers = true;
      this->ShowRow(row);
      this->RenderViews(AllViews);
      return;
    case Colour:
      return this->ChooseColour(row);
    default:
      return;
  }
}

// Row 0 holds the first ruler of the first group that has one.
void CListCtrlRullers::OnColumnClick(int column) {
  if (!this->Rullers || this->GetItemCount() == 0) return;
  if (column == Mark) {
    // Marks are copied in the list only; no ruler is selected or changed.
    for (int row = 1; row < this->GetItemCount(); ++row) this->SetCheck(row, this->GetCheck(0));
    this->Invalidate();
  } else if (column == Visible) {
    // Every ruler takes row 0's visibility; for example, if row 0 is hidden, all rulers are
    // hidden. The rows are redrawn and then the views.
    const int visible = this->Rullers->GetRullerAt(0)->GetVisibility();
    for (int row = 0; row < this->Rullers->GetCount(); ++row) this->Rullers->SetVisibilityAt(row, visible);
    this->ChangedRullers = true;
    for (int row = 0; row < this->GetItemCount(); ++row) this->ShowRow(row);
    this->RenderViews(AllViews);
  }
}
