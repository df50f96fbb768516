// From the release of an arch edit to the recomputed images and the rendered
// panoramic view: the main window holds a project converted by
// QuorvantileImport (bench/app/QlmBenchProjects) with its arch, the curve is
// edited (move mode), and each iteration moves one control point by half a
// millimetre and sends the left-button release to the axial view's style,
// which hands it to the arch-curve tool. On 1 thread and on all cores, for
// each project:
//   project:0  512 x 512 x 400 voxels, a large CT
//   project:1  800 x 800 x 600 voxels of 0.2 mm, a cone-beam scan of the jaws
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./ArchEditBenchmark
#include <benchmark/benchmark.h>

#include <string>

#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchArchPointMove.h"
#include "bench/app/QlmBenchProjectFrame.h"
#include "bench/app/QlmBenchScene.h"
#include "ct/CQlmBall.h"
#include "ct/CQlmPolyLine.h"
#include "platform/QlmParallelFor.h"
#include "views/QlmInteraction.h"

namespace {

// The main window with a project open, its arch edited.
class EditedArch : public QlmBenchProjectFrame {
public:
  EditedArch() : QlmBenchProjectFrame("ArchEditBenchmark") {}

  // Moves the selected point half a millimetre back and forth, then releases the button.
  void Edit() { this->PointMove.Move(this->Controller()); }

protected:
  void Opened() override {
    CQlmQuorvantile& q = this->Controller();
    q.ToggleCurveEdit();
    q.PolyLine->SelectPoint(q.PolyLine->GetBalls().GetListItemAt(4)->GetActor());
  }

private:
  QlmBenchArchPointMove PointMove;
};

// Project, then threads: 1, or 0 for all cores.
void ReleaseToRenderedPanoramic(benchmark::State& state) {
  EditedArch* scene = QlmBenchScene<EditedArch>(state);
  if (!scene) return;
  if (!scene->Show(static_cast<int>(state.range(0)))) {
    state.SkipWithError(scene->Why.c_str());
    return;
  }
  QlmParallelFor::SetMaxThreads(static_cast<int>(state.range(1)));
  state.counters["threads"] = QlmParallelFor::GetThreadCount();
  for (auto _ : state) scene->Edit();
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(ReleaseToRenderedPanoramic)
    ->ArgNames({"project", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
