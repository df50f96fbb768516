#pragma once
// The picture that a render-window wrapper shows in its host widget.
//
// Render draws the wrapper's render window off screen at the host's client
// size in the screen's device pixels (QlmPixelScale), reads the frame back
// as RGB (top row first) and asks Qt to repaint the host, which shows each
// pixel as it is; a disabled wrapper gets a grey picture instead. The client area
// of a host window with a scroll bar ends where the bar begins. The picture
// paints the host itself: it filters the host's paint events and draws the
// last picture over the client area, so a host needs no paint code of
// its own. When the host paints at a size the picture does not have (first
// show, resize), or the wrapper was switched off or on since the picture
// was drawn, the picture is drawn again first, synchronously and without
// scheduling anything, so a paint never leads to another paint.
#include <vtkNew.h>
#include <vtkUnsignedCharArray.h>

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

class vtkRenderWindow;

class CQlmHostPicture {
public:
  // `window` and `enabled` belong to the wrapper and outlive the picture.
  CQlmHostPicture(vtkRenderWindow* window, const int& enabled);
  ~CQlmHostPicture();
  CQlmHostPicture(const CQlmHostPicture&) = delete;
  CQlmHostPicture& operator=(const CQlmHostPicture&) = delete;

  // The widget that shows the picture; not owned, may be null.
  void SetHost(QWidget* host);
  QWidget* GetHost() const { return this->Host; }

  // The device pixel ratio of the screen that shows `host`; 1 without one.
  static double RatioOf(const QWidget* host);
  double GetRatio() const { return RatioOf(this->Host); }

  // Draws the picture and schedules the host's repaint. Enabled 0: grey
  // RGB(192, 192, 192) with a one-pixel black outline, nothing rendered.
  // Without a host, or with an empty client area while enabled: nothing.
  void Render();

  // The render window takes the picture's size now, as the next Render
  // would, so that a camera fitted before that render fits what it will show.
  // Without a host or with an empty client area: nothing.
  void TakeHostSize();

  // The last picture, RGB888, of the host's client size in device pixels
  // when it was drawn, with the screen's device pixel ratio.
  const QImage& GetImage() const { return this->Image; }

private:
  class PaintFilter;

  bool Draw();
  QSize ClientSize() const;
  QSize PictureSize() const;
  void FitWindow(const QSize& size);
  void ShowDisabled(const QSize& size);
  void Capture(const QSize& size);
  void PaintHost();

  vtkRenderWindow* Window;
  const int& Enabled;
  QPointer<QWidget> Host;
  std::unique_ptr<PaintFilter> Filter;
  QImage Image;
  // Whether the last picture was drawn enabled.
  bool ShownEnabled = false;
  vtkNew<vtkUnsignedCharArray> Pixels;
  bool Drawing = false;
};
