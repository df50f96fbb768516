#include "views/QlmDevicePixels.h"

#include <QWidget>
#include <cmath>

namespace QlmDevicePixels {

double Ratio(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : 1.0; }

QSize ToDevice(const QSize& size, double ratio) {
  return QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)));
}

int ToDevice(int coordinate, double ratio) { return static_cast<int>(std::floor((coordinate + 0.5) * ratio)); }

int ToLogical(int pixel, double ratio) { return static_cast<int>(std::floor(pixel / ratio)); }

}  // namespace QlmDevicePixels
