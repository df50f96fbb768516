// A test process shares the machine with the others that CTest runs beside
// it: its work runs on the threads QLM_TEST_THREADS gives (the registration
// gives each process one), not on one thread and one DICOM child per core.
// A case that counts threads pins its cores (QlmPinnedCores), which lifts
// the limit while it holds.
#include <cstdlib>

#include "platform/QlmParallelFor.h"

namespace {

const bool limited = [] {
  const char* threads = std::getenv("QLM_TEST_THREADS");
  if (threads) QlmParallelFor::SetMaxThreads(std::atoi(threads));
  return threads != nullptr;
}();

}  // namespace
