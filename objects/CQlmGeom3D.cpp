/*
 * Holds one imported 3D object: its mesh actor and number label in its window's surface layer, the
 * placement transform that positions the mesh, and the library id and name it came from.
 * BuildFromCreator fills the piece from a CQlmGeomCreator with an identity placement; SetMatrix
 * replaces the placement and moves the label with it. The label shows only while both the object
 * and the label are visible, and its text follows LabelMode: 0 the number, 1 the name.
 */
#include "objects/CQlmGeom3D.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <string>

#include "ct/CQlmLayeredWindow.h"
#include "objects/CQlmGeomCreator.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {
constexpr int NumberFontSize = 12;
constexpr int NameFontSize = 10;
}  // namespace

CQlmGeom3D::CQlmGeom3D() = default;

CQlmGeom3D::~CQlmGeom3D() {
  // Actors leave the renderer before the piece is cleared, while Window can still reach it.
  if (this->Window) this->RemoveFromRenderer();
  this->Reset();
}

void CQlmGeom3D::AddToRenderer() {
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  // Nothing is added before the piece has an actor; the label actor goes in with it.
  if (!renderer || !this->Piece.Actor) return;
  renderer->AddActor(this->Piece.Actor);
  renderer->AddActor2D(this->Piece.LabelActor);
}

void CQlmGeom3D::RemoveFromRenderer() {
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr;
  if (!renderer || !this->Piece.Actor) return;
  renderer->RemoveActor(this->Piece.Actor);
  renderer->RemoveActor2D(this->Piece.LabelActor);
}

void CQlmGeom3D::Reset() {
  this->Piece.Clear();
  this->Placement->Identity();
  this->LibraryId = "";
  this->LibraryName = "";
}

void CQlmGeom3D::BuildFromCreator(CQlmGeomCreator* creator) {
  // Reset first, so a rebuild drops the old piece, placement and library fields.
  this->Reset();
  this->Piece.Name = creator->GetName();
  this->Piece.Build(creator->GetMesh(), this->Placement, NumberFontSize);
  this->Visible = 1;
  this->Selected = 0;
  // SetColor reads Selected, so Selected is cleared first and the creator's colour is applied
  // unselected.
  this->SetColor(creator->GetColor());
  this->LabelVisible = 1;
  // LabelMode is set before SetNumber so the label is written as the number 0.
  this->LabelMode = 0;

  this->LibraryId = creator->GetLibraryId();
  this->LibraryName = creator->GetLibraryName();
  this->SetNumber(0);
  // The label is then placed for the unmoved mesh.
  this->Placement->Identity();
  this->UpdateLabelPosition();
}

vtkMatrix4x4* CQlmGeom3D::GetMatrix() const { return this->Placement->GetMatrix(); }

void CQlmGeom3D::GetPosition(double position[3]) const {
  vtkMatrix4x4* matrix = this->GetMatrix();
  for (int row = 0; row < 3; ++row) position[row] = matrix->GetElement(row, 3);
}

void CQlmGeom3D::SetMatrix(const double elements[16]) {
  this->Placement->Identity();
  // Identity followed by Concatenate makes the placement exactly `elements`, not a product with
  // the previous placement.
  this->Placement->Concatenate(elements);
  this->UpdateLabelPosition();
}

void CQlmGeom3D::UpdateLabelPosition() { this->Piece.PlaceLabel(this->GetMatrix()); }

vtkAlgorithmOutput* CQlmGeom3D::GetPlacedMeshPort() const {
  return this->Piece.TransformFilter ? this->Piece.TransformFilter->GetOutputPort() : nullptr;
}

vtkPolyData* CQlmGeom3D::GetPlacedMesh() const {
  if (!this->Piece.TransformFilter) return nullptr;
  // The filter is updated first so the mesh returned carries the current placement.
  this->Piece.TransformFilter->Update();
  return this->Piece.TransformFilter->GetOutput();
}

vtkActor* CQlmGeom3D::GetActor() const { return this->Piece.Actor; }
vtkActor2D* CQlmGeom3D::GetLabelActor() const { return this->Piece.LabelActor; }
vtkWin32TextMapper2* CQlmGeom3D::GetLabelMapper() const { return this->Piece.LabelMapper; }
// A null actor never matches, even while the piece has no actor.
bool CQlmGeom3D::OwnsActor(const vtkActor* actor) const { return actor && actor == this->Piece.Actor.GetPointer(); }

void CQlmGeom3D::SetColor(const float rgb[3]) { this->Piece.SetColor(rgb, this->Selected); }

void CQlmGeom3D::SetSelected(int selected) {
  this->Selected = selected;
  this->Piece.ApplyColor(selected);
}

void CQlmGeom3D::SetVisibility(int visible) {
  this->Visible = visible;
  if (!this->Piece.Actor) return;
  this->Piece.Actor->SetVisibility(visible ? 1 : 0);
  this->Piece.LabelActor->SetVisibility(visible && this->LabelVisible);
}

void CQlmGeom3D::SetVisibilityNumber(int on) {
  this->LabelVisible = on;
  if (this->Piece.LabelActor) this->Piece.LabelActor->SetVisibility(on && this->Visible);
}

void CQlmGeom3D::SetNumber(int number) {
  this->Number = number;
  vtkWin32TextMapper2* label = this->Piece.LabelMapper;
  // Any mode other than 0 or 1 leaves the label text unchanged, though Number is still stored.
  if (!label || (this->LabelMode != 0 && this->LabelMode != 1)) return;
  const bool byNumber = this->LabelMode == 0;
  // Mode 0 writes the number at the number font size, mode 1 the piece's name at the smaller name
  // size.
  const std::string text = byNumber ? std::to_string(number) : std::string(this->Piece.Name.c_str());
  label->SetFontSize(byNumber ? NumberFontSize : NameFontSize);
  label->SetJustification(0);
  label->SetInput(text.c_str());
}

void CQlmGeom3D::SetLabelMode(int mode) {
  this->LabelMode = mode;
  // Running SetNumber again rewrites the label for the new mode.
  this->SetNumber(this->Number);
}

void CQlmGeom3D::SetLabelBackground(int on) {
  if (this->Piece.LabelMapper) this->Piece.LabelMapper->SetLabelBackground(on);
}
