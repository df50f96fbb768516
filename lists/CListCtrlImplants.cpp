/*
 * Binds the implant container to a list view, one row per implant, and lets each cell act on its
 * implant through the tool Core. OnClick dispatches by column to a mark flip, the visibility or
 * ring toggles, library pick-lists for the implant and its connector, the colour dialog or the
 * cell editor. Typed sizes and the angle return through OnEndLabelEdit into ApplyValue, which
 * checks InBounds and skips unchanged values. Visibility, library, colour, size and angle changes
 * push an undo record for the row before acting. A heading click copies row 0 into the other rows
 * through the same setters.
 */
#include "lists/CListCtrlImplants.h"

#include <algorithm>
#include <optional>

#include "libraries/CDialogCustomList.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkImplantLib.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplants.h"
#include "platform/QlmNumberFormat.h"
#include "tools/CQlmCoreImplant.h"
#include "tools/QlmUndoAction.h"
#include "views/QlmView.h"

namespace {

constexpr UINT ImplantBitmap = 190;
// The name and height ChooseComponent writes when the connector pick returns no item.
constexpr const char* GenericComponent = "Standard";
constexpr float GenericComponentHeight = 2.5f;

// The bounds of a typed value; the diameter's lower one compared in double
// precision, so that 0.1 typed (held as the float 0.100000001) passes.
bool InBounds(int column, float value) {
  // Only the four value columns have bounds; any other column fails, so ApplyValue refuses it.
  // Lower bounds are exclusive except for the connector height.
  switch (column) {
    case CListCtrlImplants::Diameter:
      return double(value) > 0.1 && value < 10.0f;
    case CListCtrlImplants::Length:
      // A length of 1 or 100 is refused; 1.5 and 99.9 are accepted.
      return value > 1.0f && value < 100.0f;
    case CListCtrlImplants::ConnectorHeight:
      return double(value) >= 0.1 && value < 100.0f;
    case CListCtrlImplants::Angle:
      return value > -180.0f && value < 180.0f;
    default:
      return false;
  }
}

// Two decimals: 4.1 shows as "4.10" and 3.456 as "3.46".
CString Size(float value) { return CString::Formatted("%.2f", double(value)); }

}  // namespace

// No range or null check: callers keep row below the container's count and Implants set.
CQlmImplant3D& CListCtrlImplants::Implant(int row) const { return *this->Implants->GetList3D()->GetListItemAt(row); }

void CListCtrlImplants::InsertColumns() {
  this->CreateImages(ImplantBitmap);
  this->AddColumn(Mark, "Sel.", 30, Cell::Mark);
  this->AddColumn(Number, "Índice", 40, Cell::Text, 5);
  this->AddColumn(Visible, "Visibilidade", 40, Cell::Image, 3);
  this->AddColumn(ImplantName, "Implante", 90, Cell::Text, 5);
  this->AddColumn(ConnectorVisible, "C.Visibilidade", 30, Cell::Image, 3);
  this->AddColumn(ComponentName, "Conector", 90, Cell::Text, 5);
  this->AddColumn(Diameter, "Diâmetro", 55, Cell::Text, 5);
  this->AddColumn(Length, "Comprimento", 55, Cell::Text, 5);
  this->AddColumn(ConnectorHeight, "C.Comprimento", 55, Cell::Text, 5);
  this->AddColumn(ScrewColour, "I. Cor", 50, Cell::Colour);
  this->AddColumn(ConnectorColour, "C. Cor", 50, Cell::Colour);
  this->AddColumn(Ring, "Anilha", 50, Cell::Image, 9);
  this->AddColumn(Angle, "Ângulo", 50, Cell::Text, 5);
}

void CListCtrlImplants::FillList() {
  this->DeleteAllItems();
  const int count = this->Implants ? this->Implants->GetCount() : 0;
  for (int row = 0; row < count; ++row) {
    this->InsertItem(row, CString());
    // Each time the list fills, the mark starts out as the implant's selected flag.
    this->SetCheck(row, this->Implant(row).GetSelected());
    this->ShowRow(row);
  }
}

