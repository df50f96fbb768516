#pragma once
// Which actors of a renderer the pixels of a small block show, as the view
// draws them: the toolkit draws the actors once more in the view's own window,
// with its multisampling, translucency and line widths, alone on black and each
// in a colour channel of its own, and reads the block back. A pixel shows an
// actor when the actor's channel is not black there. Three actors (red, green,
// blue) go into one render, more into further renders in drawing order;
// actors of different renders do not hide one another.
//
// Only the block is drawn (a scissor around it), over the window's picture
// (the views show their own copy of it); the renderer, its props and the
// window's other renderers are left as they were.
#include <array>
#include <cstddef>
#include <vector>

class vtkActor;
class vtkRenderer;

class QlmDrawnActors {
public:
  // Display pixels: lowest and highest x, lowest and highest y.
  using Block = std::array<int, 4>;

  // Draws `actors` of `renderer` and reads back the pixels of `block` that
  // lie in the renderer's viewport. Nothing is drawn without actors.
  QlmDrawnActors(vtkRenderer* renderer, const std::vector<vtkActor*>& actors, const Block& block);

  // Whether display pixel (x, y) shows actor `index` of `actors`; never outside the block read.
  bool Shows(size_t index, int x, int y) const;

private:
  Block Area = {0, -1, 0, -1};
  // RGB of the area's pixels, rows from the bottom, one render for each three actors.
  std::vector<std::vector<unsigned char>> Renders;
};
