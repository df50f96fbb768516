// Draws the program's own pictures into a resources folder: the standard
// splash picture picStd.jpg, one image per tool-bar button
// (buttons/<command>.png), the cursors (cursors/<resource>.png), the image
// strips of the object lists (bitmaps/<resource>.png) and the program icon. Run once when a picture changes; the
// results are committed.
//
//   QT_QPA_PLATFORM=offscreen QlmDrawResources <resources folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "QlmDrawShapes.h"

using namespace QlmDrawShapes;

namespace {

// Edge of the square button canvas, in pixels. Label also uses it as the text rectangle.
constexpr int Side = 24;

void Folder(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Gold);
  QPainterPath folder;
  folder.moveTo(2, 6);
  folder.lineTo(9, 6);
  folder.lineTo(11, 8);
  folder.lineTo(20, 8);
  folder.lineTo(20, 20);
  folder.lineTo(2, 20);
  folder.closeSubpath();
  p.drawPath(folder);
  p.setBrush(QColor(240, 200, 90));
  // A lighter front flap is drawn over the back, so the folder looks open.
  p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
}

void Disk(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Blue);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(QColor(200, 210, 225));
  p.drawRect(QRectF(7, 14, 10, 7));
}

void Printer(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 3, 10, 7));
  p.setBrush(QColor(170, 175, 185));
  p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
  p.setBrush(Qt::white);
  // The paper sheet is drawn last, so it lies over the printer body.
  p.drawRect(QRectF(7, 15, 10, 7));
}

void Camera(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(90, 100, 115));
  p.drawRoundedRect(QRectF(2, 7, 20, 13), 2, 2);
  p.drawRect(QRectF(8, 4, 7, 4));
  p.setBrush(QColor(170, 210, 240));
  p.drawEllipse(QPointF(12, 13.5), 4.5, 4.5);
}

void Ruler(QPainter& p) {
  p.save();
  p.translate(12, 12);
  // The ruler is drawn about the button centre and turned to lie on the diagonal. save/restore
  // keeps the turn from reaching the next shape.
  p.rotate(-45);
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(245, 215, 110));
  p.drawRect(QRectF(-11, -4, 22, 8));
  // Ticks run from -9 to 9 in steps of 3. Odd ticks (tick % 2 is -1 or 1) stop at y -1, and even
  // ones at y 0, so the marks alternate between 3 and 4 pixels long.
  for (int tick = -9; tick <= 9; tick += 3) p.drawLine(QPointF(tick, -4), QPointF(tick, tick % 2 ? -1 : 0));
  p.restore();
}

void Grid(QPainter& p, int cells) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(200, 215, 240));
  // The grid always spans 18 pixels from 3 to 21. For 3 cells each cell is 6 pixels.
  double size = 18.0 / cells;
  for (int row = 0; row < cells; ++row)
    for (int col = 0; col < cells; ++col) p.drawRect(QRectF(3 + col * size, 3 + row * size, size, size));
}

void Layers(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  // Layers are drawn from the lowest (2) upward, so each higher one covers the one below. The
  // lower layers get the lighter red and green.
  for (int layer = 2; layer >= 0; --layer) {
    p.setBrush(QColor(120 + 40 * layer, 170 + 25 * layer, 220));
    p.drawPolygon(QPolygonF({QPointF(3, 12 + layer * 3), QPointF(12, 7 + layer * 3), QPointF(21, 12 + layer * 3),
                             QPointF(12, 17 + layer * 3)}));
  }
}

void ArchCurve(QPainter& p, bool points) {
  p.setPen(Pen(Gold, 2.2));
  p.setBrush(Qt::NoBrush);
  QPainterPath arch;
  arch.moveTo(3, 20);
  arch.cubicTo(3, 2, 21, 2, 21, 20);
  p.drawPath(arch);
  // Without points, only the gold arch is drawn.
  if (!points) return;
  p.setPen(Pen(Ink, 1));
  p.setBrush(Red);
  for (QPointF point : {QPointF(3.5, 18), QPointF(8, 7), QPointF(16, 7), QPointF(20.5, 18)}) p.drawEllipse(point, 2, 2);
}

void Nerve(QPainter& p) {
  p.setPen(Pen(QColor(230, 190, 40), 3));
  p.setBrush(Qt::NoBrush);
  QPainterPath nerve;
  nerve.moveTo(2, 16);
  nerve.cubicTo(8, 6, 14, 20, 22, 8);
  p.drawPath(nerve);
}

