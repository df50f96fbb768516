#include "dicom/QlmDicomSanitizer.h"

#include <signal.h>
#include <sys/wait.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <cstddef>
#include <cstdint>
#include <new>

// From the sanitizer runtime (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

// The most a child's item may hold in blocks; no limit outside an item.
size_t mostHeld = SIZE_MAX;

// Whether the program may hold `bytes` more in blocks.
bool MayHold(std::size_t bytes) {
  if (mostHeld == SIZE_MAX) return true;
  const size_t held = __sanitizer_get_current_allocated_bytes();
  return held <= mostHeld && bytes <= mostHeld - held;
}

}  // namespace

// The sanitizer's operator new ends the process where the allocator
// refuses; the standard one throws. Its nothrow form keeps the sanitizer's
// checks of new against delete.
void* operator new(std::size_t bytes) {
  if (MayHold(bytes))
    if (void* memory = ::operator new(bytes, std::nothrow)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
  if (MayHold(bytes))
    if (void* memory = ::operator new[](bytes, std::nothrow)) return memory;
  throw std::bad_alloc();
}
#endif

#ifdef __SANITIZE_THREAD__
// An allocation refused returns null instead of ending the process (then
// operator new, above, throws).
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
#endif

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/resource.h>
#include <unistd.h>

#define QLM_TEXT(value) #value
#define QLM_STATUS_OPTION(value) "exitcode=" QLM_TEXT(value)

// Reports end with ReportedStatus; an allocation refused returns null
// instead of ending the process (then operator new, above, throws).
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:quarantine_size_mb=64:" QLM_STATUS_OPTION(86);
}
extern "C" const char* __ubsan_default_options() { return QLM_STATUS_OPTION(86); }
static_assert(QlmDicomSanitizer::ReportedStatus == 86, "the options above spell the status");
static_assert(QlmDicomSanitizer::QuarantineMegabytes == 64, "the options above spell the quarantine");

namespace {

// What the child held when it was last known to hold no leak: at its fork,
// or at its last check (what it holds then is reachable, or a leak the
// suppressions name).
size_t heldWithoutLeaks = 0;

void EndAsReported() { _exit(QlmDicomSanitizer::ReportedStatus); }

// g++ links two runtimes, AddressSanitizer's and UndefinedBehaviorSanitizer's,
// each ending the process its own way: the symbol reaches the first, the
// second is asked by name.
void EndReportsAsReported() {
  __sanitizer_set_death_callback(EndAsReported);
  if (void* undefinedBehavior = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
    using SetCallback = void (*)(void (*)());
    if (const auto set = reinterpret_cast<SetCallback>(dlsym(undefinedBehavior, "__sanitizer_set_death_callback")))
      set(EndAsReported);
    dlclose(undefinedBehavior);
  }
}

}  // namespace

void QlmDicomSanitizer::PrepareChildren() {
  // The symbolizer reads every library's debug information at its first
  // use; a frame of the sanitizer's allocator is the first of a leak's.
  static const bool ready = [] {
    char name[256];
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&__sanitizer_symbolize_pc), "%F", name, sizeof name);
    return true;
  }();
  (void)ready;
}

void QlmDicomSanitizer::StartChild() {
  EndReportsAsReported();
  heldWithoutLeaks = __sanitizer_get_current_allocated_bytes();
}

double QlmDicomSanitizer::AllowMore(double bytes) {
  const double most = static_cast<double>(__sanitizer_get_current_allocated_bytes()) + bytes;
  mostHeld = most < static_cast<double>(SIZE_MAX / 2) ? static_cast<size_t>(most) : SIZE_MAX;
  // A redzone may take more than a small block itself; a block freed stays
  // in the quarantine with its redzones.
  return 4 * bytes + 3.0 * QuarantineMegabytes * (1 << 20);
}

void QlmDicomSanitizer::CheckLeaks() {
  mostHeld = SIZE_MAX;
  const size_t held = __sanitizer_get_current_allocated_bytes();
  if (held <= heldWithoutLeaks) return;
  const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_DATA, &unlimited);
  if (__lsan_do_recoverable_leak_check()) _exit(ReportedStatus);
  heldWithoutLeaks = held;
}
#else
void QlmDicomSanitizer::PrepareChildren() {}
double QlmDicomSanitizer::AllowMore(double bytes) { return bytes; }
void QlmDicomSanitizer::StartChild() {}
void QlmDicomSanitizer::CheckLeaks() {}
#endif

bool QlmDicomSanitizer::Reported(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus) == ReportedStatus;
  if (!Active || !WIFSIGNALED(waitStatus)) return false;
  const int signal = WTERMSIG(waitStatus);
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
}
