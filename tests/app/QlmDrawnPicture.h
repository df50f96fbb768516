#pragma once
// What a view draws of some of its actors alone, read back from its picture
// in client points: tests take from it where a press must reach an object
// and where it must miss, and which points lie inside a drawn outline.
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "tests/views/QlmPickRingOrder.h"

class QlmDrawnPicture {
public:
  // The picture of a view's render-window wrapper with only `shown` visible
  // in its renderers; everything else is shown again afterwards.
  template <class Window>
  QlmDrawnPicture(Window& window, const std::vector<vtkProp*>& shown) {
    std::vector<std::pair<vtkProp*, int>> hidden;
    vtkRendererCollection* renderers = window.RenderWindow->GetRenderers();
    renderers->InitTraversal();
    while (vtkRenderer* renderer = renderers->GetNextItem()) {
      vtkPropCollection* props = renderer->GetViewProps();
      props->InitTraversal();
      while (vtkProp* prop = props->GetNextProp()) {
        if (std::find(shown.begin(), shown.end(), prop) != shown.end()) continue;
        hidden.emplace_back(prop, prop->GetVisibility());
        prop->VisibilityOff();
      }
    }
    window.Render();
    this->Picture = window.GetImage().copy();
    for (const auto& [prop, visible] : hidden) prop->SetVisibility(visible);
    window.Render();
    this->Background = this->MostCommonColour();
  }

  // Whether client point (x, y) shows one of the actors.
  bool Drawn(int x, int y) const { return this->Picture.valid(x, y) && this->Picture.pixel(x, y) != this->Background; }

  // The colour of client point (x, y); that of the background outside the picture.
  QRgb Colour(int x, int y) const { return this->Picture.valid(x, y) ? this->Picture.pixel(x, y) : this->Background; }

  // The smallest rectangle of client points that holds every drawn pixel; null for none.
  QRect Box() const {
    QRect box;
    for (int y = 0; y < this->Picture.height(); ++y) {
      for (int x = 0; x < this->Picture.width(); ++x) {
        if (this->Drawn(x, y)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  // Whether a press on client point (x, y) reaches a drawn pixel.
  bool Reaches(int x, int y) const {
    return QlmPickRingOrder::Reaches(x, y, [this](int px, int py) { return this->Drawn(px, py); });
  }

  // Of the points inside the drawn outline (not drawn, and no path of
  // undrawn pixels leads from them to the picture's edge), the one farthest
  // from anything drawn, that distance in `depth`; (-1, -1) for none.
  QPoint DeepestInside(double& depth) const {
    const std::vector<bool> outside = this->Outside();
    std::vector<QPoint> drawn;
    for (int y = 0; y < this->Picture.height(); ++y) {
      for (int x = 0; x < this->Picture.width(); ++x) {
        if (this->Drawn(x, y)) drawn.emplace_back(x, y);
      }
    }
    QPoint deepest(-1, -1);
    depth = 0.0;
    for (int y = 0; y < this->Picture.height(); ++y) {
      for (int x = 0; x < this->Picture.width(); ++x) {
        if (outside[this->Index(x, y)] || this->Drawn(x, y)) continue;
        double nearest = HUGE_VAL;
        for (const QPoint& p : drawn) nearest = std::min(nearest, std::hypot(p.x() - x, p.y() - y));
        if (nearest > depth) {
          depth = nearest;
          deepest = QPoint(x, y);
        }
      }
    }
    return deepest;
  }

  // Whether a path of undrawn pixels leads from client point (x, y) to the picture's edge.
  bool IsOutside(int x, int y) const { return this->Outside()[this->Index(x, y)]; }

private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(this->Picture.width()) + size_t(x); }

  // The undrawn pixels joined to the picture's edge (through left, right, upper and lower neighbours).
  std::vector<bool> Outside() const {
    const int width = this->Picture.width();
    const int height = this->Picture.height();
    std::vector<bool> outside(size_t(width) * size_t(height), false);
    std::vector<QPoint> open;
    const auto visit = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= width || y >= height || outside[this->Index(x, y)] || this->Drawn(x, y)) return;
      outside[this->Index(x, y)] = true;
      open.emplace_back(x, y);
    };
    for (int x = 0; x < width; ++x) visit(x, 0), visit(x, height - 1);
    for (int y = 0; y < height; ++y) visit(0, y), visit(width - 1, y);
    while (!open.empty()) {
      const QPoint p = open.back();
      open.pop_back();
      visit(p.x() + 1, p.y()), visit(p.x() - 1, p.y()), visit(p.x(), p.y() + 1), visit(p.x(), p.y() - 1);
    }
    return outside;
  }

  QRgb MostCommonColour() const {
    std::map<QRgb, int> counts;
    for (int y = 0; y < this->Picture.height(); ++y) {
      for (int x = 0; x < this->Picture.width(); ++x) ++counts[this->Picture.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  QImage Picture;
  QRgb Background = 0;
};