void Contrast(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  p.setBrush(Qt::black);
  // Qt angles are in sixteenths of a degree. Starting at 90 degrees (top) and sweeping 180
  // counter-clockwise blackens the left half.
  p.drawPie(QRectF(3, 3, 18, 18), 90 * 16, 180 * 16);
}

void Exit(QPainter& p) {
  p.setPen(Pen(Ink, 1.4));
  p.setBrush(QColor(170, 120, 80));
  p.drawRect(QRectF(4, 3, 10, 18));
  p.setPen(Pen(Red, 2.2));
  p.drawLine(QPointF(10, 12), QPointF(22, 12));
  p.drawLine(QPointF(22, 12), QPointF(18, 8));
  p.drawLine(QPointF(22, 12), QPointF(18, 16));
}

// A report page with its header band and two rows of cells.
void Page(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 2, 14, 19));
  p.setBrush(QColor(170, 210, 240));
  p.drawRect(QRectF(6, 4, 10, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6, 9, 10, 5));
  p.drawRect(QRectF(6, 14, 10, 5));
}

void Palette(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Bone);
  p.drawEllipse(QPointF(12, 12), 10, 9);
  const std::pair<QPointF, QColor> spots[] = {
      {{8, 8}, Red}, {{13, 6.5}, Gold}, {{17.5, 9}, Green}, {{17, 14.5}, Blue}};
  p.setPen(Qt::NoPen);
  for (const auto& [at, colour] : spots) {
    p.setBrush(colour);
    p.drawEllipse(at, 2.2, 2.2);
  }
}

void Arrow(QPainter& p, bool right) {
  p.setPen(Pen(Blue, 2.6));
  // back points the head's two strokes away from the tip. Pointing right, the shaft runs from 5 to
  // 19 and the head strokes end at x 14.
  double from = right ? 5 : 19, to = right ? 19 : 5, back = right ? -5 : 5;
  p.drawLine(QPointF(from, 12), QPointF(to, 12));
  p.drawLine(QPointF(to, 12), QPointF(to + back, 7));
  p.drawLine(QPointF(to, 12), QPointF(to + back, 17));
}

void SelectArrow(QPainter& p) {
  QPolygonF arrow({QPointF(6, 2), QPointF(6, 20), QPointF(10.5, 15.5), QPointF(14, 22), QPointF(17, 20.5),
                   QPointF(13.5, 14.5), QPointF(19.5, 14)});
  p.setPen(Pen(Ink, 1.3));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

// An isometric cube: the top, left and right faces.
void Cube(QPainter& p, double x, double y, double size, const QColor& colour) {
  // h is half the size and q a quarter. For size 18 at (12, 12), top is (12, 3), bottom (12, 21)
  // and left (3, 7.5).
  const double h = size / 2;
  const double q = size / 4;
  const QPointF top(x, y - h), left(x - h, y - q), right(x + h, y - q), centre(x, y), bottomLeft(x - h, y + q),
      bottomRight(x + h, y + q), bottom(x, y + h);
  p.setPen(Pen(Ink, 1.2));
  // The top face is the lightest and the right face the darkest, so all three faces read as lit
  // from above left.
  p.setBrush(colour.lighter(130));
  p.drawPolygon(QPolygonF({top, right, centre, left}));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({left, centre, bottom, bottomLeft}));
  p.setBrush(colour.darker(125));
  p.drawPolygon(QPolygonF({centre, right, bottomRight, bottom}));
}

// The 3D frame's buttons: a cube with what the button does to the 3D view.
void Rotate3D(QPainter& p) {
  Cube(p, 12, 12.5, 11, QColor(200, 215, 240));
  CurvedArrow(p, true, Blue);
}

void Move3D(QPainter& p) {
  Cube(p, 12, 12, 10, QColor(200, 215, 240));
  Arrows4(p, Blue);
}

void StandardViews(QPainter& p) {
  Cube(p, 12, 12, 18, QColor(200, 215, 240));
  p.setPen(Pen(Red, 1.6));
  // A vertical red line down the front edge of the cube, from its centre to the bottom corner.
  p.drawLine(QPointF(12, 12), QPointF(12, 21));
}

