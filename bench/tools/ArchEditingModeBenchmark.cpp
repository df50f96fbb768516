// Entering and leaving arch editing as the user does it (Reformatar/Editar
// Curva Panorâmica, then Sair of the reformat tool bar), beside one redraw of
// the four views, each up to the window repainted (the posted events run).
// The main window holds a project of bench/app/QlmBenchProjects:
//   project:0  the head CT upsampled to 512 x 512 x 400 voxels
//   project:1  800 x 800 x 600 voxels of 0.2 mm, a cone-beam scan of the jaws
// thick:0 with the thick panoramic off, thick:1 on (leaving then works out
// again the slabs that the arch's edits moved).
//   FirstThickPanoramic/project   the thick panoramic switched on, its slabs
//                            worked out, right after the project's open
//   OpenProject/project      File/Abrir, the project open before closed
//   FirstEntry/project, FirstLeave/project   the first entry into arch
//                            editing and the first leave after the project's
//                            open, the thick panoramic off
//   LeaveAfterArchEdit/project/thick   leaving once the middle point of the
//                            arch was moved by half a millimetre
//   LeaveAfterArchEditAndPause/project/thick   the same, a third of a second
//                            after the release (the hand's way to the tool
//                            bar), while which the moved slabs are sampled
// Pin it to two cores and run under Xvfb:
//   taskset -c 2,3 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./ArchEditingModeBenchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchArchPointMove.h"
#include "bench/app/QlmBenchProjectFrame.h"
#include "bench/app/QlmBenchProjects.h"
#include "bench/app/QlmBenchScene.h"
#include "ct/CQlmBall.h"
#include "ct/CQlmPolyLine.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

constexpr UINT EditCurveCommand = 32852;   // "Reformatar/Editar Curva Panorâmica"
constexpr UINT LeaveCurveCommand = 32903;  // "Sair da Reformatação Panorâmica"
constexpr UINT ThickPanoramicCommand = 33140;  // the thick panoramic's button

class ArchEditingScene : public QlmBenchProjectFrame {
public:
  ArchEditingScene() : QlmBenchProjectFrame("ArchEditingModeBenchmark") {}

  // `project` open with the thick panoramic on or off; false, the benchmark skipped, when it does not open.
  bool Prepare(benchmark::State& state) {
    if (!this->Show(static_cast<int>(state.range(0)))) {
      state.SkipWithError(this->Why.c_str());
      return false;
    }
    CQlmQuorvantile& q = this->Controller();
    if (q.ThickPanoramic != state.range(1)) q.ToggleThickPanoramic();
    Settle();
    return true;
  }

  // Out of line, so that a profiler names them (callgrind --toggle-collect='*ArchEditingScene::Leave*').
  [[gnu::noinline]] void Enter() { this->Run(EditCurveCommand); }
  [[gnu::noinline]] void Leave() { this->Run(LeaveCurveCommand); }

  // The project opened anew, as File/Abrir does, with the thick panoramic off.
  [[gnu::noinline]] bool OpenAnew(benchmark::State& state) {
    if (this->Reopen(static_cast<int>(state.range(0)))) {
      Settle();
      return true;
    }
    state.SkipWithError(this->Why.c_str());
    return false;
  }

  [[gnu::noinline]] void ShowThickPanoramic() { this->Run(ThickPanoramicCommand); }

  // While the arch is edited: its middle point moved half a millimetre back or forth, the button released.
  void EditArch() {
    CQlmQuorvantile& q = this->Controller();
    q.PolyLine->SelectPoint(q.PolyLine->GetBalls().GetListItemAt(4)->GetActor());
    this->PointMove.Move(q);
    Settle();
  }

  [[gnu::noinline]] void RedrawFourViews() {
    CQlmQuorvantile& q = this->Controller();
    q.WindowAxial->Render();
    q.WindowPanoramic->Render();
    q.WindowCross->Render();
    q.Window3D->Render();
    Settle();
  }

  // A third of a second of the event loop, idle: the user's way from the released point to Sair.
  static void MoveToTheToolBar() {
    QEventLoop loop;
    QTimer::singleShot(333, &loop, &QEventLoop::quit);
    loop.exec();
  }

private:
  void Run(UINT command) {
    this->Frame().RunCommand(command);
    Settle();
  }

  // The layout and paint events that the command posted.
  static void Settle() { QApplication::processEvents(); }

