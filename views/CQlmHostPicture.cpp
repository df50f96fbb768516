/*
 * Renders a VTK window off screen at the host widget's client size in device pixels, copies the
 * frame into a QImage and paints that image on the host through an event filter. Draw fits the
 * window, renders it and captures the frame, or draws grey when the wrapper is disabled. Render
 * follows Draw with a repaint request. PaintHost runs on the host's paint events and redraws first
 * only if the size or the enabled state has changed. The Drawing flag stops Draw from re-entering
 * while the window renders.
 */
#include "views/CQlmHostPicture.h"

#include <vtkRenderWindow.h>

#include <QEvent>
#include <QObject>
#include <QPainter>
#include <cstring>

#include "platform/gui/CWnd.h"
#include "platform/gui/QlmRepaint.h"
#include "toolkit/QlmPixelScale.h"

class CQlmHostPicture::PaintFilter : public QObject {
public:
  explicit PaintFilter(CQlmHostPicture* owner) : Owner(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true stops the host's own paint handling from running after the picture is drawn.
    if (event->type() != QEvent::Paint || watched != this->Owner->Host) return false;
    this->Owner->PaintHost();
    return true;
  }

private:
  CQlmHostPicture* Owner;
};

CQlmHostPicture::CQlmHostPicture(vtkRenderWindow* window, const int& enabled)
    : Window(window), Enabled(enabled), Filter(std::make_unique<PaintFilter>(this)) {
  QlmPixelScale::KeepLinesScaled(window);
}

CQlmHostPicture::~CQlmHostPicture() {
  if (this->Host) this->Host->removeEventFilter(this->Filter.get());
}

void CQlmHostPicture::SetHost(QWidget* host) {
  if (this->Host) this->Host->removeEventFilter(this->Filter.get());
  this->Host = host;
  if (host) host->installEventFilter(this->Filter.get());
}

double CQlmHostPicture::RatioOf(const QWidget* host) { return host ? host->devicePixelRatioF() : 1.0; }

void CQlmHostPicture::Render() {
  // No repaint is requested when Draw did nothing: no host, a re-entered call, or an empty client
  // area while enabled.
  if (this->Draw()) this->Host->update();
}

void CQlmHostPicture::TakeHostSize() {
  if (!this->Host) return;
  const QSize size = this->PictureSize();
  if (size.width() > 0 && size.height() > 0) this->FitWindow(size);
}

bool CQlmHostPicture::Draw() {
  if (!this->Host || this->Drawing) return false;
  const QSize size = this->PictureSize();
  // Remembered so that PaintHost can tell whether the wrapper was switched off or on since this
  // picture.
  this->ShownEnabled = this->Enabled != 0;
  if (!this->Enabled) {
    this->ShowDisabled(size);
  } else {
    if (size.width() <= 0 || size.height() <= 0) return false;
    this->Drawing = true;
    this->FitWindow(size);
    this->Window->Render();
    this->Capture(size);
    this->Drawing = false;
  }
  // The ratio lets QPainter draw the device-pixel image at the host's logical size.
  this->Image.setDevicePixelRatio(this->GetRatio());
  return true;
}

// Texts, offsets and lines keep their size on the screen.
void CQlmHostPicture::FitWindow(const QSize& size) {
  this->Window->SetSize(size.width(), size.height());
  this->Window->SetDPI(QlmPixelScale::DotsPerInch(this->GetRatio()));
}

// A window with a scroll bar draws beside it, not under it.
QSize CQlmHostPicture::ClientSize() const {
  const CWnd* window = CWnd::FromHandlePermanent(this->Host);
  // A widget without a CWnd uses its whole size.
  if (!window) return this->Host->size();
  CRect client;
  window->GetClientRect(&client);
  return QSize(client.Width(), client.Height());
}

QSize CQlmHostPicture::PictureSize() const {
  const QSize client = this->ClientSize();
  const double ratio = this->GetRatio();
  return QSize(QlmPixelScale::ToDeviceLength(client.width(), ratio),
               QlmPixelScale::ToDeviceLength(client.height(), ratio));
}

void CQlmHostPicture::ShowDisabled(const QSize& size) {
  this->Image = QImage(size, QImage::Format_RGB888);
  if (this->Image.isNull()) return;
  // A pen of width 0 is one device pixel wide, and the rectangle ends at size - 1 so the outline
  // stays inside the image.
  this->Image.fill(QColor(192, 192, 192));
  QPainter painter(&this->Image);
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
}

void CQlmHostPicture::Capture(const QSize& size) {
  const int width = size.width();
  const int height = size.height();
  // Reads the back buffer (front 0) into Pixels as packed RGB, bottom row first.
  this->Window->GetPixelData(0, 0, width - 1, height - 1, 0, this->Pixels, 0);
  if (this->Image.size() != size || this->Image.format() != QImage::Format_RGB888) {
    this->Image = QImage(size, QImage::Format_RGB888);
  }
  const unsigned char* rows = this->Pixels->GetPointer(0);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  // The toolkit's first row is the bottom one.
  for (int row = 0; row < height; ++row) {
    // The copy goes row by row because QImage scanlines may be padded. With height 3, toolkit row
    // 0 lands in scanline 2.
    std::memcpy(this->Image.scanLine(height - 1 - row), rows + row * rowBytes, rowBytes);
  }
}

// A view switched off or on since its last picture is drawn anew, as a resized one is.
void CQlmHostPicture::PaintHost() {
  const QlmRepaint::Painting painting;
  // This Draw does not call update, so painting never schedules another paint.
  if (this->Image.size() != this->PictureSize() || this->ShownEnabled != (this->Enabled != 0)) this->Draw();
  if (this->Image.isNull()) return;
  QPainter painter(this->Host);
  painter.drawImage(0, 0, this->Image);
}