void Indicators3D(QPainter& p) {
  Cube(p, 12, 12, 18, QColor(225, 225, 225));
  p.setPen(Pen(Red, 1.6));
  p.drawLine(QPointF(3, 12), QPointF(12, 16.5));
  p.drawLine(QPointF(12, 16.5), QPointF(21, 12));
  p.setPen(Pen(Green, 1.6));
  p.drawLine(QPointF(7.5, 5.5), QPointF(7.5, 14));
  p.setPen(Pen(Blue, 1.6));
  p.drawLine(QPointF(16.5, 5.5), QPointF(16.5, 14));
}

void Properties3D(QPainter& p) {
  Cube(p, 10, 10, 15, QColor(200, 215, 240));
  Badge(p, "list");
}

// Points in place of the faces: the reduced display while the view is dragged.
void Degradation(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  for (double x = 4; x <= 20; x += 4) {
    for (double y = 4; y <= 20; y += 4) {
      // Only dots within a Manhattan distance of 9 from the centre are drawn. On the 4-pixel grid
      // that keeps offsets summing to at most 8: 13 dots in a diamond.
      if (std::abs(x - 12) + std::abs(y - 12) <= 9) p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    }
  }
}

// The object kind of a library tool bar drawn with an action mark.
Painter Object(void (*draw)(QPainter&, double, double), const QString& action) {
  // draw receives the anchor (10, 11), as Screw does elsewhere. The action mark is drawn after it
  // and so lies on top.
  return [draw, action](QPainter& p) {
    draw(p, 10, 11);
    Badge(p, action);
  };
}

Painter Label(const QString& text, const QColor& color = Ink) {
  // Texts longer than two characters get size 9. "HU", "A4" and "Ø" stay at 11.
  return [text, color](QPainter& p) { Text(p, QRectF(0, 0, Side, Side), text, text.size() > 2 ? 9 : 11, color); };
}

Painter Plain(void (*draw)(QPainter&)) {
  return [draw](QPainter& p) { draw(p); };
}

