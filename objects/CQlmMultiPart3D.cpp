/*
 * Holds a multi-part object in 3D: a body plus up to MaximumParts part slots. Each is a Piece with
 * a transform filter, an actor and a 2D label, and all share one Placement transform, so SetMatrix
 * moves every piece at once. Slot -1 stands for the body throughout, and an empty slot has no
 * actor. BuildFromCreator clears everything and rebuilds from a creator. Visibility combines the
 * object flag, a flag for each part and the label flag. Label mode 0 writes numbers, mode 1 writes
 * names, and other modes leave the text unchanged.
 */
#include "objects/CQlmMultiPart3D.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <string>

#include "ct/CQlmLayeredWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {
// Number labels use larger fonts than name labels, and the body's labels are larger than the
// parts'.
constexpr int BodyNumberFont = 12;
constexpr int PartNumberFont = 11;
constexpr int BodyNameFont = 10;
constexpr int PartNameFont = 9;
}  // namespace

CQlmMultiPart3D::CQlmMultiPart3D() = default;

CQlmMultiPart3D::~CQlmMultiPart3D() {
  // Actors leave the renderer before Clear resets the pieces.
  if (this->Window) this->RemoveFromRenderer();
  this->Clear();
}

// The body first, then every present part with its slot.
template <typename Visit>
void CQlmMultiPart3D::ForEachPiece(Visit visit) {
  // The body is visited with slot -1.
  if (this->Body.Actor) visit(this->Body, -1);
  for (int slot = 0; slot < MaximumParts; ++slot) {
    if (this->Parts[slot].Actor) visit(this->Parts[slot], slot);
  }
}

// Slot -1 gives the body. An out-of-range or empty slot gives null.
const CQlmMultiPart3D::Piece* CQlmMultiPart3D::PieceAt(int slot) const {
  if (slot == -1) return this->Body.Actor ? &this->Body : nullptr;
  if (slot < 0 || slot >= MaximumParts || !this->Parts[slot].Actor) return nullptr;
  return &this->Parts[slot];
}

void CQlmMultiPart3D::AddToRenderer() {
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  // Without a window or renderer nothing is added; only pieces built by now are added.
  if (!renderer) return;
  this->ForEachPiece([renderer](Piece& piece, int) {
    renderer->AddActor(piece.Actor);
    renderer->AddActor2D(piece.LabelActor);
  });
}

void CQlmMultiPart3D::RemoveFromRenderer() {
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  if (!renderer) return;
  this->ForEachPiece([renderer](Piece& piece, int) {
    renderer->RemoveActor(piece.Actor);
    renderer->RemoveActor2D(piece.LabelActor);
  });
}

void CQlmMultiPart3D::Clear() {
  this->Body.Clear();
  for (Piece& part : this->Parts) part.Clear();
  // Clearing also resets the placement to identity and empties the library id and name.
  this->Placement->Identity();
  this->LibraryId = "";
  this->LibraryName = "";
}

void CQlmMultiPart3D::BuildFromCreator(const CQlmMultiPartCreator* creator) {
  this->Clear();
  // creator must be non-null. Without a body mesh the object stays cleared.
  if (!creator->GetMesh()) return;
  this->Body.Name = creator->GetName();
  this->Body.Build(creator->GetMesh(), this->Placement, BodyNumberFont);
  this->SetColor(creator->GetColor());
  this->Visible = 1;
  this->Selected = 0;
  this->LabelVisible = 1;
  this->LabelMode = 0;
  for (int slot = 0; slot < MaximumParts; ++slot) {
    vtkPolyData* mesh = creator->GetPartMesh(slot);
    // Slots without a mesh stay empty.
    if (!mesh) continue;
    this->Parts[slot].Name = creator->GetPartName(slot);
    this->Parts[slot].Build(mesh, this->Placement, PartNumberFont);
    this->SetPartColor(slot, creator->GetPartColor(slot));
    this->PartVisible[slot] = 1;
  }
  this->LibraryId = creator->GetLibraryId();
  this->LibraryName = creator->GetLibraryName();
  this->ApplyVisibility();
  // LabelMode was just reset to 0, so this writes number labels starting from 0.
  this->SetNumber(0);
  this->Placement->Identity();
  // Labels are placed for the identity placement.
  this->UpdateLabelPositions();
}

void CQlmMultiPart3D::SetPartFromCreator(const CQlmMultiPartCreator* creator, int slot) {
  vtkPolyData* mesh = creator->GetPartMesh(slot);
  // Only an existing part's mesh is replaced. The body, slot -1, passes PieceAt, but slot < 0
  // still rejects it.
  if (!this->PieceAt(slot) || slot < 0 || !mesh) return;
  Piece& part = this->Parts[slot];
  part.TransformFilter->SetInputData(mesh);
  part.Name = creator->GetPartName(slot);
  this->SetPartColor(slot, creator->GetPartColor(slot));
  // Only name labels depend on the new part; number labels stay valid.
  if (this->LabelMode == 1) this->WriteLabel(part, slot);
}

vtkMatrix4x4* CQlmMultiPart3D::GetMatrix() const { return this->Placement->GetMatrix(); }

void CQlmMultiPart3D::GetPosition(double position[3]) const {
  vtkMatrix4x4* matrix = this->GetMatrix();
  // The position is the translation column of the placement.
  for (int row = 0; row < 3; ++row) position[row] = matrix->GetElement(row, 3);
}

void CQlmMultiPart3D::SetMatrix(const double elements[16]) {
  // Identity followed by Concatenate makes elements the whole placement rather than adding to the
  // old one.
  this->Placement->Identity();
  this->Placement->Concatenate(elements);
  // Labels follow the new placement.
  this->UpdateLabelPositions();
}

