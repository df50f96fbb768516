#pragma once
// Images of one size cut from a bitmap resource (a strip of images side by
// side, see QlmResource::RegisterBitmap), drawn by index.
#include <QPixmap>
#include <vector>

#include "platform/gui/QlmGuiConstants.h"

class QPainter;
class QPoint;

// No mask colour: every pixel of an image is drawn.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr UINT ILD_TRANSPARENT = 0x0001;

class CImageList {
public:
  // The images of `width` pixels of bitmap `bitmapId`, left to right; FALSE,
  // and no images, when the bitmap is not registered or narrower than one
  // image. `grow` and `mask` are kept for the callers' sake (no mask is used).
  BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
  int GetImageCount() const { return int(this->Images.size()); }
  // A null picture for an index out of range.
  QPixmap GetImage(int image) const;
  // Draws image `image` with its top-left corner at `at`; FALSE for an index out of range.
  BOOL Draw(QPainter& painter, int image, const QPoint& at, UINT style = ILD_TRANSPARENT) const;

private:
  std::vector<QPixmap> Images;
};
