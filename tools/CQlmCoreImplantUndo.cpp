// The implant tool's undo and redo snapshots: each records one implant
// before a change and is reversed by the action it names.
#include <vtkMatrix4x4.h>

#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "app/CUndoHistory.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantRing3D.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "tools/CQlmCoreImplant.h"
#include "tools/QlmUndoAction.h"
#include "views/CQlm3DWindow.h"

// An index of -1 means the selected implant. A Created record pushed with keepRedo set skips the
// range check, so its recorded index is accepted even when it lies outside the current list. Every
// other push is dropped when the index is out of range. When a history is attached, the entry is
// registered there under the Implant kind.
void CQlmCoreImplant::PushUndo(int action, int index, int /*part*/, int keepRedo) {
  if (index == -1) index = this->GetSelectedIndex();
  const bool recreatedByRedo = keepRedo && action == QlmUndoAction::Created;
  if (!recreatedByRedo && (index < 0 || index >= this->Owner->ImplantContainer->GetCount())) return;
  this->Records.Push(action, index, keepRedo, [this](ImplantUndoRecord& record) { this->Fill(record); });
  if (this->History) this->History->Push(Implant, keepRedo);
}

// Records.Undo gets three callbacks: whether the top record still applies, a filler that snapshots
// the implant's present state into the redo record, and the reversal itself. FinishUndo receives
// what Records.Undo returns.
bool CQlmCoreImplant::Undo() {
  return this->FinishUndo(
      this->Records.Undo([this](const ImplantUndoRecord& record) { return this->Applicable(record, false); },
                         [this](ImplantUndoRecord& redo, const ImplantUndoRecord&) { this->Fill(redo); },
                         [this](const ImplantUndoRecord& record) { this->Reverse(record, false); }));
}

// The second callback re-pushes an undo record for the same action and index with keepRedo 1. That
// is the flag that lets a Created record through PushUndo's range check.
bool CQlmCoreImplant::Redo() {
  return this->FinishUndo(
      this->Records.Redo([this](const ImplantUndoRecord& record) { return this->Applicable(record, true); },
                         [this](const ImplantUndoRecord& record) { this->PushUndo(record.Action, record.Index, 1); },
                         [this](const ImplantUndoRecord& record) { this->Reverse(record, true); }));
}

// An implant whose library item is gone comes back as a generic implant of
// the recorded size, so only the index decides.
bool CQlmCoreImplant::Applicable(const ImplantUndoRecord& record, bool redo) const {
  return this->RecordApplies(record.Action, record.Index, redo, this->Owner->ImplantContainer->GetCount(),
                             record.ImplantName, [] { return true; });
}

// The implant at the record's index (set by the caller) and its guide ring as they are now.
void CQlmCoreImplant::Fill(ImplantUndoRecord& record) const {
  const CQlmQuorvantile& q = *this->Owner;
  const int index = record.Index;
  // The index must name an existing implant, because the reference is taken without a check.
  // PushUndo's range test is what guards it.
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(index);
  record.Selected = implant.GetSelected();
  record.Diameter = implant.GetDiameter();
  record.Length = implant.GetLength();
  record.ConnectorHeight = implant.GetConectorHeight();
  record.ImplantName = implant.ImplantName;
  record.ComponentName = implant.ComponentName;
  record.LibraryName = implant.Platform;
  record.Visible = implant.GetVisible();
  record.ConnectorVisible = implant.GetShowConector();
  // Copies three colour components each, then the sixteen doubles of each 4x4 matrix in row-major
  // order, starting from Element[0][0].
  std::copy_n(implant.GetScrewColor(), 3, record.ScrewColor);
  std::copy_n(implant.GetConectorColor(), 3, record.ConnectorColor);
  std::copy_n(&implant.GetMatrix()->Element[0][0], 16, record.Placement);
  std::copy_n(&implant.GetConectorMatrix()->Element[0][0], 16, record.ConnectorMatrix);
  // Ring visibility is asked of the tool, not read from the implant.
  record.RingVisible = this->RingVisible(index);
  record.LibraryImplant = implant.LibraryImplant;
  record.GenericComponent = implant.GenericComponent;
  record.ComponentValue = implant.ComponentAngle;
  record.LibraryIdentifier = implant.LibraryIdentifier;
}

