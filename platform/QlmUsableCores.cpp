/*
 * Counts the cores the calling thread may run on, from its affinity mask, or from the machine's
 * thread count when that read fails.
 */
#include "platform/QlmUsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int QlmUsableCores::Count() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof(mask), &mask) == 0) return std::max(1, CPU_COUNT(&mask));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
