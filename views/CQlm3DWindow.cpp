/*
 * Builds the one-view render window: four layer renderers on the layer-3 renderer's camera, added
 * to a pooled render window. Layer 3 carries the status observers, and a start-of-render hook
 * refits the clipping range. Render hands the drawing to the host picture. The destructor removes
 * the observers before returning the render window to the pool.
 */
#include "views/CQlm3DWindow.h"

#include <vtkCamera.h>
#include <vtkCommand.h>

#include <new>

#include "views/QlmOffScreenWindow.h"

CQlm3DWindow* CQlm3DWindow::New(int mode) { return new (std::nothrow) CQlm3DWindow(mode); }

// Picture is built from RenderWindow and Enabled, which the header declares before it, so both are
// initialised by then.
CQlm3DWindow::CQlm3DWindow(int mode) : Mode(mode), Picture(RenderWindow, Enabled) {
  vtkRenderer* layers[4] = {this->Renderer3, this->Renderer2, this->Renderer1, this->Renderer0};
  vtkCamera* camera = this->Renderer3->GetActiveCamera();
  // The camera is configured once, before it is shared, so every layer sees the same setup.
  QlmOffScreenWindow::SetUpCamera(camera);
  // Layers run from 3 down to 0, with the array ordered to match, so the bottom layer 3 is added
  // first; ToolkitLayer maps each number to the toolkit's layer.
  for (int layer = 3; layer >= 0; --layer) {
    vtkRenderer* renderer = layers[3 - layer];
    renderer->SetLayer(QlmOffScreenWindow::ToolkitLayer(layer));
    renderer->SetActiveCamera(camera);
    this->RenderWindow->AddRenderer(renderer);
  }
  this->Renderer3->AddObserver(vtkCommand::StartEvent, this->StartObserver, 0.0f);
  this->Renderer3->AddObserver(vtkCommand::EndEvent, this->EndObserver, 0.0f);
  // The observer tag is kept so the destructor can remove exactly this observer.
  this->RenderStartObserver =
      this->RenderWindow->AddObserver(vtkCommand::StartEvent, this, &CQlm3DWindow::FitClippingRange);
}

CQlm3DWindow::~CQlm3DWindow() {
  // The observers are removed before the window goes back to the pool, so a later user of that
  // window triggers none of this wrapper's callbacks.
  this->Renderer3->RemoveAllObservers();
  this->RenderWindow->RemoveObserver(this->RenderStartObserver);
  QlmRenderWindowPool::Give(this->RenderWindow);
}

void CQlm3DWindow::Render() { this->Picture.Render(); }

void CQlm3DWindow::FitClippingRange() {
  if (this->ClipsAroundProps) this->Renderer3->ResetCameraClippingRange();
}

void CQlm3DWindow::SetBackground(float r, float g, float b) {
  this->Background[0] = r;
  this->Background[1] = g;
  this->Background[2] = b;
  this->Renderer3->SetBackground(r, g, b);
}

vtkRenderer* CQlm3DWindow::GetLayerRenderer(int layer) const {
  switch (layer) {
    case 0: return this->Renderer0;
    case 1: return this->Renderer1;
    case 2: return this->Renderer2;
    case 3: return this->Renderer3;
    // Any layer outside 0 to 3 gives null.
    default: return nullptr;
  }
}
