/*
 * Base for implant outlines in cut views. The cutter takes the 3D implant's placed screw mesh on
 * input 0 and its connector mesh on input 1, and produces one pair of outlines per section. Each
 * outline gets an actor, and every screw actor shares ScrewUserTransform while every connector
 * actor shares ConectorUserTransform. A drag therefore moves all sections at once. The order is:
 * BuildFromImplant3D, then Preview*Drag during a drag, then CommitInPlane, which writes the result
 * into the 3D implant and resets the user matrices.
 */
#include "objects/CQlmImplantCut.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCoordinate.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <algorithm>

#include "objects/CQlmDragCommit.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmOutlineActor.h"
#include "objects/QlmObjectColors.h"
#include "toolkit/vtkImplantCutter.h"
#include "toolkit/vtkWin32TextMapper2.h"

CQlmImplantCut::CQlmImplantCut(vtkImplantCutter* cutter, int sections) : Cutter(cutter) {
  for (int k = 0; k < sections; ++k) {
    // Section k reads output ports 2k (screw) and 2k+1 (connector), e.g. section 3 uses ports 6
    // and 7.
    this->ScrewActors.push_back(CQlmOutlineActor::New(cutter->GetOutputPort(2 * k), this->ScrewUserTransform));
    this->ConectorActors.push_back(
        CQlmOutlineActor::New(cutter->GetOutputPort(2 * k + 1), this->ConectorUserTransform));
  }
  this->ApplyColors();
}

CQlmImplantCut::~CQlmImplantCut() = default;

void CQlmImplantCut::BuildFromImplant3D(CQlmImplant3D* implant) {
  this->Implant = implant;
  vtkImplantCutter* cutter = this->Cutter;
  cutter->SetInputConnection(0, implant->GetScrewOutputPort());
  cutter->SetInputConnection(1, implant->GetConectorOutputPort());
  cutter->SetMatrixScrew(implant->GetMatrix());
  cutter->SetMatrixConector(implant->GetConectorTransformMatrix());
  cutter->SetScrewLenght(implant->GetLength());
  cutter->SetConectorLenght(implant->GetConectorHeight());
  cutter->SetDiameter(implant->GetDiameter());
  cutter->SetNumber(implant->GetNumber());
  this->NumberVisible = implant->GetNumberVisible();
  // The number label is only shown if the view is visible; SetVisibility below applies both flags
  // together.
  if (this->Visible) cutter->SetVisibilityNumber(this->NumberVisible);
  const float* screw = implant->GetScrewColor();
  const float* connector = implant->GetConectorColor();
  this->SetScrewColor(screw[0], screw[1], screw[2]);
  this->SetConectorColor(connector[0], connector[1], connector[2]);
  this->SetVisibility(implant->GetVisible());
  cutter->SetVisibilityScrew(implant->GetShowScrew());
  cutter->SetVisibilityConector(implant->GetShowConector());
  cutter->SetVisibilityScrewLine(implant->GetShowScrewLine());
  cutter->SetVisibilityConectorLine(implant->GetShowConectorLine());
  // Selection comes last, so it repaints with the colours just copied.
  this->SetSelected(implant->GetSelected());
}

void CQlmImplantCut::AddToRenderer() {
  for (int k = 0; k < this->GetSections(); ++k) {
    vtkRenderer* renderer = this->SectionRenderer(k);
    // Stops at the first section with no renderer; sections after it are not added.
    if (!renderer) return;
    renderer->AddActor(this->ScrewActors[k]);
    renderer->AddActor(this->ConectorActors[k]);
    renderer->AddActor2D(this->SectionLabel(k));
  }
}

void CQlmImplantCut::RemoveFromRenderer() {
  for (int k = 0; k < this->GetSections(); ++k) {
    vtkRenderer* renderer = this->SectionRenderer(k);
    if (!renderer) return;
    renderer->RemoveActor(this->ScrewActors[k]);
    renderer->RemoveActor(this->ConectorActors[k]);
    renderer->RemoveActor2D(this->SectionLabel(k));
  }
}

