/*
 * Keeps a list view in step with the geometry container's objects. FillList makes one row per
 * object, and ShowRow writes each cell from the object and from the container's cut flags. OnClick
 * toggles a flag through GetFlag and SetFlag, or opens the colour dialog or the cell editor.
 * OnColumnClick spreads row 0's value, and OnEndLabelEdit stores an accepted name. After a change
 * the touched rows are rewritten and the views the column affects are rendered, which is all of
 * them for a colour.
 */
#include "lists/CListCtrl3DObjects.h"

#include "objects/CQlmGeometries.h"
#include "tools/CQlmCoreObject.h"

namespace {

constexpr UINT ObjectsBitmap = 191;

// The view each cut column's outline lies in (CQlmObject::CutShown's index).
int CutOf(int column) { return column - CListCtrl3DObjects::AxialCut; }

// Relies on the three cut columns being consecutive in Column, so CutOf maps AxialCut, CrossCut
// and PanoramicCut to 0, 1 and 2.
bool IsCut(int column) { return column >= CListCtrl3DObjects::AxialCut && column <= CListCtrl3DObjects::PanoramicCut; }

// The views a change of the column's flag shows in.
int ViewsOf(int column) {
  // Visible, Transparency and Shine fall to the default and render only the 3D view.
  switch (column) {
    case CListCtrl3DObjects::AxialCut:
      return CListCtrlObjects::AxialView;
    case CListCtrl3DObjects::CrossCut:
      return CListCtrlObjects::CrossView;
    case CListCtrl3DObjects::PanoramicCut:
      return CListCtrlObjects::PanoramicView;
    default:
      return CListCtrlObjects::View3D;
  }
}

}  // namespace

// No range or null check: callers keep row within the object list and Geometries set.
CQlmObject& CListCtrl3DObjects::Object(int row) const { return *this->Geometries->GetObjectList().GetListItemAt(row); }

void CListCtrl3DObjects::InsertColumns() {
  this->CreateImages(ObjectsBitmap);
  this->AddColumn(Visible, "Visibilidade", 30, Cell::Image, 3);
  this->AddColumn(Name, "Nome", 120, Cell::Text, 5);
  this->AddColumn(Colour, "Cor", 40, Cell::Colour);
  this->AddColumn(Transparency, "Transparência", 40, Cell::Image, 9);
  this->AddColumn(Shine, "Brilho", 40, Cell::Image, 9);
  this->AddColumn(AxialCut, "Axial", 45, Cell::Image, 3);
  this->AddColumn(CrossCut, "Trans", 45, Cell::Image, 3);
  this->AddColumn(PanoramicCut, "Panorâmica", 45, Cell::Image, 3);
}

void CListCtrl3DObjects::FillList() {
  this->DeleteAllItems();
  const int count = this->Geometries ? this->Geometries->GetObjectList().GetCount() : 0;
  for (int row = 0; row < count; ++row) {
    this->InsertItem(row, CString());
    this->ShowRow(row);
  }
}

void CListCtrl3DObjects::ShowRow(int row) {
  const CQlmObject& object = this->Object(row);
  this->SetItemImage(row, Visible, VisibilityImage(object.GetVisibility()));
  this->SetItemText(row, Name, object.Name);
  this->SetItemColour(row, Colour, ColourRef(object.GetColor()));
  this->SetItemImage(row, Transparency, object.GetDepthSort() ? DepthSorted : Opaque);
  this->SetItemImage(row, Shine, object.GetShine() ? Shiny : Dull);
  // The cut flags come from the container, by row and view index, not from the object.
  for (int column = AxialCut; column <= PanoramicCut; ++column)
    this->SetItemImage(row, column, VisibilityImage(this->Geometries->GetCutShown(row, CutOf(column))));
}

int CListCtrl3DObjects::GetFlag(int row, int column) const {
  const CQlmObject& object = this->Object(row);
  switch (column) {
    case Visible:
      return object.GetVisibility();
    case Transparency:
      return object.GetDepthSort();
    case Shine:
      return object.GetShine();
    default:
      return this->Geometries->GetCutShown(row, CutOf(column));
  }
}

void CListCtrl3DObjects::SetFlag(int row, int column, int value) {
  CQlmObject& object = this->Object(row);
  switch (column) {
    case Visible:
      return object.SetVisibility(value);
    case Transparency:
      return object.SetDepthSort(value);
    case Shine:
      return object.SetShine(value);
    default:
      return this->Geometries->SetCutShown(row, CutOf(column), value);
  }
}

void CListCtrl3DObjects::ChooseColour(int row) {
  float colour[3];
  if (!CQlmCoreObject::AskColour(this->Object(row).GetColor(), colour)) return;
  // Set through the container rather than the object, and all views are rendered, since the
  // outlines in the three 2D views take the colour too.
  this->Geometries->SetColor(row, colour);
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

void CListCtrl3DObjects::OnClick(int row, int column) {
  // Rows outside 0 to count - 1 are ignored, as are clicks made while Geometries is unset.
  if (row < 0 || !this->Geometries || row >= this->Geometries->GetObjectList().GetCount()) return;
  switch (column) {
    case Name:
      this->EditCell(row, Name);
      return;
    case Colour:
      return this->ChooseColour(row);
    case Visible:
    case Transparency:
    case Shine:
    case AxialCut:
    case CrossCut:
    case PanoramicCut:
      // Toggle: 0 becomes 1 and any nonzero value becomes 0.
      this->SetFlag(row, column, !this->GetFlag(row, column));
      this->ShowRow(row);
      this->RenderViews(ViewsOf(column));
      return;
    default:
      return;
  }
}

void CListCtrl3DObjects::OnColumnClick(int column) {
  if (!this->Geometries || this->GetItemCount() == 0) return;
  if (column == Colour) {
    const CQlmObject& first = this->Object(0);
    // Copied out first so the source values stay fixed while the loop also writes row 0.
    const float colour[3] = {first.GetColor()[0], first.GetColor()[1], first.GetColor()[2]};
    // Row 0 too: its outlines take the colour of its surface.
    for (int row = 0; row < this->GetItemCount(); ++row) this->Geometries->SetColor(row, colour);
  } else if (column == Visible || column == Transparency || column == Shine || IsCut(column)) {
    // Read once; the loop starts at row 1, so row 0 only supplies the value.
    const int value = this->GetFlag(0, column);
    for (int row = 1; row < this->GetItemCount(); ++row) this->SetFlag(row, column, value);
  } else {
    // Name and any other column change nothing and render nothing.
    return;
  }
  for (int row = 0; row < this->GetItemCount(); ++row) this->ShowRow(row);
  this->RenderViews(column == Colour ? AllViews : ViewsOf(column));
}

void CListCtrl3DObjects::OnEndLabelEdit(int row, int column, const CString* text) {
  // A null text is the editor's Escape, and only the Name column is stored.
  if (!text || column != Name || !this->Geometries || row < 0 || row >= this->GetItemCount()) return;
  const std::optional<CString> name = StorableName(*text);
  // A refused name leaves both the object and the cell text as they were.
  if (!name) return;
  this->Object(row).Name = *name;
  this->SetItemText(row, Name, *name);
}
