/*
 * Paints small pictures onto a caller's QPainter, each laid out in coordinates of about 0 to 24,
 * for dental objects, pictograms and corner badges. Pen supplies the common round-capped stroke
 * and Text the bold centred lettering, and the shape functions build on both. Each shape sets the
 * pen it needs, and most also set the brush, so whatever the caller set before is replaced. Screw
 * and the scaled badges wrap their transforms in save and restore. Canvas gives the transparent
 * image such a picture is painted onto.
 */
#include "QlmDrawShapes.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

namespace QlmDrawShapes {

// Round caps and joins keep the short strokes and corners of these small pictures from ending
// square.
QPen Pen(const QColor& color, double width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The font and pen stay set on the painter, so later drawing on the same painter inherits this
// bold font and colour.
void Text(QPainter& p, const QRectF& area, const QString& text, int pixels, const QColor& color) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(true);
  p.setFont(font);
  p.setPen(color);
  p.drawText(area, Qt::AlignCenter, text);
}

// The sign "[]" draws a small rectangle inside the lens; any other sign is written as text, at 7
// pixels for two or more characters and 12 for one.
void Magnifier(QPainter& p, const QString& sign) {
  p.setPen(Pen(Ink, 2.2));
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(QPointF(10, 10), 7, 7);
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  if (sign == "[]") {
    p.setPen(Pen(Blue, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 7, 7, 6));
  } else {
    Text(p, QRectF(3, 3, 14, 14), sign, sign.size() > 1 ? 7 : 12, Blue);
  }
}

void Arrows4(QPainter& p, const QColor& color) {
  p.setPen(Pen(color, 2));
  p.drawLine(QPointF(12, 3), QPointF(12, 21));
  p.drawLine(QPointF(3, 12), QPointF(21, 12));
  // Each entry is an arm's end and the axis its head spreads along; sx and sy point back toward
  // the centre (12, 12). For (12, 3, 1, 0), sx is 0 and sy is 1, so the head's strokes go to (15,
  // 6) and (9, 6).
  for (auto [x, y, dx, dy] : {std::array<double, 4>{12, 3, 1, 0}, {12, 21, 1, 0}, {3, 12, 0, 1}, {21, 12, 0, 1}}) {
    double sx = x == 12 ? 0 : (x < 12 ? 1 : -1), sy = y == 12 ? 0 : (y < 12 ? 1 : -1);
    p.drawLine(QPointF(x, y), QPointF(x + sx * 3 + dx * 3, y + sy * 3 + dy * 3));
    p.drawLine(QPointF(x, y), QPointF(x + sx * 3 - dx * 3, y + sy * 3 - dy * 3));
  }
}

void CurvedArrow(QPainter& p, bool clockwise, const QColor& color) {
  p.setPen(Pen(color, 2.2));
  p.setBrush(Qt::NoBrush);
  QRectF circle(4, 5, 16, 15);
  // Qt angles are in sixteenths of a degree, and a positive span runs counter-clockwise: one case
  // sweeps from 30° to 250°, the other from 150° down to -70°.
  p.drawArc(circle, clockwise ? 30 * 16 : 150 * 16, clockwise ? 220 * 16 : -220 * 16);
  QPointF tip = clockwise ? QPointF(18.5, 8) : QPointF(5.5, 8);
  double side = clockwise ? -1 : 1;
  p.drawLine(tip, tip + QPointF(side * 5, -1));
  p.drawLine(tip, tip + QPointF(0, 5));
}

void Screw(QPainter& p, double x, double y, double scale) {
  // Restore undoes the translate and scale, so the caller's transform survives; (x, y) is the
  // point the collar and body are placed around.
  p.save();
  p.translate(x, y);
  p.scale(scale, scale);
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(190, 195, 205));
  p.drawRect(QRectF(-3, -9, 6, 3));
  QPainterPath body;
  body.moveTo(-3, -6);
  body.lineTo(3, -6);
  body.lineTo(2, 8);
  body.lineTo(0, 10);
  body.lineTo(-2, 8);
  body.closeSubpath();
  p.setBrush(QColor(160, 170, 185));
  p.drawPath(body);
  // Thread strokes start at t = -4, -1, 2 and 5, giving four slanted lines.
  for (double t = -4; t < 8; t += 3) p.drawLine(QPointF(-3, t), QPointF(3, t + 1.5));
  p.restore();
}

