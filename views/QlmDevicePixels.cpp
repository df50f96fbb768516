/*
 * Converts between logical and device pixels at a given ratio, rounding sizes up and coordinates
 * down.
 */
#include "views/QlmDevicePixels.h"

#include <QWidget>
#include <cmath>

namespace QlmDevicePixels {

int DotsPerInch(double ratio) { return static_cast<int>(std::lround(BaseDotsPerInch * ratio)); }

double Ratio(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : 1.0; }

QSize ToDevice(const QSize& size, double ratio) {
  return QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)));
}

QSize ToLogical(const QSize& pixels, double ratio) {
  return QSize(ToLogical(pixels.width(), ratio), ToLogical(pixels.height(), ratio));
}

// The half-pixel offset picks the middle: coordinate 3 at ratio 1.5 gives floor(5.25) = 5.
int ToDevice(int coordinate, double ratio) { return static_cast<int>(std::floor((coordinate + 0.5) * ratio)); }

int ToLogical(int pixel, double ratio) { return static_cast<int>(std::floor(pixel / ratio)); }

}  // namespace QlmDevicePixels
