/*
 * Projects the polygonal data of a renderer's visible, pickable actors into display pixels, in the
 * renderer's actor order, through DisplayMap. For each actor it keeps a padded bounding box, the
 * nearest depth and the 2D line segments. MayShowIn offers a cheap box test, and Encloses builds a
 * closed outline from the segments only when it is called.
 */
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

// Local points of an actor to display points and depths of the renderer: the
// actor's placement, the camera's projection, then the viewport in whole
// pixels as the renderer draws into it (a cell of the 3x3 window starts at a
// rounded third of the window, not where the renderer's own conversions put it).
class DisplayMap {
public:
  explicit DisplayMap(vtkRenderer* renderer) {
    vtkCamera* camera = renderer->GetActiveCamera();
    // Near and far map to depths 0 and 1, so the third coordinate that Project returns is that
    // depth.
    vtkMatrix4x4::DeepCopy(this->WorldToView,
                           camera->GetCompositeProjectionTransformMatrix(renderer->GetTiledAspectRatio(), 0, 1));
    renderer->GetTiledSizeAndOrigin(&this->Size[0], &this->Size[1], &this->Origin[0], &this->Origin[1]);
  }

  std::vector<std::array<double, 3>> Project(vtkPoints* points, vtkMatrix4x4* placement) const {
    double m[16];
    vtkMatrix4x4::Multiply4x4(this->WorldToView, placement->GetData(), m);
    std::vector<std::array<double, 3>> projected(static_cast<size_t>(points->GetNumberOfPoints()));
    for (vtkIdType id = 0; id < points->GetNumberOfPoints(); ++id) {
      double p[3];
      points->GetPoint(id, p);
      // vtkMatrix4x4 is row-major, so elements 12 to 15 give the homogeneous w; a w of 0 is taken
      // as 1 to keep the division finite.
      double w = m[12] * p[0] + m[13] * p[1] + m[14] * p[2] + m[15];
      if (w == 0.0) w = 1.0;
      std::array<double, 3>& display = projected[static_cast<size_t>(id)];
      for (int axis = 0; axis < 3; ++axis) {
        const double* row = m + 4 * axis;
        display[axis] = (row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3]) / w;
      }
      // x and y go from -1..1 to pixels: with origin 100 and size 200, a value of 0 becomes 100 +
      // 0.5 * 200 = 200.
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
  // A null or empty cell array visits nothing and makes no iterator.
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
    // Update brings the mapper's input up to date before its points are read.
    mapper->Update();
    auto* data = vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet());
    if (!data || !data->GetPoints() || data->GetNumberOfPoints() == 0) continue;
    const auto points = map.Project(data->GetPoints(), actor->GetMatrix());
    vtkProperty* look = actor->GetProperty();
    // Half the wider of line width and point size: a line width of 3 widens the box by 1.5 pixels
    // on each side.
    const double reach = std::max(look->GetLineWidth(), look->GetPointSize()) / 2.0;
    QlmDrawnShape shape(actor, actor->HasTranslucentPolygonalGeometry() != 0);
    for (const Point& point : points) shape.Add(point, reach);
    // Only line cells feed the outline. A polyline of n points adds n-1 segments, so a
    // single-point cell adds none.
    ForEachCell(data->GetLines(), [&](vtkIdType count, const vtkIdType* ids) {
      for (vtkIdType k = 0; k + 1 < count; ++k) {
        shape.Lines.push_back({points[static_cast<size_t>(ids[k])], points[static_cast<size_t>(ids[k + 1])]});
      }
    });
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

void QlmDrawnShape::Add(const Point& point, double reach) {
  // The header starts the box and depth at infinite values, so the first point sets them; later
  // points can only widen the box and lower the depth.
  this->Box = {std::min(this->Box[0], point[0] - reach), std::max(this->Box[1], point[0] + reach),
               std::min(this->Box[2], point[1] - reach), std::max(this->Box[3], point[1] + reach)};
  this->Depth = std::min(this->Depth, point[2]);
}

// Example: a block spanning x 10 to 12 and a box starting at x 13.5 give 12 + 2 >= 13.5, so the
// shape may show.
bool QlmDrawnShape::MayShowIn(const QlmDrawnActors::Block& block) const {
  // A pixel spans one unit from its lower left corner; one more pixel around
  // the box leaves room for the rasteriser's rules.
  return block[0] <= this->Box[1] + 1.0 && block[1] + 2.0 >= this->Box[0] && block[2] <= this->Box[3] + 1.0 &&
         block[3] + 2.0 >= this->Box[2];
}

bool QlmDrawnShape::Encloses(double x, double y, double& distance) const {
  // Built only here: most presses land on a drawn pixel and never need the outline.
  std::vector<QlmClosedOutline::Segment> lines;
  lines.reserve(this->Lines.size());
  for (const auto& [from, to] : this->Lines) lines.push_back({{{from[0], from[1]}, {to[0], to[1]}}});
  // Depth is dropped here. An actor without lines has no loops and encloses nothing, and
  // `distance` is then left untouched.
  if (!QlmClosedOutline(lines).Encloses(x, y)) return false;
  double nearest = std::numeric_limits<double>::infinity();
  // The distance is measured over all lines, including those the outline peeled off.
  for (const auto& [from, to] : this->Lines) {
    nearest = std::min(nearest, QlmIndicatorGeometry::SquaredDistanceToSegment(x, y, from.data(), to.data()));
  }
  distance = std::sqrt(nearest);
  return true;
}
