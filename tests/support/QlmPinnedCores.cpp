/*
 * Saves the thread's affinity mask and QlmParallelFor's limit, sets the limit to 0, and narrows
 * the mask to the lowest-numbered allowed cores. The destructor restores both, the mask only if
 * pinning took effect.
 */
#include "QlmPinnedCores.h"

#include "platform/QlmParallelFor.h"

QlmPinnedCores::QlmPinnedCores(int cores) : SavedMaxThreads(QlmParallelFor::GetMaxThreads()) {
  QlmParallelFor::SetMaxThreads(0);
  CPU_ZERO(&this->Saved);
  if (sched_getaffinity(0, sizeof(this->Saved), &this->Saved) != 0 || cores < 1) return;
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (CPU_ISSET(cpu, &this->Saved)) {
      CPU_SET(cpu, &pinned);
      ++taken;
    }
  }
  // With 2 allowed cores and 4 asked for, the mask stays unchanged and Pinned stays false.
  this->Pinned = taken == cores && sched_setaffinity(0, sizeof(pinned), &pinned) == 0;
}

QlmPinnedCores::~QlmPinnedCores() {
  if (this->Pinned) sched_setaffinity(0, sizeof(this->Saved), &this->Saved);
  QlmParallelFor::SetMaxThreads(this->SavedMaxThreads);
}

int QlmPinnedCores::Allowed() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  return sched_getaffinity(0, sizeof(mask), &mask) == 0 ? CPU_COUNT(&mask) : 0;
}
