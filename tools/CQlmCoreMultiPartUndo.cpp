// The multi-part tools' undo and redo snapshots: each holds the whole object
// before a change and is reversed by the action it names, on the whole
// object or on the part slot it names.
#include <vtkMatrix4x4.h>

#include <algorithm>

#include "app/CUndoHistory.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartAxial.h"
#include "objects/CQlmMultiPartCross9.h"
#include "objects/CQlmMultiPartList.h"
#include "objects/CQlmMultiPartPanoramic.h"
#include "tools/CQlmCoreMultiPart.h"
#include "tools/QlmUndoAction.h"
#include "views/QlmView.h"

namespace {

constexpr int Parts = MultiPartUndoRecord::MaximumParts;

}  // namespace

template <class Visit>
void CQlmCoreMultiPart::ForFour(int index, Visit visit) {
  visit(this->Object(index));
  for (CQlmMultiPartCut* cut :
       {static_cast<CQlmMultiPartCut*>(this->AxialCut(index)), static_cast<CQlmMultiPartCut*>(this->CrossCut(index)),
        static_cast<CQlmMultiPartCut*>(this->PanoramicCut(index))})
    visit(*cut);
}

void CQlmCoreMultiPart::PushUndo(int action, int index, int part, int keepRedo) {
  if (!this->IsReady() || part < -1 || part >= Parts) return;
  if (index == -1) index = this->GetSelectedIndex();
  // A creation pushed by redo takes its snapshot from the redo record: the object does not exist yet.
  const bool fromRedo = keepRedo && action == QlmUndoAction::Created;
  if (!fromRedo && (index < 0 || index >= this->Objects3D()->GetCount())) return;
  this->Records.Push(action, index, keepRedo != 0, [this, part](MultiPartUndoRecord& record) {
    record.Part = part;
    this->Snapshot(record);
  });
  if (this->History) this->History->Push(this->UndoFamily(), keepRedo);
}

void CQlmCoreMultiPart::Snapshot(MultiPartUndoRecord& record) const {
  const CQlmMultiPart3D& object = this->Object(record.Index);
  record.Selected = object.GetSelected();
  record.Name = object.GetName();
  record.Visible = object.GetVisible();
  std::copy_n(object.GetColor(), 3, record.Color);
  for (int k = 0; k < Parts; ++k) {
    record.PartNames[k] = object.GetPartName(k);
    record.PartVisible[k] = object.GetPartVisible(k);
    std::copy_n(object.GetPartColor(k), 3, record.PartColors[k]);
  }
  vtkMatrix4x4::DeepCopy(record.Placement, object.GetMatrix());
  record.LibraryName = object.LibraryName;
  record.LibraryId = object.LibraryId;
}

void CQlmCoreMultiPart::CopyToRedo(MultiPartUndoRecord& redo, const MultiPartUndoRecord& undone) const {
  redo.Part = undone.Part;
  this->Snapshot(redo);
}

bool CQlmCoreMultiPart::Applicable(const MultiPartUndoRecord& record, bool redo) const {
  if (!this->IsReady()) return false;
  return this->RecordApplies(record.Action, record.Index, redo, this->Objects3D()->GetCount(), record.Name,
                             [&] { return this->FindItem(record.LibraryName, record.Name, record.LibraryId); });
}

bool CQlmCoreMultiPart::Undo() {
  return this->FinishUndo(this->Records.Undo(
      [this](const MultiPartUndoRecord& record) { return this->Applicable(record, false); },
      [this](MultiPartUndoRecord& redo, const MultiPartUndoRecord& undone) { this->CopyToRedo(redo, undone); },
      [this](const MultiPartUndoRecord& record) { this->Apply(record, false); }));
}

bool CQlmCoreMultiPart::Redo() {
  return this->FinishUndo(this->Records.Redo(
      [this](const MultiPartUndoRecord& record) { return this->Applicable(record, true); },
      [this](const MultiPartUndoRecord& record) { this->PushUndo(record.Action, record.Index, record.Part, 1); },
      [this](const MultiPartUndoRecord& record) { this->Apply(record, true); }));
}