std::map<int, Painter> ButtonPainters() {
  // Each call builds its own Painter that captures the action by value, so each entry keeps its
  // own badge text.
  auto screwWith = [](const QString& action) {
    return Painter([action](QPainter& p) {
      Screw(p, 10, 11);
      Badge(p, action);
    });
  };
  auto zoom = [](const QString& sign) { return Painter([sign](QPainter& p) { Magnifier(p, sign); }); };
  // Each key becomes the file name buttons/<key>.png. Several keys share the same picture. Because
  // map initialisation keeps the first of any repeated key, a repeated key here would silently
  // drop its later painter.
  std::map<int, Painter> painters = {
      {32812, Plain(Folder)},
      {32813, Plain(Disk)},
      {57607, Plain(Printer)},
      {32933, [](QPainter& p) { CurvedArrow(p, false, Blue); }},
      {32934, [](QPainter& p) { CurvedArrow(p, true, Blue); }},
      {32800, zoom("+")},
      {32801, zoom("-")},
      {32803, zoom("1:1")},
      {32802, zoom("[]")},
      {32815, [](QPainter& p) { Arrows4(p, Ink); }},
      {33140, Plain(Layers)},
      {32808, [](QPainter& p) { Grid(p, 3); }},
      {32809, Plain(Ruler)},
      {32817, Plain(SelectArrow)},
      {32856, screwWith("+")},
      {32857, screwWith("move")},
      {32858, screwWith("rotate")},
      {32865, screwWith("list")},
      {32816, Plain(Contrast)},
      {32984, Label("HU", Red)},
      {32810, Plain(Camera)},
      {32899,
       [](QPainter& p) {
         ArchCurve(p, true);
         Badge(p, "+");
       }},
      {32898,
       [](QPainter& p) {
         ArchCurve(p, true);
         Badge(p, "move");
       }},
      {32900,
       [](QPainter& p) {
         ArchCurve(p, false);
         Badge(p, "x");
       }},
      {32904, zoom("+")},
      {32905, zoom("-")},
      {32906, zoom("1:1")},
      {32907, zoom("[]")},
      {32908, [](QPainter& p) { Arrows4(p, Ink); }},
      {32901,
       [](QPainter& p) {
         ArchCurve(p, false);
         p.setPen(Pen(Blue, 1.6));
         // Three blue vertical strokes mark the cross-section cuts across the arch.
         for (double x : {6.0, 12.0, 18.0}) p.drawLine(QPointF(x, 4), QPointF(x, 14));
       }},
      {32903, Plain(Exit)},
      {32957,
       [](QPainter& p) {
         Nerve(p);
         Badge(p, "+");
       }},
      {32958,
       [](QPainter& p) {
         Nerve(p);
         Badge(p, "move");
       }},
      {32959,
       [](QPainter& p) {
         Nerve(p);
         Badge(p, "x");
       }},
      {32967, Label("Ø")},
      {32960, zoom("+")},
      {32961, zoom("-")},
      {32962, zoom("1:1")},
      {32963, zoom("[]")},
      {32964, [](QPainter& p) { Arrows4(p, Ink); }},
      {32980,
       [](QPainter& p) {
         Nerve(p);
         p.setPen(Pen(Blue, 1.4));
         // Three vertical strokes cut across the nerve from top to bottom.
         for (double x : {7.0, 12.0, 17.0}) p.drawLine(QPointF(x, 3), QPointF(x, 21));
       }},
      {32956, [](QPainter& p) { Arrow(p, false); }},
      {32955, [](QPainter& p) { Arrow(p, true); }},
      {32953,
       [](QPainter& p) {
         Nerve(p);
         Badge(p, "+");
       }},
      {32954,
       [](QPainter& p) {
         Nerve(p);
         Badge(p, "x");
       }},
      {32965, Plain(Exit)},
      {33165,
       [](QPainter& p) {
         Screw(p, 10, 11);
         // A green "C" is drawn in the lower-right 12 x 12 quarter, beside the screw.
         Text(p, QRectF(12, 12, 12, 12), "C", 9, Green);
       }},
      {33166, screwWith("move")},
      {33167, screwWith("rotate")},
      {33182, Object(OrtoScrew, "select")},
      {33183, Object(OrtoScrew, "+")},
      {33184, Object(OrtoScrew, "move")},
      {33186, Object(OrtoScrew, "rotate")},
      {33192, Object(OrtoScrew, "list")},
      {33261, Object(Mesh, "select")},
      {33255, Object(Mesh, "+")},
      {33263, Object(Mesh, "move")},
      {33257, Object(Mesh, "rotate")},
      {33281, Object(Mesh, "scale")},
      {33272, Object(Tooth, "select")},
      {33262, Object(Tooth, "+")},
      {33273, Object(Tooth, "move")},
      {33264, Object(Tooth, "rotate")},
      {33282, Object(Tooth, "scale")},
      {33300, Object(EndoPost, "select")},
      {33301, Object(EndoPost, "+")},
      {33302, Object(EndoPost, "move")},
      {33303, Object(EndoPost, "rotate")},
      {33036, Plain(Printer)},
      {33106,
       [](QPainter& p) {
         Page(p);
         Badge(p, "+");
       }},
      {33107,
       [](QPainter& p) {
         Page(p);
         Badge(p, "x");
       }},
      {33108, [](QPainter& p) { Arrow(p, false); }},
      {33109, [](QPainter& p) { Arrow(p, true); }},
      {33037,
       [](QPainter& p) {
         Page(p);
         Badge(p, "list");
       }},
      {33039, Label("A4")},
      {33041, Plain(Palette)},
      {33042, Plain(Exit)},
      {32818, Plain(Rotate3D)},
      {33152, Plain(Move3D)},
      {32819, Plain(StandardViews)},
      {32820, Plain(Indicators3D)},
      {32773, Plain(Properties3D)},
      {32772, Plain(Degradation)},
  };
  return painters;
}

