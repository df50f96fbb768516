/*
 * Sets the in-process limit, and QLM_TEST_THREADS for children through a QlmScopedEnvironment
 * member. The destructor restores the saved limit, and the member then restores the variable.
 */
#include "QlmThreadLimit.h"

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/QlmParallelFor.h"

QlmThreadLimit::QlmThreadLimit(int threads)
    : Saved(QlmParallelFor::GetMaxThreads()), Environment({{"QLM_TEST_THREADS", std::to_string(threads)}}) {
  QlmParallelFor::SetMaxThreads(threads);
}

QlmThreadLimit::~QlmThreadLimit() { QlmParallelFor::SetMaxThreads(this->Saved); }

size_t QlmThreadLimit::ProcessThreads() {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}
