// One press's pick in the axial view: the sample project (the real head CT)
// with 13 generic implants, their guide rings and 6 sample teeth along the
// arch, the view sliced through the implants' bodies; the pick of the
// implant tool's layer (the outlines, 45 actors) through the view's style, as
// a press of the select tool makes it. Each iteration is one press, the
// presses taken in turn from the 13 implants (the 6 teeth for Press/2):
//   Press/0  on an implant, in its fill
//   Press/1  beside an implant, the last press outward whose rings reach it
//   Press/2  in the middle of a tooth's outline
//   Press/3  on empty space below an implant
// Stacked/n adds generic implants with their rings at one point inside the
// arch, in the implant tool's way, till n stand there, and presses on their
// middle: every actor of the stack reaches the press. The view is drawn
// before each press (untimed), as it is between a user's presses.
// Target: every press under 16 ms. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
//     env QT_QPA_PLATFORM=offscreen LP_NUM_THREADS=2 ./ViewPickBenchmark
#include <benchmark/benchmark.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchMainFrame.h"
#include "bench/app/QlmBenchScene.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "tests/app/QlmViewMouse.h"
#include "tests/app/SampleCrowns.h"
#include "tests/project/SampleLibraries.h"
#include "tests/support/QlmTestData.h"
#include "views/CAxialWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle2.h"

namespace {

constexpr UINT MaxillaCommand = 32937;        // "Implantes/Orientação/Maxila"
constexpr UINT InsertImplantCommand = 32856;  // "Insere novo Implante"
constexpr int ImplantCount = 13;
constexpr int ToothCount = 6;
// How far above the crowns the axial slice cuts the implants' bodies, in mm.
constexpr double SliceAboveCrowns = 4.0;

using Vector = SampleCrowns::Vector;
using Pixel = std::array<int, 2>;

class PlannedJaw {
public:
  PlannedJaw() : Main("ViewPickBenchmark", [this] { this->WriteLibraries(); }), Frame(&Main.Frame()) {
    QMainWindow* window = this->Frame->GetMainWindow();
    window->showNormal();
    window->resize(1280, 960);
    for (int round = 0; round < 1000 && window->size() != QSize(1280, 960); ++round) QApplication::processEvents();
    const std::string sample = "projects/Amostra.qlm";
    if (!this->Why.empty() || !QlmTestData::Has(sample, this->Why)) return;
    CQlmQuorvantile& q = this->Controller();
    if (!q.OpenProject(QlmTestData::Path(sample).string().c_str(), "Amostra", "Amostra.qlm", "qlm")) {
      this->Why = "the sample project does not open";
      return;
    }
    this->Plan();
    this->Ready = this->Presses[0].size() == ImplantCount;
    if (!this->Ready) this->Why = "the implants were not all placed";
  }

  CQlmQuorvantile& Controller() { return *this->Frame->GetController(); }

  // The pick of a press on display pixel `at`, as the select tool's press makes it.
  vtkActor* Pick(const Pixel& at) {
    CQlmInteractorStyle2& style = *this->Controller().StyleAxial;
    style.GetRecord()->PickRenderer = this->Controller().WindowAxial->Renderer2;
    style.Pick(at[0], at[1]);
    return style.GetRecord()->PickedActor;
  }

  int PickLayerActors() { return this->Controller().WindowAxial->Renderer2->GetActors()->GetNumberOfItems(); }

  // The middle of `count` implants stacked at one point inside the arch, added as the insert tool adds them.
  Pixel Stack(int count) {
    CQlmQuorvantile& q = this->Controller();
    Vector middle = {0.0, 0.0, 0.0};
    for (const Vector& implant : this->Implants)
      for (size_t axis = 0; axis < 3; ++axis) middle[axis] += implant[axis] / static_cast<double>(ImplantCount);
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, this->CrownHeight));
    float size[3];
    q.GetNewImplantSize(size);
    for (; this->Stacked < count; ++this->Stacked) {
      q.ImplantContainer->AddImplant(q.WindowAxial, middle.data(), size[0], size[1], size[2], -1, -1);
      q.RingContainer->AddRing(-1);
    }
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, this->CrownHeight + SliceAboveCrowns));
    q.WindowAxial->Render();
    return this->Display(middle);
  }

  std::string Why;
  bool Ready = false;
  // The presses of each kind, in display pixels.
  std::vector<Pixel> Presses[4];

