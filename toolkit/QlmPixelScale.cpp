#include "toolkit/QlmPixelScale.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCallbackCommand.h>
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
#include <vtkViewport.h>
#include <vtkWindow.h>

namespace QlmPixelScale {

namespace {

// An actor's line width and point size at ratio 1, kept with the actor:
// the picker draws it with a copy of its property, and props are shared
// between windows.
vtkInformationDoubleKey* BaseLineWidth() {
  static vtkInformationDoubleKey* key = new vtkInformationDoubleKey("BaseLineWidth", "QlmPixelScale");
  return key;
}

vtkInformationDoubleKey* BasePointSize() {
  static vtkInformationDoubleKey* key = new vtkInformationDoubleKey("BasePointSize", "QlmPixelScale");
  return key;
}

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
  if (!keys->Has(key)) keys->Set(key, current);
  return keys->Get(key);
}

template <class Property>
void Scale(vtkProp* actor, Property* property, double scale) {
  if (!property) return;
  property->SetLineWidth(static_cast<float>(Base(actor, BaseLineWidth(), property->GetLineWidth()) * scale));
  property->SetPointSize(static_cast<float>(Base(actor, BasePointSize(), property->GetPointSize()) * scale));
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
      if (auto* actor = vtkActor::SafeDownCast(prop)) {
        Scale(actor, actor->GetProperty(), scale);
      } else if (auto* actor2D = vtkActor2D::SafeDownCast(prop)) {
        Scale(actor2D, actor2D->GetProperty(), scale);
      }
    }
  }
}

void BeforeRender(vtkObject* caller, unsigned long, void*, void*) {
  if (auto* window = vtkRenderWindow::SafeDownCast(caller)) ScaleLines(window);
}

}  // namespace

double Of(vtkWindow* window) {
  if (!window || window->GetDPI() <= 0) return 1.0;
  return static_cast<double>(window->GetDPI()) / BaseDotsPerInch;
}

double Of(vtkViewport* viewport) { return Of(viewport ? viewport->GetVTKWindow() : nullptr); }

void SetLineWidth(vtkActor* actor, double width) {
  Keys(actor)->Set(BaseLineWidth(), width);
  actor->GetProperty()->SetLineWidth(static_cast<float>(width));
}

void SetLineWidth(vtkActor2D* actor, double width) {
  Keys(actor)->Set(BaseLineWidth(), width);
  actor->GetProperty()->SetLineWidth(static_cast<float>(width));
}

void ScaleLinesAtEachRender(vtkRenderWindow* window) {
  vtkNew<vtkCallbackCommand> command;
  command->SetCallback(&BeforeRender);
  window->AddObserver(vtkCommand::StartEvent, command);
}

}  // namespace QlmPixelScale
