/*
 * Builds the scale bars and their labels. The constructor makes two collections of five hidden
 * label actors and keeps their mappers in Mappers, so the colour, background and shadow setters
 * reach all ten. BuildOutput derives pixels per millimetre from the viewport height and the
 * camera's parallel scale. It then picks a round tick spacing measured at pixel ratio 1, writes
 * both bars and their ticks into output 0, and places the labels. Without an image or a positive
 * parallel scale, the output stays empty and SetVisibility hides the labels.
 */
#include "toolkit/vtkRullerWindow.h"

#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkImageData.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty2D.h>

#include <cmath>
#include <cstdio>

#include "toolkit/vtkWin32TextMapper2.h"

vtkStandardNewMacro(vtkRullerWindow);

namespace {
// This is the smallest interval at pixel ratio 1 that RoundSpacing accepts.
constexpr double MinimumTickPixels = 25.0;
// Distance of the bars from the viewport's edges and the length of their ticks (pixels).
constexpr double Margin = 14.0;
constexpr double TickLength = 5.0;
constexpr int LabelFontSize = 9;
}  // namespace

vtkRullerWindow::vtkRullerWindow() {
  // Port 1 is never filled, so RequestData leaves it empty.
  this->SetNumberOfOutputPorts(2);
  this->AddLabels(this->LabelsH, 1, 0);
  this->AddLabels(this->LabelsV, 0, 1);
  // This pushes the default red into the mappers just created, which would otherwise keep their
  // own colour.
  this->SetColorNum(1, 0, 0);
}

vtkRullerWindow::~vtkRullerWindow() = default;

void vtkRullerWindow::AddLabels(vtkActor2DCollection* labels, int justification, int verticalJustification) {
  for (int i = 0; i < LabelCount; ++i) {
    vtkNew<vtkWin32TextMapper2> mapper;
    mapper->SetFontSize(LabelFontSize);
    mapper->SetJustification(justification);
    mapper->SetVerticalJustification(verticalJustification);
    vtkNew<vtkActor2D> actor;
    actor->SetMapper(mapper);
    actor->GetPositionCoordinate()->SetCoordinateSystemToViewport();
    // Labels stay hidden until a layout places them.
    actor->VisibilityOff();
    labels->AddItem(actor);
    // Mappers are stored horizontal ones first, because the constructor adds LabelsH before
    // LabelsV.
    this->Mappers.emplace_back(mapper);
  }
}

void vtkRullerWindow::SetCamera(vtkCamera* camera) {
  if (camera == this->Camera) return;
  this->Camera = camera;
  this->Modified();
}

void vtkRullerWindow::SetImageData(vtkImageData* image) {
  if (image == this->Image) return;
  this->Image = image;
  this->Modified();
}

namespace {
void Store(double target[3], double r, double g, double b) {
  target[0] = r;
  target[1] = g;
  target[2] = b;
}
}  // namespace

void vtkRullerWindow::SetColorNum(double r, double g, double b) {
  Store(this->ColorNum, r, g, b);
  // This updates the mappers directly and does not mark the source modified.
  for (vtkWin32TextMapper2* mapper : this->Mappers) mapper->SetColor(r, g, b);
}

void vtkRullerWindow::SetVisibility(int on) {
  this->Visibility = on;
  // The labels follow at once: a hidden bar's source does not execute.
  const int laidOut = this->PixelsPerMM > 0;
  for (vtkActor2DCollection* labels : {this->LabelsH.GetPointer(), this->LabelsV.GetPointer()}) {
    for (int i = 0; i < labels->GetNumberOfItems(); ++i) {
      // The downcast relies on the collections holding only the actors made by AddLabels.
      vtkActor2D::SafeDownCast(labels->GetItemAsObject(i))->SetVisibility(on && laidOut);
    }
  }
  this->Modified();
}

void vtkRullerWindow::SetBackground(int on) {
  this->Background = on;
  for (vtkWin32TextMapper2* mapper : this->Mappers) mapper->SetBackground(on);
}

void vtkRullerWindow::SetColorBackground(double r, double g, double b) {
  Store(this->ColorBackground, r, g, b);
  for (vtkWin32TextMapper2* mapper : this->Mappers) mapper->SetColorBackground(r, g, b);
}

void vtkRullerWindow::SetShadow(int on) {
  this->Shadow = on;
  for (vtkWin32TextMapper2* mapper : this->Mappers) mapper->SetShadow(on);
}

void vtkRullerWindow::SetColorShadow(double r, double g, double b) {
  Store(this->ColorShadow, r, g, b);
  for (vtkWin32TextMapper2* mapper : this->Mappers) mapper->SetColorShadow(r, g, b);
}

