#pragma once
// A picture of a series in a static control of the import window: the grey
// picture scaled to fit, in its pixels' true proportions, centred; on the
// side picture, a line across it at the first and at the last slice kept,
// each with its slice number, which the user drags up and down with the
// left button.
#include <QRect>
#include <QRectF>
#include <functional>
#include <optional>

#include "importer/QlmImportPicture.h"
#include "platform/gui/CStatic.h"

class CStaticImportPicture : public CStatic {
public:
  enum class Line { First, Last };
  // A line dragged to `row` (0 the picture's top, 1 its bottom); `dropped`
  // once the button is released.
  using LineDragged = std::function<void(Line line, double row, bool dropped)>;

  // Shows `picture` (copied); an empty one leaves the control blank.
  void SetPicture(const QlmImportPicture& picture);
  // The lines of slices `first` and `last` at rows `firstRow` and `lastRow`,
  // 0 (the picture's top) to 1 (its bottom); a negative row draws neither.
  void SetLines(int first, double firstRow, int last, double lastRow);
  // Where each drag of a line is told; without one the lines stay put.
  void SetLineDragged(LineDragged dragged) { this->Dragged = std::move(dragged); }

  // How near a line, in pixels, a press takes it.
  static constexpr int GrabDistance = 5;

protected:
  void PreSubclassWindow() override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

private:
  struct SliceLine {
    int Number = 0;
    double Row = -1.0;
  };
  // The control's inside, within its frame.
  QRect Area() const;
  // The picture's place in the control; empty without a picture.
  QRectF Placed() const;
  // The line within GrabDistance of height `y`, the nearer one; none when neither is.
  std::optional<Line> LineNear(int y) const;
  const SliceLine& LineOf(Line line) const { return line == Line::First ? this->First : this->Last; }
  // The row of height `y`, within the picture.
  double RowAt(int y) const;

  QlmImportPicture Picture;
  SliceLine First;
  SliceLine Last;
  LineDragged Dragged;
  // The line being dragged, while the button is held.
  std::optional<Line> Dragging;
};
