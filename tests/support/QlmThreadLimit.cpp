#include "QlmThreadLimit.h"

#include <string>

#include "platform/QlmParallelFor.h"

QlmThreadLimit::QlmThreadLimit(int threads)
    : Saved(QlmParallelFor::GetMaxThreads()), Environment({{"QLM_TEST_THREADS", std::to_string(threads)}}) {
  QlmParallelFor::SetMaxThreads(threads);
}

QlmThreadLimit::~QlmThreadLimit() { QlmParallelFor::SetMaxThreads(this->Saved); }