void CQlmMultiPart3D::UpdateLabelPositions() {
  this->ForEachPiece([this](Piece& piece, int) { piece.PlaceLabel(this->GetMatrix()); });
}

// The colour is applied with the current selection state.
void CQlmMultiPart3D::SetColor(const float rgb[3]) { this->Body.SetColor(rgb, this->Selected); }

void CQlmMultiPart3D::SetPartColor(int slot, const float rgb[3]) {
  // Out-of-range slots are ignored.
  if (slot >= 0 && slot < MaximumParts) this->Parts[slot].SetColor(rgb, this->Selected);
}

void CQlmMultiPart3D::SetSelected(int selected) {
  this->Selected = selected;
  this->ForEachPiece([selected](Piece& piece, int) { piece.ApplyColor(selected); });
}

void CQlmMultiPart3D::ApplyVisibility() {
  this->ForEachPiece([this](Piece& piece, int slot) {
    // The body ignores the per-part flags. A label shows only when its piece shows and labels are
    // on. For example, with PartVisible[2] = 0, part 2's actor and label are both hidden.
    const bool shown = this->Visible && (slot < 0 || this->PartVisible[slot]);
    piece.Actor->SetVisibility(shown);
    piece.LabelActor->SetVisibility(shown && this->LabelVisible);
  });
}

void CQlmMultiPart3D::SetVisibility(int visible) {
  this->Visible = visible;
  this->ApplyVisibility();
}

void CQlmMultiPart3D::SetPartVisibility(int slot, int visible) {
  if (slot < 0 || slot >= MaximumParts) return;
  this->PartVisible[slot] = visible;
  this->ApplyVisibility();
}

int CQlmMultiPart3D::GetPartVisible(int slot) const {
  // Out-of-range slots read as 0.
  return slot >= 0 && slot < MaximumParts ? this->PartVisible[slot] : 0;
}

void CQlmMultiPart3D::SetVisibilityNumber(int on) {
  this->LabelVisible = on;
  this->ApplyVisibility();
}

// Mode 0 writes the object number, plus "-" and slot + 1 for a part. For example, Number 3 gives
// "3" on the body and "3-1" on slot 0. Any other mode writes the piece name.
void CQlmMultiPart3D::WriteLabel(Piece& piece, int slot) const {
  std::string text;
  if (this->LabelMode == 0) {
    text = std::to_string(this->Number);
    if (slot >= 0) text += "-" + std::to_string(slot + 1);
    piece.LabelMapper->SetFontSize(slot < 0 ? BodyNumberFont : PartNumberFont);
  } else {
    text = piece.Name.Str();
    piece.LabelMapper->SetFontSize(slot < 0 ? BodyNameFont : PartNameFont);
  }
  piece.LabelMapper->SetJustification(0);
  piece.LabelMapper->SetInput(text.c_str());
}

void CQlmMultiPart3D::SetNumber(int number) {
  this->Number = number;
  // For modes other than 0 and 1, the number is stored but the labels keep their old text.
  if (this->LabelMode != 0 && this->LabelMode != 1) return;
  this->ForEachPiece([this](Piece& piece, int slot) { this->WriteLabel(piece, slot); });
}

void CQlmMultiPart3D::SetLabelMode(int mode) {
  this->LabelMode = mode;
  // Rewrites every label in the new mode.
  this->SetNumber(this->Number);
}

void CQlmMultiPart3D::SetLabelBackground(int on) {
  this->ForEachPiece([on](Piece& piece, int) { piece.LabelMapper->SetLabelBackground(on); });
}

CString CQlmMultiPart3D::GetPartName(int slot) const {
  // The body is not reachable here; slot -1 gives an empty name.
  const Piece* part = slot >= 0 ? this->PieceAt(slot) : nullptr;
  return part ? part->Name : CString();
}

int CQlmMultiPart3D::GetPartCount() const {
  // Counts filled part slots; the body is not counted.
  return int(std::count_if(this->Parts.begin(), this->Parts.end(), [](const Piece& part) { return part.Actor; }));
}

// The body does not count as a part.
bool CQlmMultiPart3D::HasPart(int slot) const { return slot >= 0 && this->PieceAt(slot); }

// Returns -1 for null, for the body actor and for unknown actors.
int CQlmMultiPart3D::FindPartByActor(const vtkActor* actor) const {
  for (int slot = 0; actor && slot < MaximumParts; ++slot) {
    if (this->Parts[slot].Actor.GetPointer() == actor) return slot;
  }
  return -1;
}

bool CQlmMultiPart3D::OwnsActor(const vtkActor* actor) const {
  return actor && (this->Body.Actor.GetPointer() == actor || this->FindPartByActor(actor) >= 0);
}

vtkAlgorithmOutput* CQlmMultiPart3D::GetPlacedMeshPort(int slot) const {
  // Slot -1 gives the body's placed mesh.
  const Piece* entry = this->PieceAt(slot);
  return entry ? entry->TransformFilter->GetOutputPort() : nullptr;
}

vtkActor* CQlmMultiPart3D::GetActor(int slot) const {
  const Piece* entry = this->PieceAt(slot);
  return entry ? entry->Actor.GetPointer() : nullptr;
}

vtkActor2D* CQlmMultiPart3D::GetLabelActor(int slot) const {
  const Piece* entry = this->PieceAt(slot);
  return entry ? entry->LabelActor.GetPointer() : nullptr;
}

vtkWin32TextMapper2* CQlmMultiPart3D::GetLabelMapper(int slot) const {
  const Piece* entry = this->PieceAt(slot);
  return entry ? entry->LabelMapper.GetPointer() : nullptr;
}
