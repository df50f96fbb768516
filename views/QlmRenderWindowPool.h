#pragma once
// Render windows kept when a view goes, for the views that come next: the
// project opened after another draws on the GL contexts of the one before,
// with the shaders they compiled, instead of setting up new contexts.
#include <vtkRenderWindow.h>
#include <vtkSmartPointer.h>

namespace QlmRenderWindowPool {

// At most this many windows wait to be taken again; beyond it a window given back goes.
constexpr int Capacity = 8;

// A window given back, or a new one set up by QlmOffScreenWindow::SetUp.
vtkSmartPointer<vtkRenderWindow> Take();

// `window` without its renderers (their graphics resources released) and
// observers, kept for a later Take.
void Give(vtkRenderWindow* window);

}  // namespace QlmRenderWindowPool
