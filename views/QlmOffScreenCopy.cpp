/*
 * Renders a copy's renderers inside the live view's window and turns the result into a QImage and
 * a vtkImageData. RenderCopy empties both outputs, then runs RenderPicture, optionally Resample,
 * then ToImageData. RenderPicture keeps a BorrowedWindow for the whole render and read-back. That
 * object switches the live renderers off, lowers the DPI and adds the guest renderers, and undoes
 * each of these when it goes. SetAsideProps wraps every add and remove of a guest, so its props
 * are off it while it changes windows.
 */
#include "views/QlmOffScreenCopy.h"

#include <vtkActor2DCollection.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <cstring>

#include "toolkit/QlmPixelScale.h"
#include "views/CQlmHostPicture.h"
#include "views/QlmRenderersSkipped.h"

namespace QlmOffScreenCopy {

int ToPixels(float mm, float dotsPerInch) {
  // Example: 10 mm at 96 dpi gives 10 x 96 x 0.039368 = 37.79, returned as 37.
  const float pixels = mm * dotsPerInch * PixelsPerMMPerDPI;
  return static_cast<int>(pixels);
}

void CopyCamera(vtkCamera* from, vtkCamera* to) {
  to->SetPosition(from->GetPosition());
  to->SetFocalPoint(from->GetFocalPoint());
  to->SetClippingRange(from->GetClippingRange());
  to->SetParallelProjection(from->GetParallelProjection());
  to->SetParallelScale(from->GetParallelScale());
  to->SetViewUp(from->GetViewUp());
  // Makes the copied view-up perpendicular to the line from position to focal point, so the
  // camera's frame stays orthonormal.
  to->OrthogonalizeViewUp();
}

// Pair with DropProps before `to` goes, because the shared props' graphics resources belong to the
// live view.
void ShareProps(vtkRenderer* from, vtkRenderer* to, vtkCamera* camera) {
  vtkActorCollection* actors = from->GetActors();
  actors->InitTraversal();
  while (vtkActor* actor = actors->GetNextActor()) to->AddViewProp(actor);
  vtkActor2DCollection* actors2D = from->GetActors2D();
  actors2D->InitTraversal();
  while (vtkActor2D* actor = actors2D->GetNextActor2D()) to->AddViewProp(actor);
  to->SetActiveCamera(camera);
}

void DropProps(vtkRenderer* renderer) {
  // RemoveAllViewProps would free the props' resources in the renderer's window.
  vtkPropCollection* props = renderer->GetViewProps();
  props->InitTraversal();
  while (vtkProp* prop = props->GetNextProp()) prop->RemoveConsumer(renderer);
  // Clearing the collection directly drops only the renderer's references; the props keep their
  // graphics resources.
  props->RemoveAllItems();
}

namespace {

// The props of a renderer, taken out while it changes windows: a renderer
// that leaves or joins a window frees the graphics resources of its props.
class SetAsideProps {
public:
  // Each prop is held by smart pointer before DropProps, so a prop whose only owner was the
  // renderer stays alive until the destructor adds it back, in the original order.
  explicit SetAsideProps(vtkRenderer* renderer) : Renderer(renderer) {
    vtkPropCollection* props = renderer->GetViewProps();
    props->InitTraversal();
    while (vtkProp* prop = props->GetNextProp()) this->Props.emplace_back(prop);
    DropProps(renderer);
  }
  ~SetAsideProps() {
    for (vtkProp* prop : this->Props) this->Renderer->AddViewProp(prop);
  }
  SetAsideProps(const SetAsideProps&) = delete;
  SetAsideProps& operator=(const SetAsideProps&) = delete;

private:
  vtkRenderer* Renderer;
  std::vector<vtkSmartPointer<vtkProp>> Props;
};

// The live window lent to a copy's renderers for one render: its own
// renderers skipped, its size kept for the way back.
class BorrowedWindow {
public:
  // Own is built in the initializer list, before any guest joins, so it switches off only the live
  // renderers. As a member it is destroyed after the destructor's body, so they draw again only
  // once the guests have left.
  BorrowedWindow(vtkRenderWindow* window, const std::vector<vtkRenderer*>& renderers)
      : Window(window), Guests(renderers), Own(window), DotsPerInch(window->GetDPI()) {
    const int* size = window->GetSize();
    this->Size[0] = size[0];
    this->Size[1] = size[1];
    // Texts in a copy have the size they have on a screen of ratio 1.
    window->SetDPI(QlmPixelScale::BaseDotsPerInch);
    for (vtkRenderer* guest : this->Guests) {
      // The props are off `guest` while AddRenderer runs and come back when `aside` goes at the
      // end of this iteration, with the renderer already in the window.
      SetAsideProps aside(guest);
      window->AddRenderer(guest);
    }
  }
  ~BorrowedWindow() {
    // The window's context is made current so the guests leave it with that context active.
    this->Window->MakeCurrent();
    for (vtkRenderer* guest : this->Guests) {
      SetAsideProps aside(guest);
      this->Window->RemoveRenderer(guest);
    }
    // Size and DPI come back only here, at the end of the caller's scope, after its read-back.
    this->Window->SetSize(this->Size[0], this->Size[1]);
    this->Window->SetDPI(this->DotsPerInch);
  }
  BorrowedWindow(const BorrowedWindow&) = delete;
  BorrowedWindow& operator=(const BorrowedWindow&) = delete;

private:
  vtkRenderWindow* Window;
  // A reference to the caller's vector, which must outlive this object.
  const std::vector<vtkRenderer*>& Guests;
  QlmRenderersSkipped Own;
  int DotsPerInch;
  int Size[2];
};

bool ReadPicture(vtkRenderWindow* window, int width, int height, QImage& picture) {
  const int* size = window->GetSize();
  // The window may not take the requested size; a picture of another size is refused rather than
  // copied with the wrong stride.
  if (size[0] != width || size[1] != height) return false;
  vtkNew<vtkUnsignedCharArray> pixels;
  // Front argument 0 reads the back buffer; 1 is the toolkit's success value.
  if (window->GetPixelData(0, 0, width - 1, height - 1, 0, pixels, 0) != 1) return false;
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  // Three bytes per pixel: a 100 x 50 window must deliver 300 x 50 = 15000 values.
  if (pixels->GetNumberOfValues() != static_cast<vtkIdType>(rowBytes) * height) return false;
  picture = QImage(width, height, QImage::Format_RGB888);
  if (picture.isNull()) return false;
  const unsigned char* rows = pixels->GetPointer(0);
  // The toolkit's first row is the bottom one.
  for (int row = 0; row < height; ++row) {
    // Each scanline is addressed separately because QImage pads rows to four bytes: width 101
    // copies 303 bytes into a 304-byte line.
    std::memcpy(picture.scanLine(height - 1 - row), rows + row * rowBytes, rowBytes);
  }
  return true;
}

}  // namespace

QSize ShownSize(vtkRenderWindow* window, const QWidget* host) {
  const int* size = window->GetSize();
  const double ratio = CQlmHostPicture::RatioOf(host);
  return QSize(QlmPixelScale::ToLogical(size[0], ratio), QlmPixelScale::ToLogical(size[1], ratio));
}

bool RenderPicture(vtkRenderWindow* source, const std::vector<vtkRenderer*>& renderers, int width, int height,
                   QImage& picture) {
  // Emptied first, so every false return leaves a null picture.
  picture = QImage();
  if (width <= 0 || height <= 0 || width > MaximumSide || height > MaximumSide) return false;
  // Lives until the function returns, so the read-back below happens before the window gets its
  // size, DPI and renderers back.
  BorrowedWindow borrowed(source, renderers);
  source->SetSize(width, height);
  source->Render();
  if (ReadPicture(source, width, height, picture)) return true;
  picture = QImage();
  return false;
}

bool Resample(QImage& picture, float ratio) {
  // The negated test also rejects NaN. Ratios above MaximumSide are refused before multiplying,
  // since any picture at least one pixel wide would exceed the limit.
  if (!(ratio > 0.0f) || ratio > MaximumSide) {
    picture = QImage();
    return false;
  }
  // Each side is truncated: 801 x 600 at ratio 1.5 gives 1201 x 900.
  const int width = static_cast<int>(picture.width() * ratio);
  const int height = static_cast<int>(picture.height() * ratio);
  if (width <= 0 || height <= 0 || width > MaximumSide || height > MaximumSide) {
    picture = QImage();
    return false;
  }
  picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888);
  return !picture.isNull();
}

