#include "importer/CStaticImportPicture.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QWidget>

void CStaticImportPicture::SetPicture(const QlmImportPicture& picture) {
  this->Picture = picture;
  this->Invalidate(TRUE);
}

void CStaticImportPicture::SetLines(double top, double bottom) {
  this->TopLine = top;
  this->BottomLine = bottom;
  this->Invalidate(TRUE);
}

void CStaticImportPicture::OnPaint() {
  QWidget* widget = this->GetSafeHwnd();
  const auto* frame = qobject_cast<const QFrame*>(widget);
  const QRect area = frame ? frame->contentsRect() : widget->rect();
  QPainter painter(widget);
  painter.fillRect(area, Qt::black);
  const QlmImportPicture& picture = this->Picture;
  if (picture.IsEmpty()) return;
  const QImage image(picture.Grey.data(), picture.Width, picture.Height, picture.Width, QImage::Format_Grayscale8);
  const QSizeF size(picture.Width, picture.Height * picture.Aspect);
  const QSizeF fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
  const QRectF placed(area.left() + (area.width() - fitted.width()) / 2,
                      area.top() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(placed, image);
  painter.setPen(QPen(QColor(255, 220, 0), 1));
  for (double line : {this->TopLine, this->BottomLine}) {
    if (line < 0) continue;
    const double y = placed.top() + line * placed.height();
    painter.drawLine(QPointF(placed.left(), y), QPointF(placed.right(), y));
  }
}