bool DrawButtons(const QDir& folder) {
  // If the folder cannot be made, the first save fails and the function returns false.
  folder.mkpath("buttons");
  for (const auto& [id, paint] : ButtonPainters()) {
    QImage image = Canvas(Side, Side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter is ended before the image is saved, so all painting is finished when the file is
    // written.
    painter.end();
    // The first failed save stops the loop, and the remaining buttons are not written.
    if (!image.save(folder.filePath(QString("buttons/%1.png").arg(id)))) return false;
  }
  return true;
}

// Cursors are 32 x 32; the hot spots are registered with the resources.
void Crosshair(QPainter& p) {
  // A wide white stroke is drawn under a thin black one, so the crosshair shows on both dark and
  // light images.
  p.setPen(QPen(Qt::white, 3));
  p.drawLine(15, 2, 15, 28);
  p.drawLine(2, 15, 28, 15);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(15, 2, 15, 28);
  p.drawLine(2, 15, 28, 15);
}

void PointerShape(QPainter& p) {
  QPolygonF arrow({QPointF(1, 1), QPointF(1, 19), QPointF(5.5, 14.5), QPointF(9, 21), QPointF(12, 19.5),
                   QPointF(8.5, 13.5), QPointF(14.5, 13)});
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

std::map<int, Painter> CursorPainters() {
  // The extra shape is scaled by 0.75 into the lower right of the cursor. A 24-pixel button shape
  // becomes 18 pixels and ends at 30, inside the 32-pixel canvas.
  auto pointerWith = [](std::function<void(QPainter&)> extra) {
    return Painter([extra](QPainter& p) {
      PointerShape(p);
      p.save();
      p.translate(12, 12);
      p.scale(0.75, 0.75);
      extra(p);
      p.restore();
    });
  };
  auto crossWith = [](std::function<void(QPainter&)> extra) {
    return Painter([extra](QPainter& p) {
      Crosshair(p);
      p.save();
      p.translate(16, 16);
      // At 0.6, a 24-pixel shape becomes 14.4 pixels and spans 16 to 30.4, clear of the
      // crosshair's centre.
      p.scale(0.6, 0.6);
      extra(p);
      p.restore();
    });
  };
  return {
      {168, Plain(PointerShape)},
      {146,
       [](QPainter& p) {
         // An offset of 4 centres a 24-pixel button shape in the 32-pixel cursor.
         p.translate(4, 4);
         Arrows4(p, Qt::black);
       }},
      {147, pointerWith([](QPainter& p) { Magnifier(p, "[]"); })},
      {174, pointerWith([](QPainter& p) { Magnifier(p, "+"); })},
      {175, pointerWith([](QPainter& p) { Magnifier(p, "-"); })},
      {176, pointerWith([](QPainter& p) { Magnifier(p, "1:1"); })},
      {148,
       [](QPainter& p) {
         p.translate(4, 4);
         CurvedArrow(p, true, Qt::black);
       }},
      {149,
       [](QPainter& p) {
         p.translate(4, 4);
         CurvedArrow(p, false, Red);
       }},
      {154, crossWith(Ruler)},
      {157, crossWith([](QPainter& p) { Arrows4(p, Blue); })},
      {158, crossWith([](QPainter& p) { Badge(p, "+"); })},
      {169, pointerWith([](QPainter& p) { Screw(p, 10, 11); })},
      {179, crossWith([](QPainter& p) { Screw(p, 10, 11); })},
      {177, crossWith([](QPainter& p) {
         p.translate(20, 22);
         // After the translate to (20, 22), turning by 180 maps a point (x, y) to (20 - x, 22 -
         // y). The screw's anchor (10, 11) stays at (10, 11), so the screw is drawn upside down in
         // the same place.
         p.rotate(180);
         Screw(p, 10, 11);
       })},
      {180, crossWith([](QPainter& p) { Text(p, QRectF(0, 0, 24, 24), "HU", 12, Red); })},
      {181, crossWith([](QPainter& p) { OrtoScrew(p, 10, 11); })},
      {182, crossWith([](QPainter& p) { Mesh(p, 10, 11); })},
      {183, crossWith([](QPainter& p) { Tooth(p, 10, 11); })},
  };
}

bool DrawCursors(const QDir& folder) {
  folder.mkpath("cursors");
  for (const auto& [id, paint] : CursorPainters()) {
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    if (!image.save(folder.filePath(QString("cursors/%1.png").arg(id)))) return false;
  }
  return true;
}

// The object lists' images are 16 x 15, side by side in one strip per bitmap.
constexpr int ListImageWidth = 16;
constexpr int ListImageHeight = 15;

void Power(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The arc starts at 120 degrees and sweeps 300, ending at 60. This leaves the gap at the top
  // where the vertical stroke is drawn.
  p.drawArc(QRectF(3, 3, 10, 10), 120 * 16, 300 * 16);
  p.drawLine(QPointF(8, 2), QPointF(8, 8));
}

void Bulb(QPainter& p, bool lit) {
  if (lit) {
    // The glow centre lies in the upper part of the glass, which gives a pale highlight that turns
    // gold towards the rim.
    QRadialGradient glow(QPointF(8, 6), 7);
    glow.setColorAt(0, QColor(255, 250, 190));
    glow.setColorAt(1, QColor(240, 200, 30));
    p.setBrush(glow);
  } else {
    p.setBrush(QColor(190, 190, 190));
  }
  p.setPen(QPen(lit ? QColor(150, 110, 0) : QColor(110, 110, 110), 1.0));
  p.drawEllipse(QRectF(3, 1, 10, 9));
  p.setBrush(QColor(120, 120, 120));
  p.drawRect(QRectF(5.5, 10, 5, 3.5));
}

void GuideRing(QPainter& p, bool shown) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(shown ? QColor(230, 120, 20) : QColor(170, 170, 170), 3.0));
  p.drawEllipse(QRectF(3, 2.5, 10, 10));
}