// Undo deletes a created object and builds a deleted one again where it was;
// redo builds a created one again at the end, as the insert tool put it.
void CQlmCoreMultiPart::Apply(const MultiPartUndoRecord& record, bool redo) {
  if (record.Action == (redo ? QlmUndoAction::Created : QlmUndoAction::Deleted)) {
    this->Recreate(record, redo ? -1 : record.Index);
  } else if (record.Action == (redo ? QlmUndoAction::Deleted : QlmUndoAction::Created)) {
    this->DeleteObject(record.Index);
  } else {
    this->Restore(record);
  }
}

void CQlmCoreMultiPart::Restore(const MultiPartUndoRecord& record) {
  const int i = record.Index;
  const int k = record.Part;
  switch (record.Action) {
    case QlmUndoAction::Item:
      this->ReplaceObject(record.LibraryName, record.LibraryId, record.Name, i);
      // The replaced object is built visible: a hidden one is hidden again.
      this->SetVisibility(i, record.Visible);
      this->SetColour(i, record.Color);
      this->RestoreParts(i, record);
      break;
    case QlmUndoAction::Colour:
      if (k == -1)
        this->SetColour(i, record.Color);
      else
        this->SetPartColour(i, k, record.PartColors[k]);
      break;
    case QlmUndoAction::Visibility:
      if (k == -1) {
        this->SetVisibility(i, record.Visible);
        this->SetSelected(i, 0);
        this->UpdateStatusBar();
      } else {
        this->SetPartVisibility(i, k, record.PartVisible[k]);
      }
      break;
    default:
      this->SetPlacement(i, record.Placement);
      break;
  }
}

// The item again at `position` (-1: appended), placed, coloured and with its
// parts' sections as recorded; left selected and visible, as every new object.
void CQlmCoreMultiPart::Recreate(const MultiPartUndoRecord& record, int position) {
  const double origin[3] = {0.0, 0.0, 0.0};
  if (!this->AddObject(this->LayeredWindowOf(QlmView::Axial), origin, record.LibraryName, record.LibraryId, record.Name,
                       -1, position))
    return;
  const int index = this->GetSelectedIndex();
  this->SetPlacement(index, record.Placement);
  this->SetColour(index, record.Color);
  this->RestoreParts(index, record);
  this->UpdateStatusBar();
}

// Every present part's section, colour and visibility as recorded; a section
// the item no longer offers leaves its part as it is.
void CQlmCoreMultiPart::RestoreParts(int index, const MultiPartUndoRecord& record) {
  for (int k = 0; k < Parts; ++k) {
    const CQlmMultiPart3D& object = this->Object(index);
    if (!object.HasPart(k)) continue;
    if (object.GetPartName(k) != record.PartNames[k])
      this->SetPartSection(index, record.LibraryName, record.LibraryId, record.Name, k, record.PartNames[k]);
    this->SetPartColour(index, k, record.PartColors[k]);
    this->SetPartVisibility(index, k, record.PartVisible[k]);
  }
}

// Object `index` alone selected, then deleted.
void CQlmCoreMultiPart::DeleteObject(int index) {
  this->SetSelected(this->GetSelectedIndex(), 0);
  this->SetSelected(index, 1);
  this->RemoveSelected();
  this->UpdateStatusBar();
}

void CQlmCoreMultiPart::SetColour(int index, const float rgb[3]) {
  this->ForFour(index, [rgb](auto& representation) { representation.SetColor(rgb); });
}

void CQlmCoreMultiPart::SetPartColour(int index, int k, const float rgb[3]) {
  this->ForFour(index, [k, rgb](auto& representation) { representation.SetPartColor(k, rgb); });
}

void CQlmCoreMultiPart::SetVisibility(int index, int visible) {
  this->ForFour(index, [visible](auto& representation) { representation.SetVisibility(visible); });
}

void CQlmCoreMultiPart::SetPartVisibility(int index, int k, int visible) {
  this->ForFour(index, [k, visible](auto& representation) { representation.SetPartVisibility(k, visible); });
}
