#pragma once
// Where one actor of a flat view draws, in display pixels of its renderer:
// the box its points, widened by its line width or point size, stay in; how
// near it comes (its nearest point's depth); and the closed outline its lines
// make (QlmClosedOutline, built when asked for). Which pixels it really
// covers the toolkit tells (QlmDrawnActors).
#include <array>
#include <cmath>
#include <vector>

#include "views/QlmDrawnActors.h"

class vtkActor;
class vtkRenderer;

class QlmDrawnShape {
public:
  // The visible, pickable actors of `renderer` that draw polygonal data, in drawing order.
  static std::vector<QlmDrawnShape> OfRenderer(vtkRenderer* renderer);

  vtkActor* GetActor() const { return this->Actor; }

  // The depth of its nearest point (0 at the near clipping plane, 1 at the far one).
  double GetDepth() const { return this->Depth; }

  // Whether the toolkit draws it with the translucent actors, after every opaque one.
  bool IsTranslucent() const { return this->Translucent; }

  // Whether it may show in a pixel of `block`: false only when its box and the block lie apart.
  bool MayShowIn(const QlmDrawnActors::Block& block) const;

  // Whether display point (x, y) lies inside the closed outline of the
  // actor's lines; `distance` then holds how far its nearest line is, in pixels.
  bool Encloses(double x, double y, double& distance) const;

private:
  // Display x, y and depth.
  using Point = std::array<double, 3>;
  using Line = std::array<Point, 2>;

  QlmDrawnShape(vtkActor* actor, bool translucent) : Actor(actor), Translucent(translucent) {}
  void Add(const Point& point, double reach);

  vtkActor* Actor;
  bool Translucent;
  std::vector<Line> Lines;
  double Depth = HUGE_VAL;
  // Lowest and highest x and y that anything drawn reaches.
  std::array<double, 4> Box = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
};
