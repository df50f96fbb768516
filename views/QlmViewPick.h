#pragma once
// The pick of the 2D views, alike for every kind of object they show: of the
// visible, pickable actors of a renderer, the one drawn under a display
// point. An actor is hit when the point lies in one of its filled polygons,
// inside one of its closed outlines, or within TolerancePixels of one of its
// lines, polygon edges or points. Of several hits a filled polygon wins, then
// the actor whose drawing passes nearest the point (a part's outline inside
// its body's, say); of equals the one drawn last.
class vtkActor;
class vtkRenderer;

namespace QlmViewPick {

// How far beside a line a press still hits it, in pixels.
constexpr double TolerancePixels = 3.0;

// The actor of `renderer` hit at display point (x, y); null for none.
vtkActor* ActorAt(vtkRenderer* renderer, double x, double y);

}  // namespace QlmViewPick