void Sphere(QPainter& p, bool shiny) {
  QRadialGradient shade(QPointF(6, 5), 8);
  shade.setColorAt(0, shiny ? Qt::white : QColor(150, 170, 170));
  shade.setColorAt(1, shiny ? QColor(0, 170, 200) : QColor(90, 110, 110));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(QRectF(2, 1, 12, 12));
}

void ListCube(QPainter& p, bool solid) {
  const QPolygonF front({{3, 5}, {10, 5}, {10, 13}, {3, 13}});
  const QPolygonF top({{3, 5}, {6, 2}, {13, 2}, {10, 5}});
  const QPolygonF side({{10, 5}, {13, 2}, {13, 10}, {10, 13}});
  p.setPen(QPen(Ink, 1.0));
  for (const auto& [face, shade] : {std::pair(front, 200), std::pair(top, 235), std::pair(side, 160)}) {
    // Red and green take half the shade, which gives a blue face. The front's 200 becomes (100,
    // 100, 200). When not solid, the faces are outlines only.
    p.setBrush(solid ? QBrush(QColor(shade / 2, shade / 2, shade)) : QBrush(Qt::NoBrush));
    p.drawPolygon(face);
  }
}

void Ghost(QPainter& p, bool solid) {
  QPainterPath body;
  body.moveTo(3, 14);
  body.lineTo(3, 7);
  // After the straight left side, the head is drawn as a half ellipse over the top, from left to
  // right.
  body.arcTo(QRectF(3, 1, 10, 11), 180, -180);
  body.lineTo(13, 14);
  // A zigzag back to the left edge. Starting at x 13, each step drops 2.5 and adds a tip at y 12.5
  // and a notch at y 14, giving four tips that end at (3, 14).
  for (double x = 13; x > 3; x -= 2.5) body.lineTo(x - 1.25, 12.5), body.lineTo(x - 2.5, 14);
  p.setPen(QPen(solid ? Ink : QColor(170, 170, 185), 1.0));
  p.setBrush(solid ? QColor(120, 130, 220) : QColor(225, 228, 245));
  p.drawPath(body);
  p.setBrush(solid ? Qt::white : QColor(200, 200, 215));
  p.drawEllipse(QRectF(5.5, 5, 2, 2.5));
  p.drawEllipse(QRectF(8.5, 5, 2, 2.5));
}

// The mark, visibility and per-list images of the three strips (bitmaps 190 to 192).
std::map<int, std::vector<Painter>> StripPainters() {
  // The first four images of every strip, in a fixed order: mark on, mark off, lamp lit, lamp
  // dark.
  const std::vector<Painter> common = {
      [](QPainter& p) { Power(p, Red); },
      [](QPainter& p) { Power(p, QColor(150, 150, 150)); },
      [](QPainter& p) { Bulb(p, true); },
      [](QPainter& p) { Bulb(p, false); },
  };
  std::vector<Painter> implants = common;
  implants.push_back([](QPainter& p) { GuideRing(p, true); });
  implants.push_back([](QPainter& p) { GuideRing(p, false); });
  std::vector<Painter> objects = common;
  for (bool on : {true, false}) objects.push_back([on](QPainter& p) { Sphere(p, on); });
  for (bool on : {true, false}) objects.push_back([on](QPainter& p) { ListCube(p, on); });
  for (bool on : {true, false}) objects.push_back([on](QPainter& p) { Ghost(p, on); });
  // The strips hold 6, 10 and 4 images, so they are 96, 160 and 64 pixels wide.
  return {{190, implants}, {191, objects}, {192, common}};
}