void CQlmImplantCut::ApplyColors() {
  static constexpr float UniformScrew[3] = {1.0f, 1.0f, 0.3f};
  static constexpr float UniformConector[3] = {0.8f, 0.8f, 0.3f};
  // Uniform colour overrides selection, and selection overrides the plain colour.
  const float* screw = this->UniformColor ? UniformScrew : this->Selected ? this->SelectedScrewColor : this->ScrewColor;
  const float* connector =
      this->UniformColor ? UniformConector : this->Selected ? this->SelectedConectorColor : this->ConectorColor;
  for (auto& actor : this->ScrewActors) QlmObjectColors::Paint(actor, screw);
  for (auto& actor : this->ConectorActors) QlmObjectColors::Paint(actor, connector);
}

void CQlmImplantCut::SetScrewColor(float r, float g, float b) {
  this->ScrewColor[0] = r, this->ScrewColor[1] = g, this->ScrewColor[2] = b;
  // A new colour resets the selected colour to white.
  std::fill_n(this->SelectedScrewColor, 3, 1.0f);
  this->ApplyColors();
}

void CQlmImplantCut::SetConectorColor(float r, float g, float b) {
  this->ConectorColor[0] = r, this->ConectorColor[1] = g, this->ConectorColor[2] = b;
  std::fill_n(this->SelectedConectorColor, 3, 1.0f);
  this->ApplyColors();
}

void CQlmImplantCut::SetSelected(int selected) {
  this->Selected = selected;
  if (!this->UniformColor) this->ApplyColors();
}

void CQlmImplantCut::SetUniformColor(int on) {
  this->UniformColor = on;
  this->ApplyColors();
}

void CQlmImplantCut::SetVisibility(int visible) {
  this->Visible = visible;
  for (auto& actor : this->ScrewActors) actor->SetVisibility(visible);
  for (auto& actor : this->ConectorActors) actor->SetVisibility(visible);
  // The number label needs the view to be visible and NumberVisible set.
  this->Cutter->SetVisibilityNumber(visible && this->NumberVisible);
}

void CQlmImplantCut::SetVisibilityNumber(int on) {
  this->NumberVisible = on;
  // While hidden, only the flag is kept; SetVisibility applies it later.
  if (this->Visible) this->Cutter->SetVisibilityNumber(on);
}

void CQlmImplantCut::SetLabelBackground(int on) {
  this->Cutter->GetTextMapper()->SetLabelBackground(on);
}

void CQlmImplantCut::SetFill(int on) { this->Cutter->SetFill(on); }
void CQlmImplantCut::SetNumber(int number) { this->Cutter->SetNumber(number); }
void CQlmImplantCut::SetLabelMode(int mode) { this->Cutter->SetLabelMode(mode); }
void CQlmImplantCut::SetFontSize(int size) { this->Cutter->SetFontSize(size); }
void CQlmImplantCut::SetVisibilityScrewLine(int on) { this->Cutter->SetVisibilityScrewLine(on); }
void CQlmImplantCut::SetVisibilityConectorLine(int on) { this->Cutter->SetVisibilityConectorLine(on); }
void CQlmImplantCut::SetVisibilityConector(int on) { this->Cutter->SetVisibilityConector(on); }

bool CQlmImplantCut::OwnsActor(const vtkActor* actor) const {
  auto holds = [actor](const std::vector<vtkSmartPointer<vtkActor>>& actors) {
    return std::any_of(actors.begin(), actors.end(), [actor](const auto& a) { return a.GetPointer() == actor; });
  };
  // A null actor is never owned.
  return actor && (holds(this->ScrewActors) || holds(this->ConectorActors));
}

