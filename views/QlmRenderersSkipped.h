#pragma once
// The renderers of a render window that draw, switched off while this lives
// (all but the one kept), so that a render draws only what its caller chose;
// they draw again when it goes.
#include <vector>

class vtkRenderWindow;
class vtkRenderer;

class QlmRenderersSkipped {
public:
  explicit QlmRenderersSkipped(vtkRenderWindow* window, vtkRenderer* kept = nullptr);
  ~QlmRenderersSkipped();
  QlmRenderersSkipped(const QlmRenderersSkipped&) = delete;
  QlmRenderersSkipped& operator=(const QlmRenderersSkipped&) = delete;

private:
  std::vector<vtkRenderer*> Skipped;
};