// Expects Format_RGB888, as RenderPicture and Resample produce; other formats would be copied with
// the wrong row length.
void ToImageData(const QImage& picture, vtkImageData* image) {
  const int width = picture.width();
  const int height = picture.height();
  image->Initialize();
  image->SetSpacing(1, 1, 1);
  image->SetOrigin(0, 0, 0);
  image->SetDimensions(width, height, 1);
  image->AllocateScalars(VTK_UNSIGNED_CHAR, 3);
  auto* rows = static_cast<unsigned char*>(image->GetScalarPointer());
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int row = 0; row < height; ++row) {
    std::memcpy(rows + row * rowBytes, picture.constScanLine(height - 1 - row), rowBytes);
  }
}

bool RenderCopy(vtkRenderWindow* source, int sourceEnabled, const std::vector<vtkRenderer*>& renderers,
                const int size[2], int resample, float ratio, QImage& picture, vtkImageData* image) {
  // Emptied before the checks, so even the early return for a missing or disabled source leaves
  // nothing stale.
  image->Initialize();
  picture = QImage();
  if (!source || !sourceEnabled) return false;
  bool made = RenderPicture(source, renderers, size[0], size[1], picture);
  // A failed resample empties `picture` and makes the result false, so ToImageData is skipped.
  if (made && resample) made = Resample(picture, ratio);
  if (!made) return false;
  ToImageData(picture, image);
  return true;
}

}  // namespace QlmOffScreenCopy
