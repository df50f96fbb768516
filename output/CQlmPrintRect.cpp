/*
 * Carries one print rectangle through the project file in the field order of its record, and turns
 * a view capture into the picture it shows. The picture travels with the record only for the two
 * picture kinds.
 */
#include "output/CQlmPrintRect.h"

#include <cmath>

#include "platform/CArchive.h"

void CQlmPrintRect::AttachCapture(const QImage& capture) {
  this->kind = Picture;
  this->bitmapHandle = capture;
  this->bitmap.Attach(capture);
}

void CQlmPrintRect::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << this->role << this->kind << this->source << this->colour << this->text << this->trueScale << this->scale
            << this->reserved1 << this->reserved2;
    // Corners go out as left, right, top, bottom, not in SetRect's left, top, right, bottom order;
    // loading reads them in the same order and reorders them for SetRect.
    archive << int32_t(this->rect.left) << int32_t(this->rect.right) << int32_t(this->rect.top)
            << int32_t(this->rect.bottom);
    if (this->HasPicture()) this->bitmap.Serialize(archive);
    return;
  }
  archive >> this->role >> this->kind >> this->source >> this->colour >> this->text >> this->trueScale >> this->scale >>
      this->reserved1 >> this->reserved2;
  // A damaged file's scale that is not a number: the rectangle's own, or the project could not be saved.
  if (!std::isfinite(this->scale)) this->scale = NoScale;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  archive >> left >> right >> top >> bottom;
  this->SetRect(left, top, right, bottom);
  if (this->HasPicture()) {
    this->bitmap.Serialize(archive);
    // bitmapHandle is taken from the loaded bitmap because CopyPreviewToPrint passes cell pictures
    // on through bitmapHandle, not through bitmap.
    this->bitmapHandle = this->bitmap.GetImage();
  }
}