// Undo reverses the recorded change; redo applies it again, creation and deletion trading places.
void CQlmCoreImplant::Reverse(const ImplantUndoRecord& record, bool redo) {
  CQlmImplants& implants = *this->Owner->ImplantContainer;
  const int i = record.Index;
  // Actions outside the listed cases change nothing.
  switch (record.Action) {
    case QlmUndoAction::Created:
      // A redone creation restores placement and ring visibility only. Colours and connector
      // visibility are left as the new implant gets them.
      if (redo) this->Recreate(record, false);
      else this->RemoveAt(i);
      break;
    case QlmUndoAction::Deleted:
      if (redo) this->RemoveAt(i);
      else this->Recreate(record, true);
      break;
    case QlmUndoAction::Item:
      // A library implant is swapped by identifier and names; a generic one only by its three
      // sizes.
      if (record.LibraryImplant) {
        implants.ChangeLibraryImplant(i, record.LibraryIdentifier, record.LibraryName, record.ImplantName,
                                      record.ComponentName, record.Diameter, record.Length, record.ConnectorHeight);
      } else {
        implants.ChangeImplant(i, record.Diameter, record.Length, record.ConnectorHeight);
      }
      // The ring is rebuilt after the size change, and its recorded visibility is applied
      // afterwards.
      this->RebuildRing(i);
      this->SetRingVisible(i, record.RingVisible);
      break;
    case QlmUndoAction::Colour:
      this->SetColours(i, record.ScrewColor, record.ConnectorColor);
      break;
    case QlmUndoAction::Visibility:
      this->RestoreVisibility(i, record);
      break;
    case QlmUndoAction::Placement:
      // Both the implant's placement and its connector matrix are restored from the record.
      implants.GetList3D()->GetListItemAt(i)->SetMatrix(record.Placement);
      implants.GetList3D()->GetListItemAt(i)->SetConectorMatrix(record.ConnectorMatrix);
      break;
    default:
      break;
  }
}

// At its former index, from the axial view at (0, 0, 0) and then given its recorded placement.
void CQlmCoreImplant::Recreate(const ImplantUndoRecord& record, bool allProperties) {
  CQlmQuorvantile& q = *this->Owner;
  CQlmImplants& implants = *q.ImplantContainer;
  const void* window = static_cast<const CQlmLayeredWindow*>(q.WindowAxial);
  const double origin[3] = {0.0, 0.0, 0.0};
  constexpr int MiddleCell = 4;
  const int i = record.Index;
  // The implant is inserted at its recorded index i, so later records that name that index find it
  // there.
  const int added =
      record.LibraryImplant
          ? implants.AddLibraryImplant(window, origin, record.LibraryIdentifier, record.LibraryName, record.ImplantName,
                                       record.ComponentName, record.Diameter, record.Length, record.ConnectorHeight,
                                       MiddleCell, i)
          : implants.AddImplant(window, origin, record.Diameter, record.Length, record.ConnectorHeight, MiddleCell, i);
  // When the container adds nothing, the ring, placement and properties are left untouched.
  if (!added) return;
  // A ring is added at the same index only when a ring container exists.
  if (q.RingContainer) q.RingContainer->AddRing(i);
  CQlmImplant3D& implant = *implants.GetList3D()->GetListItemAt(i);
  // The recorded matrices replace the origin placement used for insertion.
  implant.SetMatrix(record.Placement);
  implant.SetConectorMatrix(record.ConnectorMatrix);
  if (allProperties) {
    this->SetColours(i, record.ScrewColor, record.ConnectorColor);
    this->SetConnectorVisible(i, record.ConnectorVisible);
  }
  this->SetRingVisible(i, record.RingVisible);
}

void CQlmCoreImplant::RemoveAt(int index) {
  CQlmQuorvantile& q = *this->Owner;
  // Clears the current selection and selects only `index`, so RemoveSelected removes that implant
  // and its ring.
  q.ImplantContainer->SetSelected(this->GetSelectedIndex(), 0);
  q.ImplantContainer->SetSelected(index, 1);
  RemoveSelected(*q.ImplantContainer, q.RingContainer);
}

void CQlmCoreImplant::RestoreVisibility(int index, const ImplantUndoRecord& record) {
  this->SetImplantVisible(index, record.Visible);
  this->SetConnectorVisible(index, record.ConnectorVisible);
  this->SetRingVisible(index, record.RingVisible);
  // The implant ends deselected.
  this->Owner->ImplantContainer->SetSelected(index, 0);
}
