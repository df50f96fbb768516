// The views of a project as the user goes through them, for each project of
// bench/app/QlmBenchProjects (project:0 512 x 512 x 400, project:1 a cone-beam
// scan of 800 x 800 x 600), in the main window at 1280 x 960:
//   Open/project             File/Abrir once the open project is closed: the
//                            file read, the volume decoded, the views set up and drawn
//   SliceStep/project/view   one press and release of Down or Up (in turn) in
//                            the axial (view:0), cross-section (view:1) or
//                            panoramic (view:2) view: the view moves by one,
//                            renders, and the views that show its position
//                            (the 3D view among them) render on the release
//   ThickPanoramic/project/slabs   the thick panoramic switched on: the slabs
//                            reformatted and the views drawn (counters: the
//                            slabs, their rows and their thickness); slabs:0
//                            the slabs kept from the time before, slabs:1
//                            worked out anew (as after an arch edit)
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./ProjectViewsBenchmark
#include <benchmark/benchmark.h>
#include <vtkImageData.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchProjectFrame.h"
#include "bench/app/QlmBenchProjects.h"
#include "bench/app/QlmBenchScene.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"

namespace {

class OpenProject : public QlmBenchProjectFrame {
public:
  OpenProject() : QlmBenchProjectFrame("ProjectViewsBenchmark") {}

  // One press and release of a navigation key in the view, as the keyboard sends them.
  void Step(int view) {
    QWidget* widget = this->View(view)->GetSafeHwnd();
    this->Down = !this->Down;
    const int key = this->Down ? Qt::Key_Down : Qt::Key_Up;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }

private:
  CWnd* View(int view) {
    if (view == 0) return this->Frame().AxialView;
    if (view == 1) return this->Frame().CrossView;
    return this->Frame().PanoramicView;
  }

  bool Down = false;
};

// The scene with `project` open; null, the benchmark skipped, when it is not.
OpenProject* Showing(benchmark::State& state, int project) {
  OpenProject* scene = QlmBenchScene<OpenProject>(state);
  if (!scene) return nullptr;
  if (scene->Show(project)) return scene;
  state.SkipWithError(scene->Why.c_str());
  return nullptr;
}

void Open(benchmark::State& state) {
  const int project = static_cast<int>(state.range(0));
  OpenProject* scene = Showing(state, project);
  if (!scene) return;
  for (auto _ : state) {
    if (!scene->Reopen(project)) state.SkipWithError(scene->Why.c_str());
  }
}

void SliceStep(benchmark::State& state) {
  OpenProject* scene = Showing(state, static_cast<int>(state.range(0)));
  if (!scene) return;
  const int view = static_cast<int>(state.range(1));
  for (auto _ : state) scene->Step(view);
}

void ThickPanoramic(benchmark::State& state) {
  OpenProject* scene = Showing(state, static_cast<int>(state.range(0)));
  if (!scene) return;
  CQlmQuorvantile& q = scene->Controller();
  for (auto _ : state) {
    q.ToggleThickPanoramic();
    state.PauseTiming();
    q.ToggleThickPanoramic();
    if (state.range(1)) q.CTFilter->GetPanFilter()->SetDirty(1);
    state.ResumeTiming();
  }
  const CQlmCTPanFilter& panoramic = *q.CTFilter->GetPanFilter();
  const int* dims = panoramic.GetThickResult()->GetDimensions();
  state.counters["slabs"] = dims[0];
  state.counters["rows"] = dims[1];
  state.counters["slab_mm"] = panoramic.GetThickness();
}

}  // namespace

BENCHMARK(Open)->ArgName("project")->DenseRange(0, QlmBenchProjects::Count - 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SliceStep)
    ->ArgNames({"project", "view"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ThickPanoramic)
    ->ArgNames({"project", "slabs"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, QlmBenchProjects::Count - 1, 1), {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
