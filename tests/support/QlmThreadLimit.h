#pragma once
// Sets the limit of threads of this test process (QlmParallelFor's) and of
// the processes it starts (QLM_TEST_THREADS, which they take up to the cores
// they may use) to `threads` for as long as it lives, so that a case runs the
// parallel paths, the DICOM children among them, with that many; gives both
// back when it goes.
#include "QlmScopedEnvironment.h"

#include <cstddef>

class QlmThreadLimit {
public:
  explicit QlmThreadLimit(int threads);
  ~QlmThreadLimit();
  QlmThreadLimit(const QlmThreadLimit&) = delete;
  QlmThreadLimit& operator=(const QlmThreadLimit&) = delete;

  // The threads of this process, as the system lists them.
  static size_t ProcessThreads();
  // Threads a sanitizer's runtime adds to a process that has started one
  // (ThreadSanitizer's).
#ifdef __SANITIZE_THREAD__
  static constexpr int RuntimeThreads = 1;
#else
  static constexpr int RuntimeThreads = 0;
#endif

private:
  int Saved;
  QlmScopedEnvironment Environment;
};
