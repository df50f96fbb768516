#pragma once
// Sets the limit of threads of this test process (QlmParallelFor's) and of
// the processes it starts (QLM_TEST_THREADS) to `threads` for as long as it
// lives, so that a case runs the parallel paths, the DICOM children among
// them, with that many; gives both back when it goes.
#include "QlmScopedEnvironment.h"

class QlmThreadLimit {
public:
  explicit QlmThreadLimit(int threads);
  ~QlmThreadLimit();
  QlmThreadLimit(const QlmThreadLimit&) = delete;
  QlmThreadLimit& operator=(const QlmThreadLimit&) = delete;

private:
  int Saved;
  QlmScopedEnvironment Environment;
};
