#pragma once
// Logical pixels (Qt's widget coordinates) and the device pixels of the
// screen that shows them. A screen with a device pixel ratio r draws each
// logical pixel with r x r device pixels; the views render at device pixels,
// so that their pictures are as sharp as the screen.
#include <QSize>

#include "toolkit/QlmPixelScale.h"

class QWidget;

namespace QlmDevicePixels {

using QlmPixelScale::BaseDotsPerInch;

// The render-window resolution at which texts, offsets and lines look as
// large at `ratio` as at 1.
int DotsPerInch(double ratio);

// The device pixel ratio of the screen that shows `widget`; 1 without one.
double Ratio(const QWidget* widget);

// The device pixels that cover `size` logical pixels at `ratio` (rounded up:
// a picture of that size covers the whole area).
QSize ToDevice(const QSize& size, double ratio);

// The logical pixels of a picture of `pixels` device pixels drawn at `ratio`.
QSize ToLogical(const QSize& pixels, double ratio);

// The device pixel in the middle of logical pixel `coordinate`.
int ToDevice(int coordinate, double ratio);

// The logical pixel that holds device pixel `pixel`.
int ToLogical(int pixel, double ratio);

}  // namespace QlmDevicePixels
