#pragma once
// Runs the reading of DICOM files in child processes, so that a damaged
// file that makes the DICOM library abort (Debian's GDCM keeps its
// assertions), crash or hang costs that file alone, never the program:
// each item's child is watched, a child that dies takes only its current
// item with it, and an item that runs past the time limit is stopped. The
// children are forked once per Run and take the items one after another,
// side by side. An abort or an exception of the program's own code in a
// child is told from the library's (QlmDicomChildAbort): it is the
// program's fault. A child stopped by a signal from outside (the system's,
// out of memory; a user's) is none of the item's doing: the item is worked
// again in a new child.
#include "dicom/QlmDicomLimits.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

class QlmDicomIsolation {
public:
  enum class Status {
    Done,      // work returned: the bytes are its result
    Failed,    // work threw the item's own error (QlmDicomChildAbort::ProgramThrew
               // says which are): the bytes are the exception's what()
    Crashed,   // the child died while working on the item (the DICOM library
               // aborted, or, in the optimised build, a fault)
    TimedOut,  // the item ran past the time limit
    Killed,    // a signal from outside (a SIGKILL that Run did not send, a
               // SIGTERM: any signal no fault raises) ended the child on the
               // item, and each new child it was given to again, up to
               // QlmDicomLimits::OutsideStops in all: not the item's fault
    Faulted,   // the program's own code aborted (an abort, std::terminate, a
               // failed assertion) or threw (an exception that is not the
               // item's) in the child on the item: not the item's fault
  };
  using Work = std::function<std::string(int item)>;
  using Result = std::function<void(int item, Status status, std::string& bytes)>;

  // What Run throws when the sanitizers reported an error in a child (the
  // sanitized build only): a fault of the program, never of a file. Their
  // report is on the child's error output.
  class SanitizerReport : public std::logic_error {
  public:
    using std::logic_error::logic_error;
  };
  // The program's own code aborted in a child: a fault of the program, never
  // of a file. Its what() says so in Portuguese, naming the file read where
  // there was one. Run throws it where no item can say so (between items, or
  // in a run left early); the callers, for an item's Faulted.
  class ProgramFault : public std::logic_error {
  public:
    using std::logic_error::logic_error;
  };

  // Calls work(i) for each i in 0 .. count - 1 in child processes (as many
  // as QlmParallelFor would use threads), and result(i, ...) on the calling
  // thread for each item once, in the order they finish; then waits for the
  // children to end. `cancelled` is asked between results; when it says
  // true, or when result throws, no child takes another item, the children
  // on one are stopped, the others end, and Run returns (rethrowing). Work
  // must not touch the caller's memory but through its result: it runs in
  // another process. Throws SanitizerReport, in place of what result threw,
  // and ProgramFault.
  static void Run(int count, const Work& work, const Result& result, const std::function<bool()>& cancelled = nullptr,
                  std::chrono::milliseconds limit = QlmDicomLimits::ChildTime);

  // In a child, before an item: lets the process's data grow by `bytes`
  // more from here, so that a file that declares a huge length gets an
  // allocation failure (std::bad_alloc) instead of the memory.
  static void LimitMemory(double bytes);

  // Where a child runs a fault that a program plants (the tests do, where
  // only a child runs it): before each item's work, at the start of a
  // file's header reading (QlmDicomFileHeader::Read) and of its decoding,
  // within the decoder's own guard (QlmDicomPixelDecoder::Decode).
  enum class Seam { BeforeItem, HeaderReading, Decoding };
  // Defined by a program that plants faults; QuorvantileImport defines
  // none, and runs nothing there.
  [[gnu::weak]] static void Planted(Seam seam);
  // Runs Planted(seam) where the program defines it.
  static void Reach(Seam seam) {
    if (Planted) Planted(seam);
  }
};