void CListCtrlImplants::ShowRow(int row) {
  const CQlmImplant3D& implant = this->Implant(row);
  // Rows are numbered from 1 and padded to two places: row 0 shows " 1" and row 11 shows "12".
  this->SetItemText(row, Number, CString::Formatted("%2d", row + 1));
  this->SetItemImage(row, Visible, VisibilityImage(implant.GetVisible()));
  this->SetItemText(row, ImplantName, implant.ImplantName);
  this->SetItemImage(row, ConnectorVisible, VisibilityImage(implant.GetShowConector()));
  this->SetItemText(row, ComponentName, implant.ComponentName);
  this->SetItemText(row, Diameter, Size(implant.GetDiameter()));
  this->SetItemText(row, Length, Size(implant.GetLength()));
  this->SetItemText(row, ConnectorHeight, Size(implant.GetConectorHeight()));
  this->SetItemColour(row, ScrewColour, ColourRef(implant.GetScrewColor()));
  this->SetItemColour(row, ConnectorColour, ColourRef(implant.GetConectorColor()));
  this->SetItemImage(row, Ring, this->Core && this->Core->RingVisible(row) ? RingShown : RingHidden);
  this->SetItemText(row, Angle, CString::Formatted("%.1f", double(implant.GetConectorAngle())));
}

void CListCtrlImplants::ShowAllRows() {
  for (int row = 0; row < this->GetItemCount(); ++row) this->ShowRow(row);
}

// A library implant keeps its diameter and length. Its connector height and angle can be typed
// only when its connector is the generic one. Other columns are never editable.
bool CListCtrlImplants::IsEditable(int row, int column) const {
  const CQlmImplant3D& implant = this->Implant(row);
  switch (column) {
    case Diameter:
    case Length:
      return !implant.LibraryImplant;
    case ConnectorHeight:
    case Angle:
      return !implant.LibraryImplant || implant.GenericComponent;
    default:
      return false;
  }
}