private:
  // The sample libraries, found by the frame as it starts.
  void WriteLibraries() {
    std::vector<std::string> written;
    SampleLibraries::WriteMissing(written, this->Why);
  }

  // The crown point at `share` of the arch, at the height of the first one found.
  Vector Crown(float share) {
    CQlmQuorvantile& q = this->Controller();
    double enamel = 0.0;
    const float arch = q.PanoramicCalc->GetArchLength();
    if (this->CrownHeight == 0.0)
      this->CrownHeight = SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel)[2];
    return SampleCrowns::CrownPoint(q, share * arch, this->CrownHeight, 8.0, enamel);
  }

  Pixel Display(const Vector& planning) {
    double display[3];
    this->Controller().StyleAxial->WorldToDisplay(planning[0], planning[1], 0.0, display);
    return {static_cast<int>(std::lround(display[0])), static_cast<int>(std::lround(display[1]))};
  }

  // Implants clicked in with the implant tool between teeth placed from the
  // sample library, all at the height of the first crown.
  void Plan() {
    CQlmQuorvantile& q = this->Controller();
    this->Frame->RunCommand(MaxillaCommand);
    for (int k = 0; k < ImplantCount + ToothCount; ++k) {
      Vector crown = this->Crown(0.05f + 0.9f * static_cast<float>(k) / (ImplantCount + ToothCount - 1));
      crown[2] = this->CrownHeight;
      const Vector planning = SampleCrowns::ToPlanning(q, crown);
      q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
      if (k % 3 == 1 && k / 3 < ToothCount) {
        q.DentesContainer->AddTooth(q.WindowAxial, planning.data(), "Amostra Dentes", SampleLibraries::Identifier,
                                    k % 2 ? "Incisivo" : "Molar", 0, -1);
        this->Teeth.push_back(planning);
        continue;
      }
      this->Frame->RunCommand(InsertImplantCommand);
      QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, planning[0], planning[1]));
      this->Implants.push_back(planning);
    }
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, this->CrownHeight + SliceAboveCrowns));
    q.WindowAxial->Render();
    this->FindPresses();
  }

  // Each implant's centre, on its fill; along +x from there the last press
  // that still picks it (its rings reach the outline); far below it. Each
  // tooth's centre.
  void FindPresses() {
    CQlmImplants& implants = *this->Controller().ImplantContainer;
    for (int i = 0; i < implants.GetCount() && i < static_cast<int>(this->Implants.size()); ++i) {
      vtkActor* screw = implants.GetListAxial()->GetListItemAt(i)->GetScrewActor();
      const Pixel centre = this->Display(this->Implants[static_cast<size_t>(i)]);
      Pixel beside = centre;
      while (this->Pick({beside[0] + 1, beside[1]}) == screw && beside[0] < centre[0] + 100) ++beside[0];
      this->Presses[0].push_back(centre);
      this->Presses[1].push_back(beside);
      this->Presses[3].push_back({centre[0], centre[1] + 200});
    }
    for (const Vector& tooth : this->Teeth) this->Presses[2].push_back(this->Display(tooth));
  }

  QlmBenchMainFrame Main;
  CMainFrame* Frame;
  double CrownHeight = 0.0;
  int Stacked = 0;
  std::vector<Vector> Implants;
  std::vector<Vector> Teeth;
};

void Press(benchmark::State& state) {
  PlannedJaw* scene = QlmBenchScene<PlannedJaw>(state);
  if (!scene) return;
  const std::vector<Pixel>& presses = scene->Presses[state.range(0)];
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += scene->Pick(presses[next]) != nullptr;
    next = (next + 1) % presses.size();
  }
  state.counters["actors"] = scene->PickLayerActors();
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void Stacked(benchmark::State& state) {
  PlannedJaw* scene = QlmBenchScene<PlannedJaw>(state);
  if (!scene) return;
  const Pixel middle = scene->Stack(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene->Controller().WindowAxial->Render();
    state.ResumeTiming();
    hits += scene->Pick(middle) != nullptr;
  }
  state.counters["actors"] = scene->PickLayerActors();
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(Press)->ArgName("press")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stacked)->ArgName("implants")->Arg(13)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();
