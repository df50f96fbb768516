/*
 * Draws a series picture in a static control and lets the user drag its two slice lines.
 * SetPicture and SetLines only store their state and repaint; OnPaint fills the frame's inside
 * black, draws the grey image into the rectangle Placed computes, then each line with its slice
 * number. The three mouse handlers share Dragging: a press near a line starts a drag, each move
 * while the button is held reports the row with `dropped` false, and the release clears the drag
 * and reports once more with `dropped` true.
 */
#include "importer/CStaticImportPicture.h"

#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

const QColor LineColour(255, 220, 0);

}  // namespace

void CStaticImportPicture::SetPicture(const QlmImportPicture& picture) {
  this->Picture = picture;
  this->Invalidate(TRUE);
}

void CStaticImportPicture::SetLines(int first, double firstRow, int last, double lastRow) {
  this->First = {first, firstRow};
  this->Last = {last, lastRow};
  this->Invalidate(TRUE);
}

void CStaticImportPicture::PreSubclassWindow() {
  // The pointer over a line shows that it can be dragged, before any button.
  this->GetSafeHwnd()->setMouseTracking(true);
}

QRect CStaticImportPicture::Area() const {
  QWidget* widget = this->GetSafeHwnd();
  const auto* frame = qobject_cast<const QFrame*>(widget);
  return frame ? frame->contentsRect() : widget->rect();
}

QRectF CStaticImportPicture::Placed() const {
  const QlmImportPicture& picture = this->Picture;
  if (picture.IsEmpty()) return {};
  const QRect area = this->Area();
  // The height is stretched by Aspect before fitting; e.g. 400 by 50 with Aspect 4 becomes 400 by
  // 200, which in a 200 by 200 area scales to 200 by 100 and is centred with its top 50 below the
  // area's.
  const QSizeF fitted = QSizeF(picture.Width, picture.Height * picture.Aspect).scaled(area.size(), Qt::KeepAspectRatio);
  return {area.left() + (area.width() - fitted.width()) / 2, area.top() + (area.height() - fitted.height()) / 2,
          fitted.width(), fitted.height()};
}

void CStaticImportPicture::OnPaint() {
  const QRect area = this->Area();
  QPainter painter(this->GetSafeHwnd());
  painter.fillRect(area, Qt::black);
  const QlmImportPicture& picture = this->Picture;
  if (picture.IsEmpty()) return;
  // The QImage wraps Grey without copying, one byte per pixel and Width bytes per line, so Grey
  // must hold Width times Height bytes while painting.
  const QImage image(picture.Grey.data(), picture.Width, picture.Height, picture.Width, QImage::Format_Grayscale8);
  const QRectF placed = this->Placed();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(placed, image);
  painter.setPen(QPen(LineColour, 1));
  // With equal rows firstHigher is false, so Last's number goes above the line and First's below
  // it, and the two never overlap.
  const bool firstHigher = this->First.Row < this->Last.Row;
  const int textHeight = painter.fontMetrics().height();
  for (const SliceLine* line : {&this->First, &this->Last}) {
    if (line->Row < 0) continue;
    const double y = placed.top() + line->Row * placed.height();
    painter.drawLine(QPointF(placed.left(), y), QPointF(placed.right(), y));
    // The number at the line's right end, outward (above the upper line,
    // below the lower), within the control.
    const bool upper = (line == &this->First) == firstHigher;
    // The number sits just above an upper line and just below a lower one, pushed back inside the
    // control near its top or bottom edge.
    const double top = upper ? std::max<double>(area.top(), y - textHeight)
                             : std::min<double>(area.bottom() + 1 - textHeight, y + 1);
    painter.drawText(QRectF(placed.left(), top, placed.width() - 2, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line->Number));
  }
}

double CStaticImportPicture::RowAt(int y) const {
  const QRectF placed = this->Placed();
  // A height above or below the picture gives 0 or 1; without a picture every height gives 0.
  return placed.height() > 0 ? std::clamp((y - placed.top()) / placed.height(), 0.0, 1.0) : 0.0;
}

std::optional<CStaticImportPicture::Line> CStaticImportPicture::LineNear(int y) const {
  const QRectF placed = this->Placed();
  std::optional<Line> nearest;
  // Starting at GrabDistance plus a half takes a line exactly 5 pixels away; the strict comparison
  // gives a tie to First, as Last must be strictly nearer.
  double distance = GrabDistance + 0.5;
  for (Line line : {Line::First, Line::Last}) {
    const SliceLine& slice = this->LineOf(line);
    if (slice.Row < 0 || placed.isEmpty()) continue;
    const double away = std::abs(placed.top() + slice.Row * placed.height() - y);
    if (away < distance) {
      nearest = line;
      distance = away;
    }
  }
  return nearest;
}

void CStaticImportPicture::OnLButtonDown(UINT, CPoint point) {
  // Without a callback no drag starts, so the lines cannot be moved.
  if (this->Dragged) this->Dragging = this->LineNear(point.y);
}

void CStaticImportPicture::OnMouseMove(UINT flags, CPoint point) {
  // A move without the button held only sets the cursor, split over a line and an arrow elsewhere.
  if (this->Dragging && (flags & MK_LBUTTON)) {
    this->Dragged(*this->Dragging, this->RowAt(point.y), false);
    return;
  }
  const bool overLine = this->Dragged && this->LineNear(point.y);
  this->SetCursor(QCursor(overLine ? Qt::SplitVCursor : Qt::ArrowCursor));
}

void CStaticImportPicture::OnLButtonUp(UINT, CPoint point) {
  if (!this->Dragging) return;
  const Line line = *this->Dragging;
  // Cleared before the callback, so the drag is over whatever the callback does.
  this->Dragging.reset();
  this->Dragged(line, this->RowAt(point.y), true);
}