bool DrawBitmaps(const QDir& folder) {
  folder.mkpath("bitmaps");
  for (const auto& [id, painters] : StripPainters()) {
    // One cell per painter, each cell ListImageWidth wide.
    QImage image = Canvas(ListImageWidth * int(painters.size()), ListImageHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Painter& paint : painters) {
      paint(painter);
      // Each painter draws inside its own 16 x 15 cell. The shift moves the next one a cell to the
      // right.
      painter.translate(ListImageWidth, 0);
    }
    painter.end();
    if (!image.save(folder.filePath(QString("bitmaps/%1.png").arg(id)))) return false;
  }
  return true;
}

bool DrawIcon(const QDir& folder) {
  QImage image = Canvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(QPointF(32, 28), 34);
  glow.setColorAt(0, QColor(70, 140, 210));
  glow.setColorAt(1, QColor(20, 50, 100));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  // Under a scale of 2.4, the tooth's anchor (13.3, 11) lands near (32, 26) on the 64-pixel
  // canvas.
  p.scale(2.4, 2.4);
  Tooth(p, 13.3, 11);
  // The transform is reset so the screw's scale of 1.6 does not multiply the 2.4. The screw's
  // anchor then lands at (32, 46.4), below the tooth.
  p.resetTransform();
  p.scale(1.6, 1.6);
  Screw(p, 20, 29);
  p.end();
  return image.save(folder.filePath("icon128.png"));
}

// The standard splash picture: the product name over a stylised jaw with implants.
bool DrawSplash(const QDir& folder) {
  // An image without alpha, since it is saved as JPEG.
  QImage image(600, 360, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 360);
  sky.setColorAt(0, QColor(18, 44, 82));
  sky.setColorAt(1, QColor(46, 104, 160));
  p.fillRect(image.rect(), sky);

  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  // Faint horizontal lines (alpha 40) every 24 pixels, starting at y 20.
  for (int y = 20; y < 360; y += 24) p.drawLine(0, y, 600, y);

  QPainterPath jaw;
  jaw.moveTo(330, 300);
  jaw.cubicTo(330, 120, 570, 120, 570, 300);
  // A wide bone-coloured stroke is drawn first, then a dashed gold line along the same path on top
  // of it.
  p.setPen(QPen(QColor(235, 228, 205), 26, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(jaw);
  p.setPen(QPen(QColor(230, 190, 40), 3, Qt::DashLine));
  p.drawPath(jaw);
  for (double t : {0.18, 0.5, 0.82}) {
    // Points at 18, 50 and 82 per cent of the path length place three implants along the arch.
    QPointF at = jaw.pointAtPercent(t);
    Screw(p, at.x(), at.y() + 6, 2.2);
  }

  QFont title("DejaVu Sans");
  title.setPixelSize(52);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(30, 70, 400, 70), Qt::AlignLeft | Qt::AlignVCenter, "Quorvantile");
  QFont line("DejaVu Sans");
  line.setPixelSize(22);
  p.setFont(line);
  p.setPen(QColor(200, 220, 245));
  p.drawText(QRectF(34, 140, 400, 30), Qt::AlignLeft | Qt::AlignVCenter, "2021R");
  line.setPixelSize(16);
  p.setFont(line);
  p.drawText(QRectF(34, 190, 320, 60), Qt::AlignLeft | Qt::TextWordWrap,
             QString::fromUtf8("Planejamento de implantes dentários\nem tomografia computadorizada"));
  p.setPen(QColor(160, 190, 225));
  line.setPixelSize(13);
  p.setFont(line);
  p.drawText(QRectF(34, 320, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, "Quillmar Software");
  p.end();
  // JPEG at quality 92.
  return image.save(folder.filePath("picStd.jpg"), "JPG", 92);
}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before any QPainter or font is used. The header comment runs
  // it on the offscreen platform.
  QGuiApplication application(argc, argv);
  // Any argument count other than one folder returns 2, before anything is drawn.
  if (argc != 2) return 2;
  QDir folder(QString::fromLocal8Bit(argv[1]));
  bool drawn =
      DrawSplash(folder) && DrawButtons(folder) && DrawCursors(folder) && DrawBitmaps(folder) && DrawIcon(folder);
  return drawn ? 0 : 1;
}
