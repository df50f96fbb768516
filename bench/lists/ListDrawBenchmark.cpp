// 100 repaints of the implant list holding 50 implants (the list draws its
// cells from their texts, images and colours), against the same table drawn
// by Qt's default delegate. Run with a display or offscreen:
//   QT_QPA_PLATFORM=offscreen ./ListDrawBenchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "ListHostDialog.h"
#include "QlmGuiTestApp.h"
#include "lists/CListCtrlImplants.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplants.h"

namespace {

constexpr int ImplantCount = 50;
constexpr int Repaints = 100;

void RepaintList(benchmark::State& state, bool ownCells) {
  QlmGuiTestApp::Instance();
  CQlmImplants implants;
  for (int i = 0; i < ImplantCount; ++i) implants.GetList3D()->AddTail()->SetDimensions(3.5f + 0.01f * i, 10.0f, 2.5f);
  ListHostDialog<CListCtrlImplants> dialog;
  dialog.Control.Implants = &implants;
  dialog.Run([&] {
    QTableWidget& table = dialog.Table();
    if (!ownCells) table.setItemDelegate(new QStyledItemDelegate(&table));
    for (auto _ : state) {
      for (int i = 0; i < Repaints; ++i) table.viewport()->repaint();
    }
  });
  state.SetItemsProcessed(state.iterations() * Repaints);
}

void BM_ImplantListRepaints(benchmark::State& state) { RepaintList(state, true); }
void BM_DefaultDelegateRepaints(benchmark::State& state) { RepaintList(state, false); }

BENCHMARK(BM_ImplantListRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultDelegateRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
