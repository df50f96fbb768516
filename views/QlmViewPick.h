#pragma once
// The pick of the 2D views, alike for every kind of object they show: of the
// visible, pickable actors of a renderer, the one the user sees at or next
// to the pressed pixel. The press's pixel is tried first, then the pixels of
// the rings around it out to the search radius (QlmPickRing); the first of
// them that shows an actor, as the toolkit draws it (QlmDrawnActors), decides,
// and of the actors it shows the one on top wins: the nearest, and of equally
// near ones the one drawn last (the toolkit draws every opaque actor before
// the translucent ones, so a translucent outline lies over an opaque shape
// added after it). When no pixel in reach shows an actor, a press
// inside a closed outline (an implant's, a tooth's, a mesh's, an endodontic
// or orthodontic part's) picks that actor, of nested outlines the innermost
// (the one whose line passes nearest).
class vtkActor;
class vtkRenderer;

namespace QlmViewPick {

// The actor of `renderer` picked by a press on display pixel (x, y), the
// search reaching `searchRadius` pixels around it; null for none. Draws in
// the renderer's window (QlmDrawnActors) when an actor may show in reach.
vtkActor* ActorAt(vtkRenderer* renderer, int x, int y, int searchRadius);

}  // namespace QlmViewPick
