#pragma once
// The shapes, colours and pens that the pictures drawn by QlmDrawResources share.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <functional>

namespace QlmDrawShapes {

const QColor Ink(40, 52, 70);
const QColor Blue(38, 110, 190);
const QColor Green(40, 150, 70);
const QColor Red(200, 50, 40);
const QColor Gold(210, 160, 40);
const QColor Bone(235, 228, 205);
// Draws one picture, or one image of a strip.
using Painter = std::function<void(QPainter&)>;

QPen Pen(const QColor& color, double width = 2.0);
void Text(QPainter& p, const QRectF& area, const QString& text, int pixels, const QColor& color = Ink);
void Magnifier(QPainter& p, const QString& sign);
void Arrows4(QPainter& p, const QColor& color);
void CurvedArrow(QPainter& p, bool clockwise, const QColor& color);
// An implant: threaded body under a collar.
void Screw(QPainter& p, double x, double y, double scale = 1.0);
void Tooth(QPainter& p, double x, double y);
void Mesh(QPainter& p, double x, double y);
void OrtoScrew(QPainter& p, double x, double y);
void EndoPost(QPainter& p, double x, double y);
// A small action mark in the lower right corner.
void Badge(QPainter& p, const QString& action);
// A transparent picture of that size.
QImage Canvas(int width, int height);

}  // namespace QlmDrawShapes