double vtkRullerWindow::RoundSpacing(double pixelsPerMM) {
  // Zero, negative or NaN input falls back to 1 mm.
  if (!(pixelsPerMM > 0.0)) return 1.0;
  for (double power = 1.0;; power *= 10.0) {
    for (double step : {1.0, 2.0, 5.0}) {
      // For example, 3 px/mm gives 3, 6 and 15 px for 1, 2 and 5 mm, then 30 px for 10 mm, so the
      // result is 10.
      if (step * power * pixelsPerMM >= MinimumTickPixels) return step * power;
    }
  }
}

void vtkRullerWindow::AddLine(vtkPoints* points, vtkCellArray* lines, double x0, double y0, double x1, double y1) {
  // Each line gets two new points; points are not shared between lines.
  const vtkIdType ids[2] = {points->InsertNextPoint(x0, y0, 0), points->InsertNextPoint(x1, y1, 0)};
  lines->InsertNextCell(2, ids);
}

void vtkRullerWindow::PlaceLabel(vtkActor2DCollection* labels, int i, double x, double y, const char* text) {
  auto* actor = vtkActor2D::SafeDownCast(labels->GetItemAsObject(i));
  auto* mapper = vtkWin32TextMapper2::SafeDownCast(actor->GetMapper());
  mapper->SetInput(text);
  actor->SetPosition(x, y);
  // The label follows Visibility, which only a successful layout reaches.
  actor->SetVisibility(this->Visibility);
}

void vtkRullerWindow::BuildOutput(vtkPolyData* output, const int size[2]) {
  // The reset comes first, so the early exit's SetVisibility sees no layout and hides the labels.
  this->PixelsPerMM = 0;
  this->TickSpacing = 0;
  const double scale = this->Camera ? this->Camera->GetParallelScale() : 0.0;
  if (!this->Image || !(scale > 0.0)) {
    this->SetVisibility(this->Visibility);
    return;
  }
  // For example, a height of 600 px and a parallel scale of 50 give 6 px/mm.
  this->PixelsPerMM = size[1] / (2.0 * scale);
  const double pixel = this->GetPixelScale();
  // Dividing by the pixel scale picks the same spacing at any density. At scale 2, 6 px/mm becomes
  // 3, giving 10 mm and an interval of 60 px.
  this->TickSpacing = RoundSpacing(this->PixelsPerMM / pixel);
  const double interval = this->TickSpacing * this->PixelsPerMM;
  vtkNew<vtkPoints> points;
  vtkNew<vtkCellArray> lines;
  // Horizontal bar centred at the bottom, labels above its ticks.
  const double left = std::floor((size[0] - 4 * interval) / 2);
  // Margin and tick length grow with the pixel scale, like the interval.
  const double margin = Margin * pixel;
  const double tick = TickLength * pixel;
  AddLine(points, lines, left, margin, left + 4 * interval, margin);
  // Vertical bar centred at the left, labels right of its ticks.
  const double bottom = std::floor((size[1] - 4 * interval) / 2);
  AddLine(points, lines, margin, bottom, margin, bottom + 4 * interval);
  char text[32];
  for (int i = 0; i < LabelCount; ++i) {
    // With %g the labels read 0, 10, 20 and so on, counting from the bar's start.
    std::snprintf(text, sizeof text, "%g", i * this->TickSpacing);
    const double x = left + i * interval;
    // Each tick crosses the bar, reaching tick pixels to either side.
    AddLine(points, lines, x, margin - tick, x, margin + tick);
    // The label sits 2 scaled pixels beyond the tick's top end.
    this->PlaceLabel(this->LabelsH, i, x, margin + tick + 2 * pixel, text);
    const double y = bottom + i * interval;
    AddLine(points, lines, margin - tick, y, margin + tick, y);
    // Vertical labels sit 3 scaled pixels right of the tick's end.
    this->PlaceLabel(this->LabelsV, i, margin + tick + 3 * pixel, y, text);
  }
  output->SetPoints(points);
  output->SetLines(lines);
}

void vtkRullerWindow::PrintSelf(ostream& os, vtkIndent indent) {
  this->Superclass::PrintSelf(os, indent);
  os << indent << "Camera: " << this->Camera.GetPointer() << "\n";
  os << indent << "ImageData: " << this->Image.GetPointer() << "\n";
  os << indent << "Visibility: " << this->Visibility << "\n";
  os << indent << "ColorNum: (" << this->ColorNum[0] << ", " << this->ColorNum[1] << ", " << this->ColorNum[2] << ")\n";
  os << indent << "Background: " << this->Background << "\n";
  os << indent << "ColorBackground: (" << this->ColorBackground[0] << ", " << this->ColorBackground[1] << ", "
     << this->ColorBackground[2] << ")\n";
  os << indent << "Shadow: " << this->Shadow << "\n";
  os << indent << "ColorShadow: (" << this->ColorShadow[0] << ", " << this->ColorShadow[1] << ", "
     << this->ColorShadow[2] << ")\n";
  os << indent << "PixelsPerMM: " << this->PixelsPerMM << "\n";
  os << indent << "TickSpacing: " << this->TickSpacing << "\n";
}
