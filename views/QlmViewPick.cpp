#include "views/QlmViewPick.h"

#include <vtkRenderer.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "views/QlmDrawnActors.h"
#include "views/QlmDrawnShape.h"
#include "views/QlmPickRing.h"

namespace {

// Depths closer than the depth buffer resolves are equal: the later drawn is on top.
constexpr double SameDepth = 1.0 / (1 << 24);

// The shapes that may show in `block`, in the order the toolkit draws them:
// the opaque ones, then the translucent ones, each in the renderer's order.
std::vector<const QlmDrawnShape*> InBlock(const std::vector<QlmDrawnShape>& shapes,
                                          const QlmDrawnActors::Block& block) {
  std::vector<const QlmDrawnShape*> near;
  for (const QlmDrawnShape& shape : shapes) {
    if (shape.MayShowIn(block)) near.push_back(&shape);
  }
  std::stable_partition(near.begin(), near.end(), [](const QlmDrawnShape* shape) { return !shape->IsTranslucent(); });
  return near;
}

// The actor on top at pixel (x, y), or null when none shows there.
vtkActor* TopAt(const std::vector<const QlmDrawnShape*>& shapes, const QlmDrawnActors& drawn, int x, int y) {
  vtkActor* top = nullptr;
  double topDepth = std::numeric_limits<double>::infinity();
  for (size_t k = 0; k < shapes.size(); ++k) {
    if (drawn.Shows(k, x, y) && shapes[k]->GetDepth() <= topDepth + SameDepth) {
      top = shapes[k]->GetActor();
      topDepth = std::min(topDepth, shapes[k]->GetDepth());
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
  const QlmDrawnActors::Block block = {x - searchRadius, x + searchRadius, y - searchRadius, y + searchRadius};
  const std::vector<const QlmDrawnShape*> near = InBlock(shapes, block);
  std::vector<vtkActor*> actors;
  for (const QlmDrawnShape* shape : near) actors.push_back(shape->GetActor());
  const QlmDrawnActors drawn(renderer, actors, block);
  for (const auto& [px, py] : QlmPickRing::Pixels(x, y, searchRadius)) {
    if (vtkActor* actor = TopAt(near, drawn, px, py)) return actor;
  }
  return InnermostAround(shapes, x + 0.5, y + 0.5);
}
