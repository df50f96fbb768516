#include "views/QlmRenderWindowPool.h"

#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <vector>

#include "views/QlmOffScreenWindow.h"

namespace QlmRenderWindowPool {

namespace {

// Never freed: the windows outlive every view, and their GL contexts must not
// be torn down after the GL library's own exit handlers have run.
std::vector<vtkSmartPointer<vtkRenderWindow>>& Kept() {
  static auto* kept = new std::vector<vtkSmartPointer<vtkRenderWindow>>();
  return *kept;
}

}  // namespace

vtkSmartPointer<vtkRenderWindow> Take() {
  std::vector<vtkSmartPointer<vtkRenderWindow>>& kept = Kept();
  if (kept.empty()) {
    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    QlmOffScreenWindow::SetUp(window);
    return window;
  }
  vtkSmartPointer<vtkRenderWindow> window = kept.back();
  kept.pop_back();
  return window;
}

void Give(vtkRenderWindow* window) {
  if (!window) return;
  window->RemoveAllObservers();
  vtkRendererCollection* renderers = window->GetRenderers();
  while (renderers->GetNumberOfItems() > 0) {
    window->RemoveRenderer(vtkRenderer::SafeDownCast(renderers->GetItemAsObject(0)));
  }
  std::vector<vtkSmartPointer<vtkRenderWindow>>& kept = Kept();
  if (static_cast<int>(kept.size()) < Capacity) kept.emplace_back(window);
}

}  // namespace QlmRenderWindowPool
