#include "views/QlmViewPick.h"

#include <vtkRenderer.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "views/QlmDrawnShape.h"
#include "views/QlmPickRing.h"

namespace {

// Depths closer than the depth buffer resolves are equal: the later drawn is on top.
constexpr double SameDepth = 1.0 / (1 << 24);

// The actor on top at pixel (x, y), or null when none shows there.
vtkActor* TopAt(const std::vector<QlmDrawnShape>& shapes, int x, int y) {
  vtkActor* top = nullptr;
  double topDepth = std::numeric_limits<double>::infinity();
  for (const QlmDrawnShape& shape : shapes) {
    double depth = 0.0;
    if (shape.Draws(x, y, depth) && depth <= topDepth + SameDepth) {
      top = shape.GetActor();
      topDepth = std::min(topDepth, depth);
    }
  }
  return top;
}

// Of the closed outlines around (x, y), the actor of the one whose line passes nearest; null for none.
vtkActor* InnermostAround(const std::vector<QlmDrawnShape>& shapes, double x, double y) {
  vtkActor* innermost = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const QlmDrawnShape& shape : shapes) {
    double distance = 0.0;
    if (shape.Encloses(x, y, distance) && distance <= nearest) {
      innermost = shape.GetActor();
      nearest = distance;
    }
  }
  return innermost;
}

}  // namespace

vtkActor* QlmViewPick::ActorAt(vtkRenderer* renderer, int x, int y, int searchRadius) {
  if (!renderer || !renderer->GetActiveCamera()) return nullptr;
  const std::vector<QlmDrawnShape> shapes = QlmDrawnShape::OfRenderer(renderer);
  for (const auto& [px, py] : QlmPickRing::Pixels(x, y, searchRadius)) {
    if (vtkActor* actor = TopAt(shapes, px, py)) return actor;
  }
  return InnermostAround(shapes, x + 0.5, y + 0.5);
}
