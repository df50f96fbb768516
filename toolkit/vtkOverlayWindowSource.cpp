/*
 * Drives the overlay sources, which have no inputs. A source observes the StartEvent of its
 * viewport's window, or of the viewport itself when it has no window. If the viewport's size, its
 * pixel scale, or the measured camera's parallel scale or focal point differs from the recorded
 * layout, the source marks itself modified and updates before any renderer draws. RequestData
 * empties every output and calls BuildOutput only for a viewport of positive size. The callback
 * command is owned, and the destructor deletes it only after removing the observer.
 */
#include "toolkit/vtkOverlayWindowSource.h"

#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkPolyData.h>
#include <vtkViewport.h>
#include <vtkWindow.h>

#include "toolkit/QlmPixelScale.h"

vtkOverlayWindowSource::vtkOverlayWindowSource() : Watcher(vtkCallbackCommand::New()) {
  this->SetNumberOfInputPorts(0);
  this->Watcher->SetClientData(this);
  this->Watcher->SetCallback(&vtkOverlayWindowSource::BeforeViewportRenders);
}

vtkOverlayWindowSource::~vtkOverlayWindowSource() {
  // The observer is removed first, so the window never calls back into a destroyed source.
  this->WatchViewport(nullptr);
  this->Watcher->Delete();
}

void vtkOverlayWindowSource::SetViewport(vtkViewport* viewport) {
  // Setting the same viewport again neither re-registers the observer nor marks the source
  // modified.
  if (viewport == this->Viewport) return;
  this->WatchViewport(viewport);
  this->Viewport = viewport;
  this->Modified();
}

// The whole window's start, before any of its renderers draws: the layout
// is then fresh for actors in lower layers and in other cells too.
void vtkOverlayWindowSource::WatchViewport(vtkViewport* viewport) {
  // A WatchTag of 0 means no observer is registered; Watched is weak, so it is null if the watched
  // object was destroyed.
  if (this->Watched && this->WatchTag) this->Watched->RemoveObserver(this->WatchTag);
  this->Watched = nullptr;
  this->WatchTag = 0;
  if (!viewport) return;
  vtkObject* watched = viewport->GetVTKWindow();
  // Without a window, the viewport's own StartEvent triggers the check.
  if (!watched) watched = viewport;
  this->Watched = watched;
  this->WatchTag = watched->AddObserver(vtkCommand::StartEvent, this->Watcher);
}

void vtkOverlayWindowSource::BeforeViewportRenders(vtkObject*, unsigned long, void* self, void*) {
  // Laid out now: texts placed by the layout may draw in a renderer before
  // the one that pulls the output.
  auto* source = static_cast<vtkOverlayWindowSource*>(self);
  // An unchanged layout skips the update, so the source does not execute on every frame.
  if (!source->LayoutChanged()) return;
  source->Modified();
  source->Update();
}

bool vtkOverlayWindowSource::LayoutChanged() {
  if (!this->Viewport) return false;
  const int* size = this->Viewport->GetSize();
  // The six entries are width, height, pixel scale, parallel scale and the focal point's x and y;
  // without a camera the last three stay 0.
  double now[6] = {static_cast<double>(size[0]), static_cast<double>(size[1]), this->GetPixelScale(), 0, 0, 0};
  if (vtkCamera* camera = this->GetMeasuredCamera()) {
    now[3] = camera->GetParallelScale();
    now[4] = camera->GetFocalPoint()[0];
    now[5] = camera->GetFocalPoint()[1];
  }
  bool changed = false;
  for (int i = 0; i < 6; ++i) {
    // The loop never stops early, so every LaidOut entry is refreshed even after a change is
    // found.
    changed = changed || now[i] != this->LaidOut[i];
    this->LaidOut[i] = now[i];
  }
  return changed;
}

int vtkOverlayWindowSource::RequestData(vtkInformation*, vtkInformationVector**, vtkInformationVector* outputs) {
  for (int port = 0; port < outputs->GetNumberOfInformationObjects(); ++port) {
    // Every port is emptied, so a port that BuildOutput never fills, such as the ruler's second,
    // stays empty.
    if (vtkPolyData* data = vtkPolyData::GetData(outputs, port)) data->Initialize();
  }
  vtkPolyData* output = vtkPolyData::GetData(outputs, 0);
  // A missing first output is the only failure; no viewport or a zero-sized one still succeeds
  // with empty outputs.
  if (!output) return 0;
  if (!this->Viewport) return 1;
  const int* size = this->Viewport->GetSize();
  if (size[0] <= 0 || size[1] <= 0) return 1;
  const int pixels[2] = {size[0], size[1]};
  this->BuildOutput(output, pixels);
  return 1;
}

// The base draws nothing, leaving the emptied output as is.
void vtkOverlayWindowSource::BuildOutput(vtkPolyData*, const int*) {}

double vtkOverlayWindowSource::GetPixelScale() const { return QlmPixelScale::Of(this->Viewport.GetPointer()); }

void vtkOverlayWindowSource::PrintSelf(ostream& os, vtkIndent indent) {
  this->Superclass::PrintSelf(os, indent);
  os << indent << "Viewport: " << this->Viewport.GetPointer() << "\n";
}