void Tooth(QPainter& p, double x, double y) {
  QPainterPath tooth;
  tooth.moveTo(x - 7, y - 6);
  tooth.cubicTo(x - 7, y - 11, x - 2, y - 10, x, y - 8);
  tooth.cubicTo(x + 2, y - 10, x + 7, y - 11, x + 7, y - 6);
  tooth.cubicTo(x + 7, y, x + 4, y + 2, x + 4, y + 9);
  tooth.lineTo(x + 1, y + 9);
  tooth.lineTo(x, y + 2);
  tooth.lineTo(x - 1, y + 9);
  tooth.lineTo(x - 4, y + 9);
  tooth.cubicTo(x - 4, y + 2, x - 7, y, x - 7, y - 6);
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Bone);
  p.drawPath(tooth);
}

void Mesh(QPainter& p, double x, double y) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(150, 200, 160));
  QPolygonF outer({QPointF(x - 8, y + 7), QPointF(x, y - 8), QPointF(x + 8, y + 7)});
  p.drawPolygon(outer);
  p.drawLine(QPointF(x - 4, y - 0.5), QPointF(x + 4, y - 0.5));
  p.drawLine(QPointF(x - 4, y - 0.5), QPointF(x, y + 7));
  p.drawLine(QPointF(x + 4, y - 0.5), QPointF(x, y + 7));
}

void OrtoScrew(QPainter& p, double x, double y) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(200, 160, 210));
  p.drawEllipse(QPointF(x, y - 6), 4, 3);
  p.setBrush(QColor(170, 130, 185));
  p.drawRect(QRectF(x - 1.5, y - 3, 3, 12));
}

void EndoPost(QPainter& p, double x, double y) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(230, 200, 120));
  QPolygonF post({QPointF(x - 3, y - 9), QPointF(x + 3, y - 9), QPointF(x + 1, y + 9), QPointF(x - 1, y + 9)});
  p.drawPolygon(post);
}

// An action not matched below draws nothing.
void Badge(QPainter& p, const QString& action) {
  // Only the "list" case uses this rectangle; the other marks place themselves in the same corner
  // by their own coordinates.
  QRectF corner(13, 13, 11, 11);
  if (action == "+") {
    p.setPen(Pen(Green, 2.4));
    p.drawLine(QPointF(18.5, 14), QPointF(18.5, 23));
    p.drawLine(QPointF(14, 18.5), QPointF(23, 18.5));
  } else if (action == "move") {
    p.save();
    // Halving a full-size icon and moving it by 12 maps its 3 to 21 span onto 13.5 to 22.5 in the
    // corner.
    p.translate(12, 12);
    p.scale(0.5, 0.5);
    Arrows4(p, Blue);
    p.restore();
  } else if (action == "rotate") {
    p.save();
    p.translate(12, 12);
    p.scale(0.5, 0.5);
    CurvedArrow(p, true, Blue);
    p.restore();
  } else if (action == "select") {
    QPolygonF arrow({QPointF(14, 12), QPointF(14, 23), QPointF(17, 20), QPointF(19.5, 24), QPointF(21, 23),
                     QPointF(18.5, 19.5), QPointF(22, 19)});
    p.setPen(Pen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
  } else if (action == "scale") {
    p.setPen(Pen(Blue, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14, 14, 9, 9));
    p.drawLine(QPointF(15, 22), QPointF(22, 15));
  } else if (action == "x") {
    p.setPen(Pen(Red, 2.4));
    p.drawLine(QPointF(15, 15), QPointF(22, 22));
    p.drawLine(QPointF(22, 15), QPointF(15, 22));
  } else if (action == "list") {
    p.setPen(Pen(Ink, 1.4));
    p.setBrush(Qt::white);
    p.drawRect(corner);
    for (double y = 16; y < 23; y += 2.5) p.drawLine(QPointF(15, y), QPointF(22, y));
  }
}


QImage Canvas(int width, int height) {
  // A new QImage's pixels are uninitialised, so the fill is needed before anything is painted.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace QlmDrawShapes
