/*
 * Builds the small unlit actors that the view tests draw: squares from a plane source, lines from
 * a line source, and outlines as polydata made of two-point line cells. Square and Line both go
 * through FlatActor, which wires the source into a new mapper, sets the colour and turns lighting
 * off. Outline builds its own polydata and leaves the property's colour as it is.
 */
#include "QlmSceneFixtures.h"

#include <vtkCellArray.h>
#include <vtkLineSource.h>
#include <vtkNew.h>
#include <vtkPlaneSource.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace QlmSceneFixtures {

namespace {
// The actor holds a reference to the mapper, so the mapper outlives this function's vtkNew.
vtkSmartPointer<vtkActor> FlatActor(vtkAlgorithm* source, double r, double g, double b) {
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputConnection(source->GetOutputPort());
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  actor->GetProperty()->SetColor(r, g, b);
  actor->GetProperty()->LightingOff();
  return actor;
}
}  // namespace

vtkSmartPointer<vtkActor> Square(double x, double y, double z, double size, double r, double g, double b) {
  vtkNew<vtkPlaneSource> plane;
  // The origin is the lower left corner; Point1 spans x and Point2 spans y. For example, x = 100
  // and size = 20 give 90..110 on both axes.
  const double half = size / 2.0;
  plane->SetOrigin(x - half, y - half, z);
  plane->SetPoint1(x + half, y - half, z);
  plane->SetPoint2(x - half, y + half, z);
  return FlatActor(plane, r, g, b);
}

vtkSmartPointer<vtkActor> Line(double x0, double y0, double x1, double y1, double z) {
  vtkNew<vtkLineSource> line;
  line->SetPoint1(x0, y0, z);
  line->SetPoint2(x1, y1, z);
  return FlatActor(line, 1.0, 1.0, 1.0);
}

vtkSmartPointer<vtkActor> Outline(const std::vector<std::array<double, 2>>& points, bool closed) {
  vtkNew<vtkPoints> coordinates;
  for (const auto& point : points) coordinates->InsertNextPoint(point[0], point[1], 0.0);
  vtkNew<vtkCellArray> lines;
  const vtkIdType count = coordinates->GetNumberOfPoints();
  // A closed outline gets one more cell, and the modulo joins its last point back to the first.
  // Four points give 3 cells when open and 4 when closed, the last being (3, 0).
  for (vtkIdType k = 0; k + 1 < count + (closed ? 1 : 0); ++k) {
    const vtkIdType ends[2] = {k, (k + 1) % count};
    lines->InsertNextCell(2, ends);
  }
  vtkNew<vtkPolyData> outline;
  outline->SetPoints(coordinates);
  outline->SetLines(lines);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputData(outline);
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  actor->GetProperty()->LightingOff();
  return actor;
}

}  // namespace QlmSceneFixtures
