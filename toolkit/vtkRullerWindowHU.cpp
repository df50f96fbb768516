/*
 * Draws a profile frame in world units. It is a box of Size centred at the world origin, converted
 * to viewport pixels through a world coordinate bound to the viewport. The vertical axis is
 * labelled every 1000 at heights given by HeightOf, and the horizontal axis is split into quarters
 * labelled with their distance along the width. Layout needs a camera with a positive parallel
 * scale and a positive Size; unlike the base class, no image is checked.
 */
#include "toolkit/vtkRullerWindowHU.h"

#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCoordinate.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <cstdio>

vtkStandardNewMacro(vtkRullerWindowHU);

namespace {
constexpr double ProfileTickLength = 4.0;
constexpr double HUStep = 1000.0;
}  // namespace

void vtkRullerWindowHU::SetSize(int w, int h) {
  this->Size[0] = w;
  this->Size[1] = h;
  // Size is not part of the watched layout, so this Modified is the only thing that makes a new
  // Size take effect on the next update.
  this->Modified();
}

void vtkRullerWindowHU::BuildOutput(vtkPolyData* output, const int size[2]) {
  this->PixelsPerMM = 0;
  const double scale = this->Camera ? this->Camera->GetParallelScale() : 0.0;
  if (!(scale > 0.0) || this->Size[0] <= 0 || this->Size[1] <= 0) {
    this->SetVisibility(this->Visibility);
    return;
  }
  // This is kept only for GetPixelsPerMM; the frame itself is placed through world coordinates.
  this->PixelsPerMM = size[1] / (2.0 * scale);
  vtkNew<vtkCoordinate> world;
  world->SetCoordinateSystemToWorld();
  world->SetViewport(this->Viewport);
  auto toPixels = [&world](double x, double y, double pixel[2]) {
    world->SetValue(x, y, 0);
    // A null argument makes the coordinate use its own viewport, set above.
    const double* value = world->GetComputedDoubleViewportValue(nullptr);
    pixel[0] = value[0];
    pixel[1] = value[1];
  };
  const double halfWidth = this->Size[0] / 2.0;
  const double halfHeight = this->Size[1] / 2.0;
  double bottomLeft[2], topLeft[2], bottomRight[2];
  // Three corners are enough, because only the left and bottom edges are drawn.
  toPixels(-halfWidth, -halfHeight, bottomLeft);
  toPixels(-halfWidth, halfHeight, topLeft);
  toPixels(halfWidth, -halfHeight, bottomRight);
  vtkNew<vtkPoints> points;
  vtkNew<vtkCellArray> lines;
  AddLine(points, lines, bottomLeft[0], bottomLeft[1], topLeft[0], topLeft[1]);
  AddLine(points, lines, bottomLeft[0], bottomLeft[1], bottomRight[0], bottomRight[1]);
  const double tickLength = ProfileTickLength * this->GetPixelScale();
  const double gap = 2 * this->GetPixelScale();
  char text[32];
  for (int i = 0; i < LabelCount; ++i) {
    const double hu = i * HUStep;
    double tick[2];
    toPixels(-halfWidth, HeightOf(hu), tick);
    std::snprintf(text, sizeof text, "%g", hu);
    // The label is placed and shown first; the branch below may hide it again, so this order
    // matters.
    this->PlaceLabel(this->LabelsV, i, tick[0] + tickLength + gap, tick[1], text);
    // A level beyond the frame's half height gets no tick, and its label is hidden.
    if (std::fabs(HeightOf(hu)) <= halfHeight) {
      AddLine(points, lines, tick[0] - tickLength, tick[1], tick[0] + tickLength, tick[1]);
    } else {
      vtkActor2D::SafeDownCast(this->LabelsV->GetItemAsObject(i))->VisibilityOff();
    }
    // For example, a width of 200 gives ticks at 0, 50, 100, 150 and 200.
    const double along = i * this->Size[0] / 4.0;
    toPixels(-halfWidth + along, -halfHeight, tick);
    std::snprintf(text, sizeof text, "%g", along);
    AddLine(points, lines, tick[0], tick[1] - tickLength, tick[0], tick[1] + tickLength);
    this->PlaceLabel(this->LabelsH, i, tick[0], tick[1] + tickLength + gap, text);
  }
  output->SetPoints(points);
  output->SetLines(lines);
}
