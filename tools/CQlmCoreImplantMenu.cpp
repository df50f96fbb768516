// The implant tool's context menu (resource 192) on the selected implant:
// sizes, connector tilt, library implant and component, colours,
// visibility, delete.
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <QPoint>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/CQlmQuorvantile.h"
#include "app/QlmResourceIds.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "libraries/CDialogCustomList.h"
#include "libraries/QlmImplantSizes.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkImplantLib.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantRing3D.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "platform/gui/CMenu.h"
#include "tools/CQlmCoreImplant.h"
#include "tools/QlmUndoAction.h"
#include "views/CDialogFloat.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// These ids are the menu resource's item ids: TrackPopupMenu returns them and RunMenuCommand
// switches on them, so each must match the resource.
enum Command : UINT {
  ChooseImplant = 33171,
  ChooseComponent = 33172,
  Diameter = 32924,
  Length = 32925,
  ConnectorHeight = 32926,
  ConnectorAngle = 32939,
  ScrewColour = 32927,
  ConnectorColour = 32928,
  ShowImplant = 32929,
  ShowConnector = 32930,
  ShowRing = 32931,
  DeleteImplant = 32932,
};

// The sizes a value box takes, compared as floats, the type they are kept in.
bool Accepted(UINT command, float value) {
  // Any command other than Diameter or Length is checked against the connector-height range;
  // EditSize calls this only with the three size commands.
  if (command == Diameter) return QlmImplantSizes::Diameter.Holds(value);
  if (command == Length) return QlmImplantSizes::Length.Holds(value);
  return QlmImplantSizes::ConnectorHeight.Holds(value);
}

}  // namespace

void CQlmCoreImplant::RunContextMenu(int view, int index) {
  // Only the cross view has a cell; other views pass -1, which TiltConnector uses only for the
  // cross view.
  const int cell = view == QlmView::Cross ? this->Owner->StyleCross->GetRecord()->CurrentCell : -1;
  CQlmQuorvantile& q = *this->Owner;
  const QPoint screen = this->MenuPoint(view);

  // Pending renders are flushed before the menu opens, because TrackPopupMenu does not return
  // until a choice is made or the menu is dismissed.
  this->FlushRenders(view);

  CMenu menu;
  // If the menu fails to load, the call ends with nothing changed.
  if (!menu.LoadMenu(IDR_IMPLANT_MENU)) return;
  CMenu& popup = *menu.GetSubMenu(0);
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(index);
  // The ring check follows the ring object itself; it is unchecked when there is no ring container
  // or no ring at this index.
  const bool ringShown = q.RingContainer && index < q.RingContainer->GetCount() &&
                         q.RingContainer->GetList3D()->GetListItemAt(index)->GetVisible();
  popup.CheckMenuItem(ShowRing, ringShown ? MF_CHECKED : MF_UNCHECKED);
  popup.CheckMenuItem(ShowImplant, implant.GetVisible() ? MF_CHECKED : MF_UNCHECKED);
  popup.CheckMenuItem(ShowConnector, implant.GetShowConector() ? MF_CHECKED : MF_UNCHECKED);
  std::vector<UINT> disabled;
  // A library implant with a library component has angle, diameter, length and height greyed. On
  // "Standard", only diameter and length are greyed, so height and angle stay editable. A generic
  // implant keeps all four.
  if (HasLibraryComponent(implant)) disabled = {ConnectorAngle, Diameter, Length, ConnectorHeight};
  else if (implant.LibraryImplant) disabled = {Diameter, Length};
  // Without the implant library, choosing an implant is greyed; choosing a component also requires
  // a library implant.
  if (!q.LibraryAvailable[CQlmQuorvantile::Implants]) disabled.push_back(ChooseImplant);
  if (!q.LibraryAvailable[CQlmQuorvantile::Implants] || !implant.LibraryImplant) disabled.push_back(ChooseComponent);
  for (UINT id : disabled) popup.EnableMenuItem(id, MF_GRAYED);

  // TPM_RETURNCMD makes the menu return the chosen id instead of posting it; 0 means the menu was
  // dismissed.
  const UINT command = popup.TrackPopupMenu(TPM_RETURNCMD, screen.x(), screen.y(), nullptr);
  if (command) this->RunMenuCommand(command, view, cell, screen.x(), screen.y());
}

void CQlmCoreImplant::RunMenuCommand(UINT command, int view, int cell, int x, int y) {
  switch (command) {
    case Diameter:
    case Length:
    case ConnectorHeight:
      // Each case hands the command to its handler; unknown ids do nothing.
      return this->EditSize(command, x, y);
    case ConnectorAngle:
      return this->EditConnectorAngle(view, cell, x, y);
    case ScrewColour:
    case ConnectorColour:
      return this->ChooseColour(command);
    case ShowImplant:
      return this->ToggleImplant();
    case ShowConnector:
      return this->ToggleConnector();
    case ShowRing:
      return this->ToggleRing();
    case DeleteImplant:
      return this->DeleteSelected();
    case ChooseImplant:
      return this->ChooseLibraryImplant(x, y);
    case ChooseComponent:
      return this->ChooseLibraryComponent(x, y);
    default:
      return;
  }
}

