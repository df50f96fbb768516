// From the release of an arch edit to the recomputed images and the rendered
// panoramic view: the main window holds the head CT resampled by
// tests/ct/QlmJawVolume with the default arch, the curve is edited (move
// mode), and each iteration moves one control point by half a millimetre and
// sends the left-button release to the axial view's style, which hands it to
// the arch-curve tool. On 1 thread and on all cores, on two grids:
//   <0>  512 x 512 x 400 voxels of 0.3 mm, a large dental CT
//   <1>  800 x 800 x 600 voxels of 0.2 mm, a cone-beam scan of the jaws
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./ArchEditBenchmark
#include <benchmark/benchmark.h>
#include <vtkMatrix4x4.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchMainFrame.h"
#include "bench/app/QlmBenchScene.h"
#include "ct/CQlmBall.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmPolyLine.h"
#include "platform/QlmParallelFor.h"
#include "tests/ct/QlmJawVolume.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/QlmInteraction.h"

namespace {

struct Grid {
  int Dimensions[3];
  double Spacing;
};
constexpr Grid Grids[] = {{{512, 512, 400}, 0.3}, {{800, 800, 600}, 0.2}};

template <int G>
class EditedArch {
public:
  EditedArch() : Main("ArchEditBenchmark"), Frame(&Main.Frame()) {
    this->Frame->GetSafeHwnd()->resize(1280, 1000);
    QApplication::processEvents();

    vtkSmartPointer<vtkImageData> volume = QlmJawVolume::Make(Grids[G].Dimensions, Grids[G].Spacing, this->Why);
    if (!volume) return;
    CQlmQuorvantile& q = *this->Frame->GetController();
    q.CTData->ImageData->DeepCopy(volume);
    q.SetupViewsAfterLoad();
    q.ToggleCurveEdit();
    q.PolyLine->SelectPoint(q.PolyLine->GetBalls().GetListItemAt(4)->GetActor());
    this->Ready = true;
  }

  // Moves the selected point half a millimetre back and forth, then releases the button.
  void Edit() {
    CQlmQuorvantile& q = *this->Frame->GetController();
    vtkNew<vtkMatrix4x4> placement;
    placement->DeepCopy(q.PolyLine->GetSelectedPointMatrix());
    this->Step = -this->Step;
    placement->SetElement(1, 3, placement->GetElement(1, 3) + this->Step);
    q.PolyLine->MoveSelectedPoint(placement);
    q.StyleAxial->OnLeftButtonUp(0, 400, 300);
  }

  std::string Why;
  bool Ready = false;

private:
  QlmBenchMainFrame Main;
  CMainFrame* Frame;
  double Step = 0.5;
};

// Threads: 1, or 0 for all cores.
template <int G>
void ReleaseToRenderedPanoramic(benchmark::State& state) {
  EditedArch<G>* scene = QlmBenchScene<EditedArch<G>>(state);
  if (!scene) return;
  QlmParallelFor::SetMaxThreads(static_cast<int>(state.range(0)));
  state.counters["threads"] = QlmParallelFor::GetThreadCount();
  for (auto _ : state) scene->Edit();
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(ReleaseToRenderedPanoramic, 0)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ReleaseToRenderedPanoramic, 1)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
