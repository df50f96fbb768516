#include "views/QlmDrawnShape.h"

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "views/QlmClosedOutline.h"
#include "views/QlmIndicatorGeometry.h"

namespace {

// Where the four samples of a pixel lie, from its lower left corner: the
// standard pattern of four-sample multisampling, which the views' render
// windows ask for (as VTK's windows do by default).
constexpr double Samples[4][2] = {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};

// Local points of an actor to display points and depths of the renderer: the
// actor's placement, the camera's projection, then the viewport in whole
// pixels as the renderer draws into it (a cell of the 3x3 window starts at a
// rounded third of the window, not where the renderer's own conversions put it).
class DisplayMap {
public:
  explicit DisplayMap(vtkRenderer* renderer) {
    vtkCamera* camera = renderer->GetActiveCamera();
    vtkMatrix4x4::DeepCopy(this->WorldToView,
                           camera->GetCompositeProjectionTransformMatrix(renderer->GetTiledAspectRatio(), 0, 1));
    renderer->GetTiledSizeAndOrigin(&this->Size[0], &this->Size[1], &this->Origin[0], &this->Origin[1]);
  }

  // The pixels the renderer draws into: lowest and highest x, lowest and highest y.
  std::array<int, 4> Viewport() const {
    return {this->Origin[0], this->Origin[0] + this->Size[0] - 1, this->Origin[1], this->Origin[1] + this->Size[1] - 1};
  }

  std::vector<std::array<double, 3>> Project(vtkPoints* points, vtkMatrix4x4* placement) const {
    double m[16];
    vtkMatrix4x4::Multiply4x4(this->WorldToView, placement->GetData(), m);
    std::vector<std::array<double, 3>> projected(static_cast<size_t>(points->GetNumberOfPoints()));
    for (vtkIdType id = 0; id < points->GetNumberOfPoints(); ++id) {
      double p[3];
      points->GetPoint(id, p);
      double w = m[12] * p[0] + m[13] * p[1] + m[14] * p[2] + m[15];
      if (w == 0.0) w = 1.0;
      std::array<double, 3>& display = projected[static_cast<size_t>(id)];
      for (int axis = 0; axis < 3; ++axis) {
        const double* row = m + 4 * axis;
        display[axis] = (row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3]) / w;
      }
      for (int axis = 0; axis < 2; ++axis)
        display[axis] = this->Origin[axis] + (display[axis] + 1.0) / 2.0 * this->Size[axis];
    }
    return projected;
  }

private:
  double WorldToView[16];
  int Origin[2] = {0, 0};
  int Size[2] = {0, 0};
};

template <class Visit>
void ForEachCell(vtkCellArray* cells, Visit visit) {
  if (!cells || cells->GetNumberOfCells() == 0) return;
  auto cell = vtk::TakeSmartPointer(cells->NewIterator());
  for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell()) {
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    cell->GetCurrentCell(count, ids);
    visit(count, ids);
  }
}

}  // namespace

