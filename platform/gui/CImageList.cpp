/*
 * Cuts a bitmap strip into images of one width and draws them by index; the height and mask
 * arguments are ignored.
 */
#include "platform/gui/CImageList.h"

#include <QPainter>

#include "platform/gui/QlmResource.h"

BOOL CImageList::Create(UINT bitmapId, int width, int, COLORREF) {
  this->Images.clear();
  const QPixmap strip = QlmResource::LoadBitmap(bitmapId);
  if (width <= 0 || strip.width() < width) return FALSE;
  // Leftover pixels narrower than one image are dropped: a 50-pixel strip at width 16 gives 3
  // images.
  for (int x = 0; x + width <= strip.width(); x += width)
    this->Images.push_back(strip.copy(x, 0, width, strip.height()));
  return TRUE;
}

QPixmap CImageList::GetImage(int image) const {
  return image >= 0 && image < this->GetImageCount() ? this->Images[image] : QPixmap();
}

BOOL CImageList::Draw(QPainter& painter, int image, const QPoint& at, UINT) const {
  if (image < 0 || image >= this->GetImageCount()) return FALSE;
  painter.drawPixmap(at, this->Images[image]);
  return TRUE;
}
