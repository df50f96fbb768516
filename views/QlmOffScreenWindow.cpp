/*
 * Configures a wrapper's window and camera; the window uses the shared X connection only when that
 * opened.
 */
#include "views/QlmOffScreenWindow.h"

#include <vtkCamera.h>
#include <vtkRenderWindow.h>

#include "views/QlmSharedDisplay.h"

namespace QlmOffScreenWindow {

void SetUp(vtkRenderWindow* window) {
  if (void* display = QlmSharedDisplay::Get()) window->SetDisplayId(display);
  window->SetNumberOfLayers(4);
  window->DoubleBufferOff();
  window->SwapBuffersOff();
  window->OffScreenRenderingOn();
}

void SetUpCamera(vtkCamera* camera) {
  camera->ParallelProjectionOn();
  // The parallel scale is half the visible height in world units.
  camera->SetParallelScale(60.0);
}

}  // namespace QlmOffScreenWindow