void CListCtrlImplants::OnClick(int row, int column) {
  // Unlike the 3D list, Core is needed too; rows outside the container are ignored.
  if (row < 0 || !this->Implants || !this->Core || row >= this->Implants->GetCount()) return;
  switch (column) {
    case Mark:
      return this->FlipMark(row);
    case Visible:
      return this->ToggleVisible(row);
    case ImplantName:
      return this->ChooseImplant(row);
    case ConnectorVisible:
      // Toggled with no undo record. Like Ring, it breaks out to the shared row rewrite and render
      // below.
      this->Core->SetConnectorVisible(row, !this->Implant(row).GetShowConector());
      break;
    case Diameter:
    case Length:
    case ConnectorHeight:
    case Angle:
      // A click on a cell that can't be edited does nothing.
      if (this->IsEditable(row, column)) this->EditCell(row, column);
      return;
    case ComponentName:
      return this->ChooseComponent(row);
    case ScrewColour:
    case ConnectorColour:
      return this->ChooseColour(row, column == ScrewColour);
    case Ring:
      this->Core->SetRingVisible(row, !this->Core->RingVisible(row));
      break;
    default:
      return;
  }
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

void CListCtrlImplants::SetVisible(int row, int visible) {
  this->Core->SetImplantVisible(row, visible);
  // Applies the ring's current flag again right after the implant's visibility changes; the flag
  // itself stays as it was.
  this->Core->SetRingVisible(row, this->Core->RingVisible(row));
}

void CListCtrlImplants::ToggleVisible(int row) {
  // The undo record is pushed before the visibility changes.
  this->Core->PushUndo(QlmUndoAction::Visibility, row, 0);
  this->SetVisible(row, !this->Implant(row).GetVisible());
  // Showing or hiding also deselects the implant in the container.
  this->Implants->SetSelected(row, 0);
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

// The pick-list of the library in use at the cell, mode `mode`, `name`
// preselected: whether an entry was chosen; its item (null for "Standard") in `chosen`.
bool CListCtrlImplants::PickFromLibrary(int row, int column, int mode, const CString& name,
                                        const vtkImplantCustom*& chosen) {
  // Without a library nothing opens and `chosen` is left as the caller set it.
  if (!this->Library) return false;
  const CQlmImplant3D& implant = this->Implant(row);
  CDialogCustomList list;
  list.Library = this->Library;
  list.LibraryId = implant.LibraryIdentifier;
  list.LibraryName = implant.Platform;
  list.ItemName = name;
  list.Mode = mode;
  const bool accepted = this->RunPickList(list, row, column);
  // Null when the dialog chose nothing or its item isn't a vtkImplantCustom; each caller decides
  // what null means.
  chosen = vtkImplantCustom::SafeDownCast(list.ChosenItem);
  return accepted;
}

// The rebuilt implant keeps the connector; its ring is rebuilt and the views rendered.
void CListCtrlImplants::ChooseImplant(int row) {
  const CQlmImplant3D& implant = this->Implant(row);
  const vtkImplantCustom* chosen = nullptr;
  // A cancelled pick, or one that carries no item, leaves the implant as it was and pushes no undo
  // record.
  if (!this->PickFromLibrary(row, ImplantName, 1, implant.ImplantName, chosen) || !chosen) return;
  this->Core->PushUndo(QlmUndoAction::Item, row, 0);
  // Taken by value before ChangeLibraryImplant, so the name passed on doesn't depend on the
  // implant being changed.
  const CString componentName = implant.ComponentName;
  // Passes the library's identifier and name, the chosen diameter and length, and the kept
  // connector with its height.
  this->Implants->ChangeLibraryImplant(row, this->Library->Identifier, this->Library->Name, chosen->Name, componentName,
                                       chosen->Diameter, chosen->Length, implant.GetConectorHeight());
  // The ring is rebuilt to suit the new size; only the list is repainted here.
  this->Core->RebuildRing(row);
  this->ShowRow(row);
  this->Invalidate();
}

// "Standard", the first entry, carries no item: the generic connector.
void CListCtrlImplants::ChooseComponent(int row) {
  const CQlmImplant3D& implant = this->Implant(row);
  const vtkImplantCustom* component = nullptr;
  // Here an accepted pick with no item is valid: it is "Standard".
  if (!this->PickFromLibrary(row, ComponentName, 2, implant.ComponentName, component)) return;
  this->Core->PushUndo(QlmUndoAction::Item, row, 0);
  const CString implantName = implant.ImplantName;
  this->Implants->ChangeLibraryImplant(row, this->Library->Identifier, this->Library->Name, implantName,
                                       component ? component->Name : CString(GenericComponent), implant.GetDiameter(),
                                       implant.GetLength(), component ? component->Length : GenericComponentHeight);
  this->Core->RebuildRing(row);
  this->ShowRow(row);
  this->Invalidate();
}

// Recorded only when the user chose a colour: a cancelled dialog leaves no undo step.
void CListCtrlImplants::ChooseColour(int row, bool screw) {
  const CQlmImplant3D& implant = this->Implant(row);
  float colour[3];
  if (!CQlmCoreImplant::AskColour(screw ? implant.GetScrewColor() : implant.GetConectorColor(), colour)) return;
  this->Core->PushUndo(QlmUndoAction::Colour, row, 0);
  float screwColour[3];
  float connectorColour[3];
  // SetColours takes both colours, so after a screw pick the screw gets the new colour and the
  // connector keeps its current one, and the other way round.
  std::copy_n(screw ? colour : implant.GetScrewColor(), 3, screwColour);
  std::copy_n(screw ? implant.GetConectorColor() : colour, 3, connectorColour);
  this->Core->SetColours(row, screwColour, connectorColour);
  this->ShowRow(row);
  this->RenderViews(AllViews);
}

void CListCtrlImplants::OnEndLabelEdit(int row, int column, const CString* text) {
  // A null text is the editor's Escape.
  if (!text || !this->Implants || !this->Core || row < 0 || row >= this->Implants->GetCount()) return;
  // Text that doesn't parse as a number changes nothing.
  const std::optional<float> number = QlmNumberFormat::FieldFloat(text->Str());
  if (number && this->ApplyValue(row, column, *number)) this->RenderViews(AllViews);
}

float CListCtrlImplants::ValueOf(int row, int column) const {
  const CQlmImplant3D& implant = this->Implant(row);
  switch (column) {
    case Diameter:
      return implant.GetDiameter();
    case Length:
      return implant.GetLength();
    case ConnectorHeight:
      return implant.GetConectorHeight();
    default:
      // Any other column reads the angle; callers pass only the four value columns.
      return implant.GetConectorAngle();
  }
}

bool CListCtrlImplants::ApplyValue(int row, int column, float value) {
  // An out-of-bounds or unchanged value returns false, with no undo record and no render: typing
  // 4.00 over a 4.00 diameter does nothing.
  if (!InBounds(column, value) || value == this->ValueOf(row, column)) return false;
  if (column == Angle) {
    this->Core->PushUndo(QlmUndoAction::Placement, row, 0);
    this->Core->TiltConnector(row, value, QlmView::Axial, -1);
  } else {
    const CQlmImplant3D& implant = this->Implant(row);
    float size[3] = {implant.GetDiameter(), implant.GetLength(), implant.GetConectorHeight()};
    // The typed value replaces its own one of the three current sizes, indexed from Diameter; the
    // other two are passed on unchanged.
    size[column - Diameter] = value;
    this->Core->PushUndo(QlmUndoAction::Item, row, 0);
    this->Core->Resize(row, size[0], size[1], size[2]);
    // Resizing rebuilds the ring too, as the implant and connector choices do.
    this->Core->RebuildRing(row);
  }
  this->ShowRow(row);
  return true;
}

void CListCtrlImplants::OnColumnClick(int column) {
  if (!this->Implants || !this->Core || this->GetItemCount() == 0) return;
  // Number and the two name columns are not copied, nor is any index outside the columns.
  if (column == Number || column == ImplantName || column == ComponentName || column < 0 || column > Angle) return;
  for (int row = 1; row < this->GetItemCount(); ++row) this->CopyFromFirstRow(column, row);
  this->ShowAllRows();
  this->RenderViews(AllViews);
}

// The sizes and the angle go through the edit's setter, to the rows whose cell could be edited.
void CListCtrlImplants::CopyFromFirstRow(int column, int row) {
  const CQlmImplant3D& first = this->Implant(0);
  const CQlmImplant3D& implant = this->Implant(row);
  switch (column) {
    case Mark:
      // Only the list's check box is copied; the implant's selection isn't touched here.
      this->SetCheck(row, this->GetCheck(0));
      return;
    case Visible:
      this->Core->PushUndo(QlmUndoAction::Visibility, row, 0);
      return this->SetVisible(row, first.GetVisible());
    case ConnectorVisible:
      this->Core->PushUndo(QlmUndoAction::Visibility, row, 0);
      return this->Core->SetConnectorVisible(row, first.GetShowConector());
    case ScrewColour:
    case ConnectorColour:
      this->Core->PushUndo(QlmUndoAction::Colour, row, 0);
      // Only the clicked colour comes from row 0; the row keeps its other colour.
      return this->Core->SetColours(row, column == ScrewColour ? first.GetScrewColor() : implant.GetScrewColor(),
                                    column == ConnectorColour ? first.GetConectorColor() : implant.GetConectorColor());
    case Ring:
      return this->Core->SetRingVisible(row, this->Core->RingVisible(0));
    default:
      // Each row goes through ApplyValue, with its own bounds check and undo record; a library
      // row's diameter, for one, stays put.
      if (this->IsEditable(row, column)) this->ApplyValue(row, column, this->ValueOf(0, column));
      return;
  }
}