  QlmBenchArchPointMove PointMove;
};

ArchEditingScene* Prepared(benchmark::State& state) {
  ArchEditingScene* scene = QlmBenchScene<ArchEditingScene>(state);
  return scene && scene->Prepare(state) ? scene : nullptr;
}

void EnterArchEditing(benchmark::State& state) {
  ArchEditingScene* scene = Prepared(state);
  if (!scene) return;
  for (auto _ : state) {
    scene->Enter();
    state.PauseTiming();
    scene->Leave();
    state.ResumeTiming();
  }
}

void LeaveArchEditing(benchmark::State& state) {
  ArchEditingScene* scene = Prepared(state);
  if (!scene) return;
  for (auto _ : state) {
    state.PauseTiming();
    scene->Enter();
    state.ResumeTiming();
    scene->Leave();
  }
}

// `timed` on a project just opened (File/Abrir, untimed), after `untimed` when given.
void AfterAnOpen(benchmark::State& state, void (ArchEditingScene::*timed)(),
                 void (ArchEditingScene::*untimed)() = nullptr) {
  ArchEditingScene* scene = QlmBenchScene<ArchEditingScene>(state);
  if (!scene) return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool opened = scene->OpenAnew(state);
    if (opened && untimed) (scene->*untimed)();
    state.ResumeTiming();
    if (!opened) return;
    (scene->*timed)();
  }
}

// The first thick panoramic of an opened project: its slabs worked out.
void FirstThickPanoramic(benchmark::State& state) { AfterAnOpen(state, &ArchEditingScene::ShowThickPanoramic); }

// The open itself (File/Abrir, the project open before closed), up to the window repainted.
void OpenProject(benchmark::State& state) {
  ArchEditingScene* scene = QlmBenchScene<ArchEditingScene>(state);
  if (!scene) return;
  for (auto _ : state)
    if (!scene->OpenAnew(state)) return;
}

// The first entry into arch editing after the open, and the first leave.
void FirstEntry(benchmark::State& state) { AfterAnOpen(state, &ArchEditingScene::Enter); }

void FirstLeave(benchmark::State& state) { AfterAnOpen(state, &ArchEditingScene::Leave, &ArchEditingScene::Enter); }

// Leaving after an edit: at once, or after the user's way to the tool bar.
void LeaveAfterEdit(benchmark::State& state, bool movesToTheToolBar) {
  ArchEditingScene* scene = Prepared(state);
  if (!scene) return;
  for (auto _ : state) {
    state.PauseTiming();
    scene->Enter();
    scene->EditArch();
    if (movesToTheToolBar) ArchEditingScene::MoveToTheToolBar();
    state.ResumeTiming();
    scene->Leave();
  }
}

void LeaveAfterArchEdit(benchmark::State& state) { LeaveAfterEdit(state, false); }

void LeaveAfterArchEditAndPause(benchmark::State& state) { LeaveAfterEdit(state, true); }

void RedrawFourViews(benchmark::State& state) {
  ArchEditingScene* scene = Prepared(state);
  if (!scene) return;
  for (auto _ : state) scene->RedrawFourViews();
}

void ProjectsAndThickness(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"project", "thick"});
  for (int project = 0; project < QlmBenchProjects::Count; ++project) benchmark->Args({project, 0})->Args({project, 1});
  benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Three iterations: each opens the project anew.
void EachProjectAfterAnOpen(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("project")->DenseRange(0, QlmBenchProjects::Count - 1)->Iterations(3);
  benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(RedrawFourViews)->Apply(ProjectsAndThickness);
BENCHMARK(OpenProject)->Apply(EachProjectAfterAnOpen);
BENCHMARK(FirstThickPanoramic)->Apply(EachProjectAfterAnOpen);
BENCHMARK(FirstEntry)->Apply(EachProjectAfterAnOpen);
BENCHMARK(FirstLeave)->Apply(EachProjectAfterAnOpen);
BENCHMARK(EnterArchEditing)->Apply(ProjectsAndThickness);
BENCHMARK(LeaveArchEditing)->Apply(ProjectsAndThickness);
BENCHMARK(LeaveAfterArchEdit)->Apply(ProjectsAndThickness);
BENCHMARK(LeaveAfterArchEditAndPause)->Apply(ProjectsAndThickness);
