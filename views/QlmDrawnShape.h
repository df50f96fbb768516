#pragma once
// What one actor of a flat view draws, in display pixels of its renderer:
// its lines as bands of the actor's line width, its filled polygons, their
// depth, and the closed outline its lines make (QlmClosedOutline, built
// when asked for). A pixel
// shows the actor when one of its sample points lies in a band or a polygon,
// as the views' multisampled rendering covers pixels: four samples a pixel,
// in the standard pattern, at eighths of the pixel from its lower left
// corner. A band runs from end to end of its segment, without caps; nothing
// shows outside the renderer's viewport.
#include <array>
#include <cmath>
#include <vector>

class vtkActor;
class vtkRenderer;

class QlmDrawnShape {
public:
  // The visible, pickable actors of `renderer` that draw polygonal data, in drawing order.
  static std::vector<QlmDrawnShape> OfRenderer(vtkRenderer* renderer);

  vtkActor* GetActor() const { return this->Actor; }

  // Whether pixel (x, y) shows the actor; `depth` then holds the depth of the
  // nearest of its parts there (0 at the near clipping plane, 1 at the far one).
  bool Draws(int x, int y, double& depth) const;

  // Whether display point (x, y) lies inside the closed outline of the
  // actor's lines; `distance` then holds how far its nearest line is, in pixels.
  bool Encloses(double x, double y, double& distance) const;

private:
  // Display x, y and depth.
  using Point = std::array<double, 3>;

  // A line's segment, with its direction and length in x and y.
  struct Band {
    Point From;
    Point To;
    double Length;
    double Along[2];
  };

  QlmDrawnShape(vtkActor* actor, double halfWidth, const std::array<int, 4>& viewport)
      : Actor(actor), HalfWidth(halfWidth), Viewport(viewport) {}
  void AddLine(const Point& from, const Point& to);
  void AddPolygon(std::vector<Point> corners);
  // Depth at (x, y) of the band's nearest point, when one of the pixel's samples lies in it.
  bool BandCovers(const Band& band, int x, int y, double& depth) const;
  static bool PolygonCovers(const std::vector<Point>& corners, int x, int y, double& depth);

  vtkActor* Actor;
  double HalfWidth;
  // The renderer's pixels: lowest and highest x, lowest and highest y; nothing shows outside them.
  std::array<int, 4> Viewport;
  std::vector<Band> Bands;
  std::vector<std::vector<Point>> Polygons;
  // Lowest and highest x and y that anything drawn reaches.
  std::array<double, 4> Box = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
};