std::vector<QlmDrawnShape> QlmDrawnShape::OfRenderer(vtkRenderer* renderer) {
  std::vector<QlmDrawnShape> shapes;
  const DisplayMap map(renderer);
  vtkActorCollection* actors = renderer->GetActors();
  vtkCollectionSimpleIterator it;
  actors->InitTraversal(it);
  while (vtkActor* actor = actors->GetNextActor(it)) {
    if (!actor->GetVisibility() || !actor->GetPickable()) continue;
    vtkMapper* mapper = actor->GetMapper();
    if (!mapper || mapper->GetNumberOfInputConnections(0) == 0) continue;
    mapper->Update();
    auto* data = vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet());
    if (!data || !data->GetPoints() || data->GetNumberOfPoints() == 0) continue;
    const auto points = map.Project(data->GetPoints(), actor->GetMatrix());
    QlmDrawnShape shape(actor, actor->GetProperty()->GetLineWidth() / 2.0, map.Viewport());
    ForEachCell(data->GetLines(), [&](vtkIdType count, const vtkIdType* ids) {
      for (vtkIdType k = 0; k + 1 < count; ++k) {
        shape.AddLine(points[static_cast<size_t>(ids[k])], points[static_cast<size_t>(ids[k + 1])]);
      }
    });
    ForEachCell(data->GetPolys(), [&](vtkIdType count, const vtkIdType* ids) {
      std::vector<Point> corners;
      for (vtkIdType k = 0; k < count; ++k) corners.push_back(points[static_cast<size_t>(ids[k])]);
      shape.AddPolygon(std::move(corners));
    });
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

void QlmDrawnShape::AddLine(const Point& from, const Point& to) {
  const double dx = to[0] - from[0];
  const double dy = to[1] - from[1];
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return;  // draws nothing
  this->Bands.push_back({from, to, length, {dx / length, dy / length}});
  for (const Point& end : {from, to}) {
    this->Box = {std::min(this->Box[0], end[0] - this->HalfWidth), std::max(this->Box[1], end[0] + this->HalfWidth),
                 std::min(this->Box[2], end[1] - this->HalfWidth), std::max(this->Box[3], end[1] + this->HalfWidth)};
  }
}

void QlmDrawnShape::AddPolygon(std::vector<Point> corners) {
  if (corners.size() < 3) return;
  for (const Point& corner : corners) {
    this->Box = {std::min(this->Box[0], corner[0]), std::max(this->Box[1], corner[0]),
                 std::min(this->Box[2], corner[1]), std::max(this->Box[3], corner[1])};
  }
  this->Polygons.push_back(std::move(corners));
}

bool QlmDrawnShape::Draws(int x, int y, double& depth) const {
  if (x < this->Viewport[0] || x > this->Viewport[1] || y < this->Viewport[2] || y > this->Viewport[3]) return false;
  if (x + 1 < this->Box[0] || x > this->Box[1] || y + 1 < this->Box[2] || y > this->Box[3]) return false;
  depth = std::numeric_limits<double>::infinity();
  double here = 0.0;
  for (const Band& band : this->Bands) {
    if (this->BandCovers(band, x, y, here)) depth = std::min(depth, here);
  }
  for (const auto& polygon : this->Polygons) {
    if (PolygonCovers(polygon, x, y, here)) depth = std::min(depth, here);
  }
  return depth != std::numeric_limits<double>::infinity();
}

bool QlmDrawnShape::BandCovers(const Band& band, int x, int y, double& depth) const {
  const auto across = [&](double px, double py, double& along) {
    const double rx = px - band.From[0];
    const double ry = py - band.From[1];
    along = rx * band.Along[0] + ry * band.Along[1];
    return rx * band.Along[1] - ry * band.Along[0];
  };
  const bool covered = std::any_of(std::begin(Samples), std::end(Samples), [&](const double* sample) {
    double along = 0.0;
    const double side = across(x + sample[0], y + sample[1], along);
    return along > 0.0 && along < band.Length && std::fabs(side) < this->HalfWidth;
  });
  if (!covered) return false;
  double along = 0.0;
  across(x + 0.5, y + 0.5, along);
  const double t = std::clamp(along / band.Length, 0.0, 1.0);
  depth = band.From[2] + t * (band.To[2] - band.From[2]);
  return true;
}

bool QlmDrawnShape::PolygonCovers(const std::vector<Point>& corners, int x, int y, double& depth) {
  const auto inside = [&corners](double px, double py) {
    bool in = false;
    for (size_t k = 0, previous = corners.size() - 1; k < corners.size(); previous = k++) {
      const Point& a = corners[previous];
      const Point& b = corners[k];
      if (QlmIndicatorGeometry::CrossesRayToRight(px, py, a.data(), b.data())) in = !in;
    }
    return in;
  };
  if (std::none_of(std::begin(Samples), std::end(Samples),
                   [&](const double* sample) { return inside(x + sample[0], y + sample[1]); })) {
    return false;
  }
  // The depth at the pixel's centre on the polygon's plane (Newell's normal).
  double normal[3] = {0.0, 0.0, 0.0};
  double mean[3] = {0.0, 0.0, 0.0};
  for (size_t k = 0, previous = corners.size() - 1; k < corners.size(); previous = k++) {
    const Point& a = corners[previous];
    const Point& b = corners[k];
    normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
    normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
    normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    for (int axis = 0; axis < 3; ++axis) mean[axis] += b[axis] / static_cast<double>(corners.size());
  }
  depth = mean[2];
  if (normal[2] != 0.0) depth -= (normal[0] * (x + 0.5 - mean[0]) + normal[1] * (y + 0.5 - mean[1])) / normal[2];
  return true;
}

bool QlmDrawnShape::Encloses(double x, double y, double& distance) const {
  // Built only here: most presses land on a drawn pixel and never need the outline.
  std::vector<QlmClosedOutline::Segment> lines;
  lines.reserve(this->Bands.size());
  for (const Band& band : this->Bands) lines.push_back({{{band.From[0], band.From[1]}, {band.To[0], band.To[1]}}});
  if (!QlmClosedOutline(lines).Encloses(x, y)) return false;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Band& band : this->Bands) {
    nearest = std::min(nearest, QlmIndicatorGeometry::SquaredDistanceToSegment(x, y, band.From.data(), band.To.data()));
  }
  distance = std::sqrt(nearest);
  return true;
}
