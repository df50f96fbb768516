// The pixel scale's work before each render of a view holding many line
// actors (a planned case: implants, rulers, nerves and cuts in 4 layers):
// the pass that sets every actor's line width and point size, against the
// check a render at an unchanged ratio makes instead. Nothing is drawn.
#include <benchmark/benchmark.h>
#include <vtkActor.h>
#include <vtkCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include "toolkit/QlmPixelScale.h"

namespace {

// A window of ratio 2 with 4 layers of `actors` line actors in all.
class Scene {
public:
  explicit Scene(int actors) {
    this->Window->SetDPI(QlmPixelScale::DotsPerInch(2));
    for (int layer = 0; layer < 4; ++layer) {
      vtkNew<vtkRenderer> renderer;
      this->Window->AddRenderer(renderer);
      for (int k = layer; k < actors; k += 4) {
        vtkNew<vtkActor> actor;
        QlmPixelScale::SetLineWidth(actor, 3);
        renderer->AddViewProp(actor);
      }
    }
    QlmPixelScale::KeepLinesScaled(this->Window);
    this->Window->InvokeEvent(vtkCommand::StartEvent);
  }

  vtkNew<vtkRenderWindow> Window;
};

void BM_ScaleEveryActor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) QlmPixelScale::ScaleLines(scene.Window);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScaleEveryActor)->Arg(100)->Arg(1000);

void BM_RenderAtAnUnchangedRatio(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Window->InvokeEvent(vtkCommand::StartEvent);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderAtAnUnchangedRatio)->Arg(100)->Arg(1000);

}  // namespace
