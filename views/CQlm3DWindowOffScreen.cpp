/*
 * Renders a copy of a single-view CQlm3DWindow without a window of its own, using four layer
 * renderers that share the bottom renderer's camera. CopyFromWindow takes the background, shown
 * size, camera and each layer's props from the live view. The sizing methods then adjust the pixel
 * size, the parallel scale or the output resolution. Render hands the four renderers, bottom
 * first, to QlmOffScreenCopy::RenderCopy, together with the size, the resample settings, Picture
 * and Image.
 */
#include "views/CQlm3DWindowOffScreen.h"

#include <vtkCamera.h>

#include <new>
#include <vector>

#include "views/CQlm3DWindow.h"
#include "views/QlmOffScreenCopy.h"
#include "views/QlmOffScreenWindow.h"

CQlm3DWindowOffScreen* CQlm3DWindowOffScreen::New() { return new (std::nothrow) CQlm3DWindowOffScreen(); }

CQlm3DWindowOffScreen::CQlm3DWindowOffScreen() {
  vtkCamera* camera = this->Renderer3->GetActiveCamera();
  QlmOffScreenWindow::SetUpCamera(camera);
  vtkRenderer* layers[4] = {this->Renderer3, this->Renderer2, this->Renderer1, this->Renderer0};
  // Layer 3 takes layers[0], so each RendererN gets ToolkitLayer(N).
  for (int layer = 3; layer >= 0; --layer) {
    vtkRenderer* renderer = layers[3 - layer];
    renderer->SetLayer(QlmOffScreenWindow::ToolkitLayer(layer));
    renderer->SetActiveCamera(camera);
  }
  this->Image->SetSpacing(1, 1, 1);
  this->Image->SetOrigin(0, 0, 0);
}

CQlm3DWindowOffScreen::~CQlm3DWindowOffScreen() {
  // Props shared from the source are dropped from all four renderers before the renderers go.
  for (int layer = 0; layer < 4; ++layer) QlmOffScreenCopy::DropProps(this->GetLayerRenderer(layer));
}

vtkRenderer* CQlm3DWindowOffScreen::GetLayerRenderer(int layer) const {
  switch (layer) {
    case 0: return this->Renderer0;
    case 1: return this->Renderer1;
    case 2: return this->Renderer2;
    case 3: return this->Renderer3;
    default: return nullptr;
  }
}

void CQlm3DWindowOffScreen::CopyFromWindow(CQlm3DWindow* source) {
  this->SourceWindow = source;
  if (!source) return;
  const float* background = source->GetBackground();
  for (int i = 0; i < 3; ++i) this->Background[i] = background[i];
  // Only the bottom renderer gets the background.
  this->Renderer3->SetBackground(background[0], background[1], background[2]);
  const QSize size = QlmOffScreenCopy::ShownSize(source->RenderWindow, source->GetHostWindow());
  this->Size[0] = size.width();
  this->Size[1] = size.height();
  vtkCamera* camera = this->GetCamera();
  QlmOffScreenCopy::CopyCamera(source->Renderer3->GetActiveCamera(), camera);
  for (int layer = 3; layer >= 0; --layer) {
    QlmOffScreenCopy::ShareProps(source->GetLayerRenderer(layer), this->GetLayerRenderer(layer), camera);
  }
}

float CQlm3DWindowOffScreen::Resolution() const {
  return this->Resample ? this->RenderResolution : this->OutputResolution;
}

void CQlm3DWindowOffScreen::SetSizeMM(int w, int h) {
  this->Size[0] = QlmOffScreenCopy::ToPixels(static_cast<float>(w), this->Resolution());
  this->Size[1] = QlmOffScreenCopy::ToPixels(static_cast<float>(h), this->Resolution());
  // The parallel scale is half the world height shown, so h mm of world fill the h mm of picture:
  // h = 100 gives a scale of 50.
  this->GetCamera()->SetParallelScale(h * 0.5);
}

void CQlm3DWindowOffScreen::SetTrueScale() {
  const int oldWidth = this->Size[0];
  const int oldHeight = this->Size[1];
  const float scale = static_cast<float>(this->GetCamera()->GetParallelScale());
  // Twice the scale is the world height in mm. At this resolution it becomes the picture height in
  // pixels, so one world mm comes out as one mm.
  this->Size[1] = static_cast<int>(2.0f * scale * this->Resolution() * QlmOffScreenCopy::PixelsPerMMPerDPI);
  this->Size[0] = oldHeight > 0 ? static_cast<int>(static_cast<float>(this->Size[1]) * oldWidth / oldHeight) : 0;
}

void CQlm3DWindowOffScreen::SetViewExtent(int w, int h) {
  if (w <= 0 || h <= 0) {
    this->Size[0] = this->Size[1] = 0;
    return;
  }
  this->GetCamera()->SetParallelScale(h / 2);
  const float proportion = static_cast<float>(w) / static_cast<float>(h);
  // The longer side stays. An 800 x 600 picture with w : h = 4 : 3 keeps 800 and gets a height of
  // 800 / 1.333 = 600; a portrait picture keeps its height instead.
  if (this->Size[1] > this->Size[0]) {
    this->Size[0] = static_cast<int>(proportion * this->Size[1]);
  } else {
    this->Size[1] = static_cast<int>(this->Size[0] / proportion);
  }
}

void CQlm3DWindowOffScreen::SetOutputSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    this->Size[0] = this->Size[1] = 0;
    return;
  }
  const float proportion = static_cast<float>(w) / static_cast<float>(h);
  // Portrait is judged from the requested w and h, not from the current size. In that case the
  // height stays and only the width follows.
  if (h > w) {
    this->Size[0] = static_cast<int>(proportion * this->Size[1]);
    return;
  }
  // Landscape: the width stays and so does what the view shows across; the
  // parallel scale (half the height shown) follows the new height.
  const int oldHeight = this->Size[1];
  this->Size[1] = static_cast<int>(this->Size[0] / proportion);
  if (oldHeight > 0) {
    vtkCamera* camera = this->GetCamera();
    // For example, 1000 x 500 at scale 25 with w : h = 4 : 3 becomes 1000 x 750 at scale 37.5.
    camera->SetParallelScale(camera->GetParallelScale() * this->Size[1] / oldHeight);
  }
}

void CQlm3DWindowOffScreen::SetScaleFactor(float f) {
  // Resampling keeps the pixel size and changes the output resolution instead: f = 2 with
  // RenderResolution 100 gives 200, so the ratio in Render becomes 2.
  if (this->Resample) {
    this->OutputResolution = this->RenderResolution * f;
    return;
  }
  this->Size[0] = static_cast<int>(this->Size[0] * f);
  this->Size[1] = static_cast<int>(this->Size[1] * f);
}

bool CQlm3DWindowOffScreen::Render() {
  vtkRenderWindow* source = this->SourceWindow ? this->SourceWindow->RenderWindow.GetPointer() : nullptr;
  // Without a source, RenderCopy gets a null window and 0 as enabled.
  const int enabled = this->SourceWindow ? this->SourceWindow->Enabled : 0;
  const float ratio = this->OutputResolution / this->RenderResolution;
  const std::vector<vtkRenderer*> renderers = {this->Renderer3, this->Renderer2, this->Renderer1, this->Renderer0};
  return QlmOffScreenCopy::RenderCopy(source, enabled, renderers, this->Size, this->Resample, ratio, this->Picture,
                                      this->Image);
}
