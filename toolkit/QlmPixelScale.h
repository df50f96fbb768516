#pragma once
// Lengths in pixels of what the views draw, on screens of any density. A
// screen with a device pixel ratio r draws each logical pixel (the window
// system's coordinates) with r x r device pixels; the views render at device
// pixels, so that their pictures are as sharp as the screen. A render
// window's resolution says how many of its pixels make one pixel at a ratio
// of 1: a view shown at ratio r renders at 72 x r dots per inch, a copy for
// a file or a print at 72. Offsets, margins, tick lengths, line widths and
// point sizes are given at ratio 1 and drawn that many times larger.
class vtkActor;
class vtkActor2D;
class vtkRenderWindow;
class vtkViewport;
class vtkWindow;

namespace QlmPixelScale {

// The render windows' resolution at a ratio of 1: the toolkit draws a point
// of a font size as one pixel at 72 dots per inch.
constexpr int BaseDotsPerInch = 72;

// The resolution at which texts, offsets and lines look as large at `ratio`
// as at 1.
int DotsPerInch(double ratio);

// The window's pixels for one pixel at ratio 1 (its resolution / 72); 1
// without a window.
double Of(vtkWindow* window);
double Of(vtkViewport* viewport);

// The device pixels that cover `length` logical pixels at `ratio` (rounded
// up: a picture of that size covers the whole length).
int ToDeviceLength(int length, double ratio);

// The device pixel in the middle of logical pixel `coordinate`.
int ToDevice(int coordinate, double ratio);

// The logical pixel that holds device pixel `pixel`; also the logical length
// of a picture `pixel` device pixels long.
int ToLogical(int pixel, double ratio);

// The width (pixels at ratio 1) that `actor`'s lines have in every window:
// its property gets that width times the scale of the window that last
// drew the actor (KeepLinesScaled), or that width before any.
void SetLineWidth(vtkActor* actor, double width);
void SetLineWidth(vtkActor2D* actor, double width);

// The lines and points of every actor of `window`'s renderers take their
// width and size at ratio 1 times the window's scale before a render of the
// window that follows a change of its resolution or of its renderers or
// their props; a render without such a change sets nothing. An actor's width
// at ratio 1 is the one given to SetLineWidth, else its property's when
// first drawn (and the same for its point size).
void KeepLinesScaled(vtkRenderWindow* window);

// Scales the lines and points of every actor of `window`'s renderers now:
// for code that hands actors another property for one render, which would
// leave their own properties at a former scale if that render scaled them.
void ScaleLines(vtkRenderWindow* window);

}  // namespace QlmPixelScale
