/*
 * Converts between logical and device pixels using a window's DPI divided by 72, and keeps actors'
 * line widths and point sizes at that scale. Each actor keeps its ratio-1 width and size, and the
 * scale it was last drawn at, in information keys on the actor itself. Rescaling therefore
 * multiplies the stored base rather than an already scaled value. A LineScaler observing a
 * window's StartEvent rescales every actor of its renderers only when the DPI, the renderer
 * collection or a renderer's props changed since its last pass. ScaleLines does the same pass at
 * once, with no check.
 */
#include "toolkit/QlmPixelScale.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCommand.h>
#include <vtkInformation.h>
#include <vtkInformationDoubleKey.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkTimeStamp.h>
#include <vtkViewport.h>
#include <vtkWindow.h>

#include <cmath>

namespace QlmPixelScale {

namespace {

// An actor's line width and point size at ratio 1, kept with the actor:
// the picker draws it with a copy of its property, and props are shared
// between windows.
vtkInformationDoubleKey* BaseLineWidth() {
  // Made on the first call; every later call returns the same key, so values set and read through
  // it match.
  static vtkInformationDoubleKey* key = new vtkInformationDoubleKey("BaseLineWidth", "QlmPixelScale");
  return key;
}

vtkInformationDoubleKey* BasePointSize() {
  static vtkInformationDoubleKey* key = new vtkInformationDoubleKey("BasePointSize", "QlmPixelScale");
  return key;
}

// The scale at which an actor's property was last drawn.
vtkInformationDoubleKey* DrawnScale() {
  static vtkInformationDoubleKey* key = new vtkInformationDoubleKey("DrawnScale", "QlmPixelScale");
  return key;
}

// Gives the actor an information object on first use, so callers can always set and read keys on
// it.
vtkInformation* Keys(vtkProp* actor) {
  if (!actor->GetPropertyKeys()) {
    vtkNew<vtkInformation> keys;
    actor->SetPropertyKeys(keys);
  }
  return actor->GetPropertyKeys();
}

// `key`'s value on `actor`, which first takes `current` when it has none.
double Base(vtkProp* actor, vtkInformationDoubleKey* key, double current) {
  vtkInformation* keys = Keys(actor);
  // The first value seen becomes the base, and later property values are not taken as a base: a
  // width of 2 first seen at scale 2 is drawn as 4 on every later pass at that scale, not 8.
  if (!keys->Has(key)) keys->Set(key, current);
  return keys->Get(key);
}

template <class Property>
void Scale(vtkProp* actor, Property* property, double scale) {
  if (!property) return;
  // Recorded so SetLineWidth can later apply this same scale to a newly given width.
  Keys(actor)->Set(DrawnScale(), scale);
  property->SetLineWidth(static_cast<float>(Base(actor, BaseLineWidth(), property->GetLineWidth()) * scale));
  property->SetPointSize(static_cast<float>(Base(actor, BasePointSize(), property->GetPointSize()) * scale));
}

// Scales the lines of its window before a render that follows a change of
// the window's resolution, of its renderers or of their props.
class LineScaler : public vtkCommand {
public:
  static LineScaler* New() { return new LineScaler; }

  void Execute(vtkObject* caller, unsigned long, void*) override {
    auto* window = vtkRenderWindow::SafeDownCast(caller);
    // A render with no change since the last pass sets nothing.
    if (!window || !this->Changed(window)) return;
    ScaleLines(window);
    // Stored after the pass, and Scaled marked, so the next Changed compares against this pass.
    this->DotsPerInch = window->GetDPI();
    this->Scaled.Modified();
  }

private:
  bool Changed(vtkRenderWindow* window) const {
    const vtkMTimeType scaled = this->Scaled.GetMTime();
    vtkRendererCollection* renderers = window->GetRenderers();
    // DotsPerInch starts at 0 and Scaled at time 0, so the first render always makes a pass.
    if (window->GetDPI() != this->DotsPerInch || renderers->GetMTime() > scaled) return true;
    vtkCollectionSimpleIterator r;
    renderers->InitTraversal(r);
    while (vtkRenderer* renderer = renderers->GetNextRenderer(r)) {
      if (renderer->GetViewProps()->GetMTime() > scaled) return true;
    }
    return false;
  }

  int DotsPerInch = 0;
  vtkTimeStamp Scaled;
};

double DrawnScaleOf(vtkProp* actor) {
  vtkInformation* keys = Keys(actor);
  // An actor not yet drawn by a scaling pass has scale 1, so SetLineWidth applies the width as
  // given.
  return keys->Has(DrawnScale()) ? keys->Get(DrawnScale()) : 1.0;
}

}  // namespace

// Ratio 2 gives 72 x 2 = 144; ratio 1.25 gives 90.
int DotsPerInch(double ratio) { return static_cast<int>(std::lround(BaseDotsPerInch * ratio)); }

double Of(vtkWindow* window) {
  // A window with no positive DPI counts as ratio 1, so the division below never gives a zero or
  // negative scale.
  if (!window || window->GetDPI() <= 0) return 1.0;
  return static_cast<double>(window->GetDPI()) / BaseDotsPerInch;
}

double Of(vtkViewport* viewport) { return Of(viewport ? viewport->GetVTKWindow() : nullptr); }

// Rounds up: length 5 at ratio 1.5 is 7.5, giving 8.
int ToDeviceLength(int length, double ratio) { return static_cast<int>(std::ceil(length * ratio)); }

// Maps the logical pixel's centre: coordinate 3 at ratio 1.5 gives floor(3.5 x 1.5) = floor(5.25)
// = 5.
int ToDevice(int coordinate, double ratio) { return static_cast<int>(std::floor((coordinate + 0.5) * ratio)); }

// Device pixel 5 at ratio 1.5 gives floor(3.33) = 3.
int ToLogical(int pixel, double ratio) { return static_cast<int>(std::floor(pixel / ratio)); }

void SetLineWidth(vtkActor* actor, double width) {
  // Replaces the stored base, so later passes scale this width instead of the one first seen.
  Keys(actor)->Set(BaseLineWidth(), width);
  actor->GetProperty()->SetLineWidth(static_cast<float>(width * DrawnScaleOf(actor)));
}

void SetLineWidth(vtkActor2D* actor, double width) {
  Keys(actor)->Set(BaseLineWidth(), width);
  actor->GetProperty()->SetLineWidth(static_cast<float>(width * DrawnScaleOf(actor)));
}

void KeepLinesScaled(vtkRenderWindow* window) {
  vtkNew<LineScaler> scaler;
  // The window holds its own reference to the observer, which stays attached after vtkNew lets go
  // of it.
  window->AddObserver(vtkCommand::StartEvent, scaler);
}

void ScaleLines(vtkRenderWindow* window) {
  const double scale = Of(window);
  vtkRendererCollection* renderers = window->GetRenderers();
  vtkCollectionSimpleIterator r;
  renderers->InitTraversal(r);
  while (vtkRenderer* renderer = renderers->GetNextRenderer(r)) {
    vtkPropCollection* props = renderer->GetViewProps();
    vtkCollectionSimpleIterator p;
    props->InitTraversal(p);
    while (vtkProp* prop = props->GetNextProp(p)) {
      // Props that are neither 3D nor 2D actors keep their widths unchanged.
      if (auto* actor = vtkActor::SafeDownCast(prop)) {
        Scale(actor, actor->GetProperty(), scale);
      } else if (auto* actor2D = vtkActor2D::SafeDownCast(prop)) {
        Scale(actor2D, actor2D->GetProperty(), scale);
      }
    }
  }
}

}  // namespace QlmPixelScale
