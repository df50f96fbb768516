#pragma once
// Pins the calling thread, and the threads and processes it starts, to the
// first `cores` of the cores it may use, as taskset does, and lets
// QlmParallelFor size its runs by them (lifting a test process's limit of
// threads); gives the mask and the limit back when it goes.
#include <sched.h>

class QlmPinnedCores {
public:
  explicit QlmPinnedCores(int cores);
  ~QlmPinnedCores();
  QlmPinnedCores(const QlmPinnedCores&) = delete;
  QlmPinnedCores& operator=(const QlmPinnedCores&) = delete;

  // The cores the calling thread may use before the pinning.
  static int Allowed();
  // Whether the thread is pinned to exactly the cores asked for.
  bool IsPinned() const { return this->Pinned; }

private:
  cpu_set_t Saved;
  int SavedMaxThreads;
  bool Pinned = false;
};
