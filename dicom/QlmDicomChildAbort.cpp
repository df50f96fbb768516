/*
 * Tells whether an abort or exception in a forked DICOM child comes from the DICOM libraries or
 * from the program's own code. Prepare records the executable segments of the DICOM libraries in
 * globals that children inherit across fork, and it also loads the unwinder. Install, called in
 * the child, sets a SIGABRT handler. The handler takes a backtrace and exits with ProgramStatus
 * unless a frame lies in library code. Ended reads that status back from waitpid. ProgramThrew
 * sorts the exception being handled.
 */
#include "dicom/QlmDicomChildAbort.h"

#include "dicom/QlmDicomError.h"

#include <gdcmException.h>

#include <execinfo.h>
#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

namespace {

// The code of the DICOM libraries: their executable segments.
struct Range {
  uintptr_t From;
  uintptr_t To;
};
// Holds at most 64 ranges. Segments beyond that are dropped by NoteLibrary's loop bound.
Range libraryCode[64];
int libraryRanges = 0;

// Where a child writes the stack of its own abort.
int errorOutput = -1;

// Matches the file name after the last slash by prefix. For example, "/usr/lib/libgdcmMSFF.so.3"
// becomes "libgdcmMSFF.so.3", which starts with "libgdcm".
bool IsDicomLibrary(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  for (const char* library : {"libgdcm", "libopenjp2.", "libcharls.", "libCharLS.", "libvtkDICOM-"})
    if (std::strncmp(name, library, std::strlen(library)) == 0) return true;
  return false;
}

// This is the dl_iterate_phdr callback; returning 0 keeps the iteration going. Only loadable,
// executable segments count, each taken as the half-open range from load base + p_vaddr for
// p_memsz bytes.
int NoteLibrary(dl_phdr_info* info, size_t, void*) {
  if (!info->dlpi_name || !IsDicomLibrary(info->dlpi_name)) return 0;
  for (int i = 0; i < info->dlpi_phnum && libraryRanges < static_cast<int>(std::size(libraryCode)); ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    const uintptr_t from = info->dlpi_addr + segment.p_vaddr;
    libraryCode[libraryRanges++] = {from, from + segment.p_memsz};
  }
  return 0;
}

bool InLibrary(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  for (int i = 0; i < libraryRanges; ++i)
    if (at >= libraryCode[i].From && at < libraryCode[i].To) return true;
  return false;
}

// Async-signal-safe but for the unwinding, which Prepare readied.
void OnAbort(int, siginfo_t* info, void*) {
  void* frames[128];
  const int count = backtrace(frames, static_cast<int>(std::size(frames)));
  // A SIGABRT sent by another process counts as the library's, so it ends the child by the signal.
  bool library = info->si_pid != getpid();
  for (int i = 0; i < count && !library; ++i) library = InLibrary(frames[i]);
  if (!library) {
    static constexpr char said[] = "QlmDicomChildAbort: the program's own code aborted in a DICOM child; its stack:\n";
    // The stack is written only if the message was written, and _exit then gives the status that
    // Ended looks for.
    if (write(errorOutput, said, sizeof said - 1) > 0) backtrace_symbols_fd(frames, count, errorOutput);
    _exit(QlmDicomChildAbort::ProgramStatus);
  }
  // Blocked until the handler returns, then the default: the child ends by it.
  signal(SIGABRT, SIG_DFL);
  // SIGABRT stays blocked inside its handler, so this raise is delivered after return and ends the
  // child by the default action.
  raise(SIGABRT);
}

}  // namespace

void QlmDicomChildAbort::Prepare() {
  static std::once_flag prepared;
  // call_once makes concurrent or repeated calls scan the libraries once.
  std::call_once(prepared, [] {
    dl_iterate_phdr(NoteLibrary, nullptr);
    // The first unwinding loads the unwinder, which a signal handler must not.
    void* frame;
    backtrace(&frame, 1);
  });
}

void QlmDicomChildAbort::Install(int errors) {
  errorOutput = errors;
  struct sigaction action {};
  action.sa_sigaction = OnAbort;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGABRT, &action, nullptr);
}

// A child ended by a signal gives false, even SIGABRT.
bool QlmDicomChildAbort::Ended(int waitStatus) {
  return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == ProgramStatus;
}

bool QlmDicomChildAbort::ProgramThrew() {
  try {
    // Rethrows the exception being handled, so this must run inside a catch block. The clauses are
    // tried in order, so std::bad_alloc is matched before the std::exception catch.
    throw;
  } catch (const QlmDicomError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const gdcm::Exception&) {
    return false;
  } catch (const std::exception&) {
    return true;
  } catch (...) {
    return false;
  }
}

void QlmDicomChildAbort::SayThrown(const std::string& what) {
  const std::string said = "QlmDicomChildAbort: the program's own code threw in a DICOM child: " + what + "\n";
  // The write's result is ignored, and a short write is not retried.
  [[maybe_unused]] const ssize_t written = write(errorOutput, said.data(), said.size());
}