// The typed value, when the box ended with OK and it is a number; a click
// that closed the box keeps the next moves from dragging.
std::optional<float> CQlmCoreImplant::AskValue(float current, int x, int y) {
  CDialogFloat box;
  box.x = x;
  box.y = y;
  box.SetValue(current);
  const INT_PTR result = box.DoModal();
  if (result == CDialogFloat::ClickedOutside) this->SkipMoves = MovesSkippedAfterClick;
  // Both Cancel and a click outside the box yield no value.
  if (result != IDOK) return std::nullopt;
  return box.GetValue();
}

void CQlmCoreImplant::EditSize(UINT command, int x, int y) {
  const CQlmQuorvantile& q = *this->Owner;
  const int i = this->GetSelectedIndex();
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  // All three current sizes are copied so that only the edited one changes: for diameter 4, length
  // 10 and height 2, typing 12 for Length gives Resize(i, 4, 12, 2).
  float size[3] = {implant.GetDiameter(), implant.GetLength(), implant.GetConectorHeight()};
  const int which = command == Diameter ? 0 : command == Length ? 1 : 2;
  const std::optional<float> value = this->AskValue(size[which], x, y);
  // A cancelled, out-of-range or unchanged value pushes no snapshot and changes nothing.
  if (!value || !Accepted(command, *value) || *value == size[which]) return;
  size[which] = *value;
  // The snapshot is pushed before Resize, so it holds the sizes from before the edit.
  this->PushUndo(QlmUndoAction::Item, i, 0);
  this->Resize(i, size[0], size[1], size[2]);
  // RebuildRing also updates the status bar and renders every view.
  this->RebuildRing(i);
}

void CQlmCoreImplant::Resize(int i, float diameter, float length, float connectorHeight) {
  CQlmQuorvantile& q = *this->Owner;
  // Out-of-range indices are ignored.
  if (i < 0 || i >= q.ImplantContainer->GetCount()) return;
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  if (implant.LibraryImplant) {
    // Only a generic connector's height can be typed: it stays the generic connector.
    const auto* library = vtkImplantLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Implants]);
    // When the library in use is an implant library, it supplies the identifier and name;
    // otherwise the implant's stored identifier and platform are reused.
    const CString identifier = library ? library->Identifier : implant.LibraryIdentifier;
    const CString name = library ? library->Name : implant.Platform;
    const CString implantName = implant.ImplantName;
    // The component becomes "Standard" whatever it was before, with the typed connector height.
    q.ImplantContainer->ChangeLibraryImplant(i, identifier, name, implantName, GenericComponent, diameter, length,
                                             connectorHeight);
  } else {
    q.ImplantContainer->ChangeImplant(i, diameter, length, connectorHeight);
  }
}

