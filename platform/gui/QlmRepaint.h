#pragma once
// Repaints that must show at once (a status text during a long operation,
// UpdateWindow) but never inside another paint: on a screen whose device
// pixel ratio is not 1, Qt makes the window's paint buffer anew for every
// paint, so a paint nested in another one leaves the outer one drawing into
// a freed buffer. While a window paints, such a repaint is only scheduled.
class QWidget;

class QlmRepaint {
public:
  // Paints `widget` now, or schedules its paint while a window paints;
  // nothing for a null or hidden widget.
  static void Now(QWidget* widget);

  // A window's paint, or views drawn one after another, for the scope's
  // lifetime: a repaint asked meanwhile (a status text) then paints no view
  // that waits for its turn to draw at a new size.
  class Painting {
  public:
    Painting();
    ~Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
  };

private:
  static int Depth;
};
