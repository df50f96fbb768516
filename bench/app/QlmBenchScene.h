#pragma once
// The scene a benchmark of the program's windows runs on: made on first use
// and kept to the end of the process (its windows outlive the benchmark
// loop). Null, the benchmark skipped with the reason, without an X display
// or when the scene could not be made.
#include <benchmark/benchmark.h>

#include "tests/support/QlmDisplay.h"

// `Scene`: default-constructible, with `bool Ready` and the reason `Why` (a std::string) when not ready.
template <class Scene>
Scene* QlmBenchScene(benchmark::State& state) {
  if (!QlmDisplay::Available()) {
    state.SkipWithError("no X display: run under xvfb-run");
    return nullptr;
  }
  static Scene* scene = new Scene;
  if (!scene->Ready) {
    state.SkipWithError(scene->Why.c_str());
    return nullptr;
  }
  return scene;
}