void CQlmCoreImplant::EditConnectorAngle(int view, int cell, int x, int y) {
  const int i = this->GetSelectedIndex();
  const float current = this->Owner->ImplantContainer->GetList3D()->GetListItemAt(i)->GetConectorAngle();
  const std::optional<float> angle = this->AskValue(current, x, y);
  // A cancelled or unchanged angle pushes nothing.
  if (!angle || *angle == current) return;
  // The snapshot is for the selected implant (-1), which is the same implant as i.
  this->PushUndo(QlmUndoAction::Placement, -1, 0);
  this->TiltConnector(i, *angle, view, cell);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

// A straight connector has no tilt direction yet: it is first tilted in the
// plane of the view.
void CQlmCoreImplant::TiltConnector(int i, float angle, int view, int cell) {
  CQlmImplants& implants = *this->Owner->ImplantContainer;
  if (i < 0 || i >= implants.GetCount()) return;
  CQlmImplant3D& implant = *implants.GetList3D()->GetListItemAt(i);
  // Exactly 0 marks a straight connector; once it has an angle, only SetConectorAngle runs.
  if (implant.GetConectorAngle() == 0.0f) {
    vtkNew<vtkTransform> tilt;
    // The cross and panoramic views tilt about Z; the axial view, and any other view, tilts about
    // X. For example, 15 degrees entered from the panoramic view becomes RotateZ(15) on the
    // panoramic representation only.
    if (view == QlmView::Cross || view == QlmView::Panoramic) tilt->RotateZ(angle);
    else tilt->RotateX(angle);
    if (view == QlmView::Cross) {
      // The cross representation takes the cell, so the matrix applies to that cell's cut.
      implants.GetListCross()->GetListItemAt(i)->SetConectorUserMatrix(cell, tilt->GetMatrix());
      implants.GetListCross()->GetListItemAt(i)->ApplyUserMatrix(cell);
    } else if (view == QlmView::Panoramic) {
      implants.GetListPanoramic()->GetListItemAt(i)->SetConectorUserMatrix(tilt->GetMatrix());
      implants.GetListPanoramic()->GetListItemAt(i)->ApplyUserMatrix();
    } else {
      implants.GetListAxial()->GetListItemAt(i)->SetConectorUserMatrix(tilt->GetMatrix());
      implants.GetListAxial()->GetListItemAt(i)->ApplyUserMatrix();
    }
  }
  implant.SetConectorAngle(angle);
}

void CQlmCoreImplant::ChooseColour(UINT command) {
  CQlmQuorvantile& q = *this->Owner;
  const int i = this->GetSelectedIndex();
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  const bool screw = command == ScrewColour;
  float colour[3];
  // A cancelled colour dialog pushes no snapshot.
  if (!AskColour(screw ? implant.GetScrewColor() : implant.GetConectorColor(), colour)) return;
  this->PushUndo(QlmUndoAction::Colour, -1, 0);
  float screwColour[3];
  float connectorColour[3];
  // Only the chosen part takes the new colour; the other part passes its current colour, because
  // SetColours always sets both.
  std::copy_n(screw ? colour : implant.GetScrewColor(), 3, screwColour);
  std::copy_n(screw ? implant.GetConectorColor() : colour, 3, connectorColour);
  this->SetColours(i, screwColour, connectorColour);
  this->RenderAllViews();
}

// The implant and its ring hidden or shown together, and deselected.
void CQlmCoreImplant::ToggleImplant() {
  CQlmQuorvantile& q = *this->Owner;
  const int i = this->GetSelectedIndex();
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  this->PushUndo(QlmUndoAction::Visibility, -1, 0);
  this->SetImplantVisible(i, !implant.GetVisible());
  // Implant and ring are each flipped from their own state: an implant shown with its ring hidden
  // becomes an implant hidden with its ring shown.
  this->SetRingVisible(i, !this->RingVisible(i));
  // Deselecting makes the status bar fall back to the bare labels.
  q.ImplantContainer->SetSelected(i, 0);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

void CQlmCoreImplant::ToggleConnector() {
  const int i = this->GetSelectedIndex();
  const CQlmImplant3D& implant = *this->Owner->ImplantContainer->GetList3D()->GetListItemAt(i);
  this->PushUndo(QlmUndoAction::Visibility, -1, 0);
  // The connector flag is flipped on every representation of the implant.
  this->SetConnectorVisible(i, !implant.GetShowConector());
  this->RenderAllViews();
}

// Not recorded: it cannot be undone.
void CQlmCoreImplant::ToggleRing() {
  const int i = this->GetSelectedIndex();
  // The ring's current state, or the implant's ring flag when there is no ring, is flipped and
  // nothing is recorded.
  this->SetRingVisible(i, !this->RingVisible(i));
  this->RenderAllViews();
}

void CQlmCoreImplant::DeleteSelected() {
  CQlmQuorvantile& q = *this->Owner;
  // The snapshot is taken by index before anything is removed; the removal itself then goes by the
  // selection.
  this->PushUndo(QlmUndoAction::Deleted, this->GetSelectedIndex(), 0);
  RemoveSelected(*q.ImplantContainer, q.RingContainer);
  this->UpdateStatusBar();
  this->RenderAllViews();
}

// The pick-list of `library` at (x, y) in `mode` with `name` preselected:
// whether Enter or a double click chose an entry (a list ended without one is
// no choice); its item, null for "Standard", goes to `chosen`.
bool CQlmCoreImplant::PickFromLibrary(vtkImplantLib* library, const CQlmImplant3D& implant, int mode,
                                      const CString& name, int x, int y, vtkImplantCustom*& chosen) {
  CDialogCustomList list;
  list.X = x;
  list.Y = y;
  list.Library = library;
  list.LibraryId = implant.LibraryIdentifier;
  list.LibraryName = implant.Platform;
  list.ItemName = name;
  list.Mode = mode;
  // chosen is written even when no entry was chosen, so callers must test the return value first.
  const bool entryChosen = this->RunPickList(list);
  chosen = vtkImplantCustom::SafeDownCast(list.ChosenItem);
  return entryChosen;
}

void CQlmCoreImplant::ChooseLibraryImplant(int x, int y) {
  CQlmQuorvantile& q = *this->Owner;
  auto* library = vtkImplantLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Implants]);
  if (!library) return;
  const int i = this->GetSelectedIndex();
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  vtkImplantCustom* chosen = nullptr;
  // Mode 1 lists implants with the current name preselected; closing the list without a choice, or
  // choosing "Standard", changes nothing.
  if (!this->PickFromLibrary(library, implant, 1, implant.ImplantName, x, y, chosen) || !chosen) return;
  this->PushUndo(QlmUndoAction::Item, i, 0);
  const CString componentName = implant.ComponentName;
  // The component name and connector height are kept; diameter and length come from the chosen
  // implant.
  q.ImplantContainer->ChangeLibraryImplant(i, library->Identifier, library->Name, chosen->Name, componentName,
                                           chosen->Diameter, chosen->Length, implant.GetConectorHeight());
  this->RebuildRing(i);
}

