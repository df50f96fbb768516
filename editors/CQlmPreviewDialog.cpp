/*
 * Implements a dialog that hosts a 3D preview control. The constructor maps seven camera buttons,
 * each to an interactor view followed by a render, and AddCameraItems lays them out. SetUpPreview
 * sets the background and ambient light, adds a labelled axis cross and the caller's actors, then
 * turns to the iso view without rendering. DoDataExchange binds the control, so the renderer and
 * interactor are reached only after the dialog exchanged its data. Callers render through
 * RenderPreview after each change.
 */
#include "editors/CQlmPreviewDialog.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkCoordinate.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <utility>

#include "platform/gui/CDataExchange.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/CQlm3DWindow.h"

namespace {

// Four segments in the XY plane, one per half axis, each from 10 to 1 units out, which leaves a
// gap around the origin; there is no Z axis.
constexpr double AxisEnds[8][3] = {{-10, 0, 0}, {-1, 0, 0}, {10, 0, 0}, {1, 0, 0},
                                   {0, -10, 0}, {0, -1, 0}, {0, 10, 0}, {0, 1, 0}};
struct AxisLabel {
  const char* Text;
  double Position[3];
};
// Each label sits 1 unit past the end of its segment.
constexpr AxisLabel AxisLabels[] = {{"-X", {-11, 0, 0}}, {"+X", {11, 0, 0}}, {"-Y", {0, -11, 0}}, {"+Y", {0, 11, 0}}};
constexpr int AxisFontSize = 12;

}  // namespace

CQlmPreviewDialog::CQlmPreviewDialog(const QlmDialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {
  using View = void (CQlm3DInteractor::*)();
  const std::pair<UINT, View> views[] = {
      {FrontID, &CQlm3DInteractor::ViewFront}, {BackID, &CQlm3DInteractor::ViewBack},
      {LeftID, &CQlm3DInteractor::ViewLeft},   {RightID, &CQlm3DInteractor::ViewRight},
      {TopID, &CQlm3DInteractor::ViewTop},     {BottomID, &CQlm3DInteractor::ViewBottom},
      {IsoID, &CQlm3DInteractor::ViewIsoMand}};
  for (const auto& [id, view] : views) {
    // The view is copied into its own capture because a structured binding cannot be captured by a
    // C++17 lambda.
    this->MapCommand(id, [this, view = view] {
      (this->Preview.GetInteractorStyle()->*view)();
      this->RenderPreview();
    });
  }
}

void CQlmPreviewDialog::AddCameraItems(std::vector<QlmDialogItem>& items, int x, int y) {
  items.push_back(QlmDialogItem::GroupBox("Camera", {x, y, 100, 50}));
  const std::pair<UINT, const char*> buttons[] = {{FrontID, "Frente"}, {BackID, "Traz"},  {LeftID, "Esquerda"},
                                                  {RightID, "Direita"}, {TopID, "Cima"},  {BottomID, "Baixo"},
                                                  {IsoID, "Iso"}};
  int at = 0;
  for (const auto& [id, label] : buttons) {
    // Three buttons per row, 31 apart: "Iso", the seventh, lands in row 2, column 0, at (x+4,
    // y+36).
    items.push_back(QlmDialogItem::Button(id, label, {x + 4 + (at % 3) * 31, y + 10 + (at / 3) * 13, 30, 12}));
    ++at;
  }
}

void CQlmPreviewDialog::DoDataExchange(CDataExchange* exchange) { DDX_Control(exchange, PreviewID, this->Preview); }

vtkRenderer* CQlmPreviewDialog::GetPreviewRenderer() const { return this->Preview.GetWrapper()->Renderer3; }

void CQlmPreviewDialog::AddPreviewAxes() {
  vtkNew<vtkPoints> points;
  for (const auto& end : AxisEnds) points->InsertNextPoint(end);
  vtkNew<vtkCellArray> lines;
  // Cells join points 0-1, 2-3, 4-5 and 6-7, one per row pair of AxisEnds.
  for (vtkIdType first = 0; first < 8; first += 2) {
    const vtkIdType pair[2] = {first, first + 1};
    lines->InsertNextCell(2, pair);
  }
  vtkNew<vtkPolyData> cross;
  cross->SetPoints(points);
  cross->SetLines(lines);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputData(cross);
  vtkNew<vtkActor> axes;
  axes->SetMapper(mapper);
  axes->GetProperty()->SetColor(1, 0.2, 0.2);
  this->GetPreviewRenderer()->AddActor(axes);

  for (const AxisLabel& label : AxisLabels) {
    vtkNew<vtkWin32TextMapper2> text;
    text->SetInput(label.Text);
    text->SetFontSize(AxisFontSize);
    text->SetJustification(1);
    text->SetVerticalJustification(1);
    text->SetColor(0, 0, 0);
    vtkNew<vtkActor2D> actor;
    actor->SetMapper(text);
    // World coordinates keep each label beside its axis end as the camera turns.
    actor->GetPositionCoordinate()->SetCoordinateSystemToWorld();
    actor->GetPositionCoordinate()->SetValue(label.Position[0], label.Position[1], label.Position[2]);
    this->GetPreviewRenderer()->AddActor2D(actor);
  }
}

// No render here; the caller renders when ready, as OnInitDialog does after UpdateData.
void CQlmPreviewDialog::SetUpPreview(std::initializer_list<vtkProp*> actors) {
  this->Preview.GetWrapper()->SetBackground(0.8f, 0.8f, 0.8f);
  this->GetPreviewRenderer()->SetAmbient(0.3, 0.3, 0.3);
  this->AddPreviewAxes();
  for (vtkProp* actor : actors) this->GetPreviewRenderer()->AddViewProp(actor);
  this->Preview.GetInteractorStyle()->ViewIsoMand();
}

// Same view as SetUpPreview, but this one renders at once.
void CQlmPreviewDialog::ShowIso() {
  this->Preview.GetInteractorStyle()->ViewIsoMand();
  this->RenderPreview();
}

void CQlmPreviewDialog::RenderPreview() { this->Preview.GetWrapper()->Render(); }
