/*
 * Answers whether AVX2 passes run by combining a processor check, made once and cached, with a
 * process-wide flag that switches them off.
 */
#include "platform/QlmVectorUnit.h"

#include <atomic>

namespace {

std::atomic<bool> portable{false};

}  // namespace

bool QlmVectorUnit::HasAvx2() {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 && !portable.load(std::memory_order_relaxed);
}

void QlmVectorUnit::SetPortable(bool value) { portable = value; }

bool QlmVectorUnit::IsPortable() { return portable; }