// The entry "Standard" is the generic connector of 2.5 mm.
void CQlmCoreImplant::ChooseLibraryComponent(int x, int y) {
  CQlmQuorvantile& q = *this->Owner;
  auto* library = vtkImplantLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Implants]);
  if (!library) return;
  const int i = this->GetSelectedIndex();
  CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(i);
  // The connector is made visible before the list opens, even when nothing is then chosen.
  implant.SetVisibilityConector(1);
  vtkImplantCustom* component = nullptr;
  // Mode 2 lists components; here a null item is a valid choice of "Standard", unlike in
  // ChooseLibraryImplant.
  if (!this->PickFromLibrary(library, implant, 2, implant.ComponentName, x, y, component)) return;
  this->PushUndo(QlmUndoAction::Item, i, 0);
  const CString implantName = implant.ImplantName;
  // Choosing "Standard" gives the component name "Standard" with 2.5 mm; a library component gives
  // its own name and Length. Diameter and length are kept.
  q.ImplantContainer->ChangeLibraryImplant(i, library->Identifier, library->Name, implantName,
                                           component ? component->Name : CString(GenericComponent),
                                           implant.GetDiameter(), implant.GetLength(),
                                           component ? component->Length : GenericComponentHeight);
  this->RebuildRing(i);
}

void CQlmCoreImplant::RebuildRing(int i) {
  CQlmQuorvantile& q = *this->Owner;
  // After the rebuild, the ring is set to the current axial slice, first cross index and panoramic
  // curve, so it matches what each view shows.
  if (CQlmImplantRings* rings = q.RingContainer) {
    rings->RebuildRing(i);
    rings->SetAxialIndex(q.CTFilter->GetAxialFilter()->GetCurrentSlice());
    rings->SetCrossIndex(q.CTFilter->GetCrossFilter()->GetFirstIndex());
    rings->SetPanoramicIndex(q.PanoramicCalc->GetCurrentCurve());
  }
  this->UpdateStatusBar();
  this->RenderAllViews();
}

int CQlmCoreImplant::RingVisible(int i) const {
  const CQlmImplantRings* rings = this->Owner->RingContainer;
  // With a ring at i, the ring object's visibility answers; otherwise the implant's stored
  // RingVisible flag does.
  if (rings && i < rings->GetCount()) return rings->GetList3D()->GetListItemAt(i)->GetVisible();
  return this->Owner->ImplantContainer->GetList3D()->GetListItemAt(i)->RingVisible;
}

void CQlmCoreImplant::SetRingVisible(int i, int visible) {
  CQlmQuorvantile& q = *this->Owner;
  if (q.RingContainer) q.RingContainer->SetVisibility(i, visible);
  // The implant's RingVisible flag is kept in step, so RingVisible still has an answer when no
  // ring object exists.
  if (i < q.ImplantContainer->GetCount()) q.ImplantContainer->GetList3D()->GetListItemAt(i)->RingVisible = visible;
}

void CQlmCoreImplant::SetImplantVisible(int i, int visible) {
  CQlmImplants& implants = *this->Owner->ImplantContainer;
  if (i < 0 || i >= implants.GetCount()) return;
  // ForEachRepresentation applies the lambda to each representation of implant i.
  ForEachRepresentation(implants, i, [visible](auto& implant) { implant.SetVisibility(visible); });
}

void CQlmCoreImplant::SetConnectorVisible(int i, int visible) {
  CQlmImplants& implants = *this->Owner->ImplantContainer;
  if (i < 0 || i >= implants.GetCount()) return;
  ForEachRepresentation(implants, i, [visible](auto& implant) { implant.SetVisibilityConector(visible); });
}

void CQlmCoreImplant::SetColours(int i, const float screw[3], const float connector[3]) {
  CQlmImplants& implants = *this->Owner->ImplantContainer;
  if (i < 0 || i >= implants.GetCount()) return;
  // Both colours are set on every representation, so the unchanged one is written again with its
  // old value.
  ForEachRepresentation(implants, i, [screw, connector](auto& implant) {
    implant.SetScrewColor(screw[0], screw[1], screw[2]);
    implant.SetConectorColor(connector[0], connector[1], connector[2]);
  });
}