// at() throws std::out_of_range for a section that does not exist.
vtkActor* CQlmImplantCut::GetScrewActor(int section) const { return this->ScrewActors.at(section); }
vtkActor* CQlmImplantCut::GetConectorActor(int section) const { return this->ConectorActors.at(section); }
vtkImplantCutter* CQlmImplantCut::GetCutter() const { return this->Cutter; }

void CQlmImplantCut::UpdatePreview(const double fulcrum[3]) {
  CQlmDragCommit::Preview(fulcrum, this->ImplantUserMatrix, this->ScrewUserTransform);
  vtkNew<vtkTransform> connector;
  CQlmDragCommit::Preview(fulcrum, this->ConectorUserMatrix, connector);
  // The connector preview is the screw preview followed by the connector's own drag, so the
  // connector follows the implant drag and adds its own on top.
  this->ConectorUserTransform->SetMatrix(this->ScrewUserTransform->GetMatrix());
  this->ConectorUserTransform->Concatenate(connector->GetMatrix());
}

void CQlmImplantCut::PreviewImplantDrag(const double fulcrum[3], vtkMatrix4x4* implantMatrix) {
  this->ImplantUserMatrix->DeepCopy(implantMatrix);
  this->UpdatePreview(fulcrum);
  for (int k = 0; k < this->GetSections(); ++k) {
    const double* anchor = this->SectionLabelAnchor(k);
    // Anchors whose x equals vtkImplantCutter::ParkedX are left where they are.
    if (anchor[0] == vtkImplantCutter::ParkedX) continue;
    double moved[3];
    this->ScrewUserTransform->TransformPoint(anchor, moved);
    this->SectionLabel(k)->GetPositionCoordinate()->SetValue(moved);
  }
}

void CQlmImplantCut::PreviewConectorDrag(const double fulcrum[3], vtkMatrix4x4* connectorMatrix) {
  this->ConectorUserMatrix->DeepCopy(connectorMatrix);
  // Labels are left in place, because they follow only the implant drag.
  this->UpdatePreview(fulcrum);
}

void CQlmImplantCut::CommitInPlane(vtkMatrix4x4* plane) {
  CQlmImplant3D* implant = this->Implant;
  if (!implant) return;
  double position[3];
  implant->GetPosition(position);
  vtkNew<vtkMatrix4x4> placement;
  // CQlmDragCommit::InFrame combines the plane, the drag and the implant's matrix about the
  // implant's position into a new placement.
  CQlmDragCommit::InFrame(plane, this->ImplantUserMatrix, implant->GetMatrix(), position, placement);
  implant->SetMatrix(placement->GetData());
  // The connector moves with the implant: its drag takes the implant drag's translation.
  vtkNew<vtkMatrix4x4> connectorDrag;
  connectorDrag->DeepCopy(this->ConectorUserMatrix);
  for (int row = 0; row < 3; ++row) connectorDrag->SetElement(row, 3, this->ImplantUserMatrix->GetElement(row, 3));
  vtkNew<vtkMatrix4x4> connector;
  // SetMatrix above has already rebuilt the connector transform from the new placement, so this
  // uses the moved connector.
  CQlmDragCommit::InFrame(plane, connectorDrag, implant->GetConectorTransformMatrix(), position, connector);
  placement->Invert();
  // Because ConectorTransform is Placement x ConectorMatrix, multiplying the connector's world
  // matrix by the inverse placement recovers the relative ConectorMatrix.
  vtkMatrix4x4::Multiply4x4(placement, connector, connector);
  implant->SetConectorMatrix(connector->GetData());
  // The outlines now show the committed geometry, so the next drag starts from identity.
  this->ResetUserMatrices();
}

void CQlmImplantCut::ResetUserMatrices() {
  this->ImplantUserMatrix->Identity();
  this->ConectorUserMatrix->Identity();
  this->ScrewUserTransform->Identity();
  this->ConectorUserTransform->Identity();
}
