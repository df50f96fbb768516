#pragma once
// Lengths in pixels of what the views draw, on screens of any density. A
// render window's resolution says how many of its pixels make one pixel at
// a device pixel ratio of 1: a view shown at ratio r renders at 72 x r dots
// per inch, a copy for a file or a print at 72. Offsets, margins, tick
// lengths, line widths and point sizes are given at ratio 1 and drawn that
// many times larger.
class vtkActor;
class vtkActor2D;
class vtkRenderWindow;
class vtkViewport;
class vtkWindow;

namespace QlmPixelScale {

// The render windows' resolution at a ratio of 1: the toolkit draws a point
// of a font size as one pixel at 72 dots per inch.
constexpr int BaseDotsPerInch = 72;

// The window's pixels for one pixel at ratio 1 (its resolution / 72); 1
// without a window.
double Of(vtkWindow* window);
double Of(vtkViewport* viewport);

// The width (pixels at ratio 1) that `actor`'s lines have in every window:
// its property gets that width at once and that width times the window's
// scale whenever a watched window renders (ScaleLinesAtEachRender).
void SetLineWidth(vtkActor* actor, double width);
void SetLineWidth(vtkActor2D* actor, double width);

// Before each render of `window`, the lines and points of every actor of
// its renderers take their width and size at ratio 1 times the window's
// scale. An actor's width at ratio 1 is the one given to SetLineWidth, else
// its property's when first drawn (and the same for its point size).
void ScaleLinesAtEachRender(vtkRenderWindow* window);

}  // namespace QlmPixelScale
