#include "views/QlmViewPick.h"

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "views/QlmIndicatorGeometry.h"

namespace {

using Point2 = std::array<double, 2>;
constexpr double Miss = std::numeric_limits<double>::infinity();
// Ends of runs of segments this near are one point of the outline.
constexpr double SamePointPixels = 0.5;

// Local points of an actor to display points of the renderer: the actor's
// placement, the camera's projection, then the viewport (linear in x and y).
class DisplayMap {
public:
  explicit DisplayMap(vtkRenderer* renderer) {
    vtkCamera* camera = renderer->GetActiveCamera();
    vtkMatrix4x4::DeepCopy(this->WorldToView,
                           camera->GetCompositeProjectionTransformMatrix(renderer->GetTiledAspectRatio(), 0, 1));
    for (int corner = 0; corner < 2; ++corner) {
      const double view = corner == 0 ? -1.0 : 1.0;
      renderer->SetViewPoint(view, view, 0.0);
      renderer->ViewToDisplay();
      const double* display = renderer->GetDisplayPoint();
      this->Corners[corner] = {display[0], display[1]};
    }
  }

  std::vector<Point2> Project(vtkPoints* points, vtkMatrix4x4* placement) const {
    double m[16];
    vtkMatrix4x4::Multiply4x4(this->WorldToView, placement->GetData(), m);
    std::vector<Point2> projected(static_cast<size_t>(points->GetNumberOfPoints()));
    for (vtkIdType id = 0; id < points->GetNumberOfPoints(); ++id) {
      double p[3];
      points->GetPoint(id, p);
      double w = m[12] * p[0] + m[13] * p[1] + m[14] * p[2] + m[15];
      if (w == 0.0) w = 1.0;
      const double view[2] = {(m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3]) / w,
                              (m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7]) / w};
      for (int axis = 0; axis < 2; ++axis) {
        const double low = this->Corners[0][axis];
        projected[static_cast<size_t>(id)][axis] = low + (view[axis] + 1.0) / 2.0 * (this->Corners[1][axis] - low);
      }
    }
    return projected;
  }

private:
  double WorldToView[16];
  // The display points of view (-1, -1) and (1, 1).
  std::array<Point2, 2> Corners{};
};

// What an actor's lines and polygons tell of one press.
class PressOnShape {
public:
  PressOnShape(const std::vector<Point2>& points, const Point2& press)
      : Points(points), Press(press), Degrees(points.size(), 0) {}

  void AddLines(vtkCellArray* lines) {
    ForEachCell(lines, [this](vtkIdType count, const vtkIdType* ids) {
      if (count == 1) this->Near(ids[0], ids[0]);
      for (vtkIdType k = 0; k + 1 < count; ++k) {
        this->Near(ids[k], ids[k + 1]);
        ++this->Degrees[static_cast<size_t>(ids[k])];
        ++this->Degrees[static_cast<size_t>(ids[k + 1])];
        if (this->Crosses(ids[k], ids[k + 1])) ++this->LineCrossings;
      }
    });
  }

  void AddPolygons(vtkCellArray* polygons) {
    ForEachCell(polygons, [this](vtkIdType count, const vtkIdType* ids) {
      int crossings = 0;
      for (vtkIdType k = 0; k < count; ++k) {
        const vtkIdType next = ids[(k + 1) % count];
        this->Near(ids[k], next);
        if (this->Crosses(ids[k], next)) ++crossings;
      }
      if (crossings % 2 == 1) this->InFill = true;
    });
  }

  // 0 in a filled polygon; else the distance to the nearest line, edge or
  // point when the press is inside a closed outline or that near; else Miss.
  double Score() const {
    if (this->InFill) return 0.0;
    if (this->InsideClosedLines() || this->Nearest <= QlmViewPick::TolerancePixels) return this->Nearest;
    return Miss;
  }

private:
  template <class Visit>
  static void ForEachCell(vtkCellArray* cells, Visit visit) {
    if (!cells || cells->GetNumberOfCells() == 0) return;
    auto cell = vtk::TakeSmartPointer(cells->NewIterator());
    for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell()) {
      vtkIdType count = 0;
      const vtkIdType* ids = nullptr;
      cell->GetCurrentCell(count, ids);
      if (count > 0) visit(count, ids);
    }
  }

  void Near(vtkIdType from, vtkIdType to) {
    const double squared = QlmIndicatorGeometry::SquaredDistanceToSegment(
        this->Press[0], this->Press[1], this->Points[static_cast<size_t>(from)].data(),
        this->Points[static_cast<size_t>(to)].data());
    this->Nearest = std::min(this->Nearest, std::sqrt(squared));
  }

  // Whether the ray from the press towards +x crosses the segment (each end counted once).
  bool Crosses(vtkIdType from, vtkIdType to) const {
    const Point2& a = this->Points[static_cast<size_t>(from)];
    const Point2& b = this->Points[static_cast<size_t>(to)];
    if ((a[1] > this->Press[1]) == (b[1] > this->Press[1])) return false;
    return this->Press[0] < a[0] + (this->Press[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
  }

  // Lines close on themselves when each point that ends a run of segments
  // (an odd number of them meet there) lies on another such point, as in a
  // cut through a mesh whose seams repeat their points. An odd number of
  // crossings then puts the press inside.
  bool InsideClosedLines() const {
    if (this->LineCrossings % 2 == 0) return false;
    std::vector<Point2> ends;
    for (size_t id = 0; id < this->Degrees.size(); ++id) {
      if (this->Degrees[id] % 2 == 1) ends.push_back(this->Points[id]);
    }
    return std::all_of(ends.begin(), ends.end(), [&ends](const Point2& end) {
      return std::count_if(ends.begin(), ends.end(), [&end](const Point2& other) {
               return std::hypot(other[0] - end[0], other[1] - end[1]) <= SamePointPixels;
             }) >= 2;
    });
  }

  const std::vector<Point2>& Points;
  const Point2 Press;
  std::vector<int> Degrees;
  int LineCrossings = 0;
  bool InFill = false;
  double Nearest = Miss;
};

double Score(const DisplayMap& map, vtkActor* actor, const Point2& press) {
  vtkMapper* mapper = actor->GetMapper();
  if (!mapper || mapper->GetNumberOfInputConnections(0) == 0) return Miss;
  mapper->Update();
  auto* data = vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet());
  if (!data || !data->GetPoints() || data->GetNumberOfPoints() == 0) return Miss;
  const std::vector<Point2> points = map.Project(data->GetPoints(), actor->GetMatrix());
  PressOnShape shape(points, press);
  shape.AddLines(data->GetLines());
  shape.AddPolygons(data->GetPolys());
  return shape.Score();
}

}  // namespace

vtkActor* QlmViewPick::ActorAt(vtkRenderer* renderer, double x, double y) {
  if (!renderer || !renderer->GetActiveCamera()) return nullptr;
  const DisplayMap map(renderer);
  const Point2 press = {x, y};
  vtkActor* best = nullptr;
  double bestScore = Miss;
  vtkActorCollection* actors = renderer->GetActors();
  vtkCollectionSimpleIterator it;
  actors->InitTraversal(it);
  while (vtkActor* actor = actors->GetNextActor(it)) {
    if (!actor->GetVisibility() || !actor->GetPickable()) continue;
    const double score = Score(map, actor, press);
    if (score != Miss && score <= bestScore) {
      best = actor;
      bestScore = score;
    }
  }
  return best;
}
