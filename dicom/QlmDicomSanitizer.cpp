#include "dicom/QlmDicomSanitizer.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstddef>
#include <new>

// From the sanitizer runtime (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

#define QLM_TEXT(value) #value
#define QLM_STATUS_OPTION(value) "exitcode=" QLM_TEXT(value)

// Reports end with ReportedStatus; an allocation refused returns null
// instead of ending the process (then operator new, below, throws).
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:" QLM_STATUS_OPTION(86);
}
extern "C" const char* __ubsan_default_options() { return QLM_STATUS_OPTION(86); }
static_assert(QlmDicomSanitizer::ReportedStatus == 86, "the options above spell the status");

// The sanitizer's operator new ends the process where the allocator
// refuses; the standard one throws. Its nothrow form keeps the sanitizer's
// checks of new against delete.
void* operator new(std::size_t bytes) {
  if (void* memory = ::operator new(bytes, std::nothrow)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
  if (void* memory = ::operator new[](bytes, std::nothrow)) return memory;
  throw std::bad_alloc();
}

namespace {
size_t heldAtFork = 0;
}

void QlmDicomSanitizer::NoteFork() { heldAtFork = __sanitizer_get_current_allocated_bytes(); }

void QlmDicomSanitizer::CheckLeaks() {
  if (__sanitizer_get_current_allocated_bytes() <= heldAtFork) return;
  if (__lsan_do_recoverable_leak_check()) _exit(ReportedStatus);
}
#else
void QlmDicomSanitizer::NoteFork() {}
void QlmDicomSanitizer::CheckLeaks() {}
#endif
