#pragma once
// Where a worker of a parallel path (an item of a pool's run, a codec's
// worker, a thread begun beside the interface) begins its share of the work.
// The programs set no probe; a test sets one to see which threads worked and
// to make them meet inside their work (QlmWorkersMeet in the tests' support).
#include <atomic>

class QlmWorkerProbe {
public:
  using Probe = void (*)();

  // Process-wide; set it before starting the work, not during.
  static void Set(Probe probe) { Current.store(probe, std::memory_order_release); }

  // Called by the worker as it begins an item, outside any lock of the path.
  static void Begin() {
    if (const Probe probe = Current.load(std::memory_order_acquire)) probe();
  }

private:
  inline static std::atomic<Probe> Current{nullptr};
};
