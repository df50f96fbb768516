#pragma once
// Whose an abort or an exception in a DICOM child is. The DICOM library aborts on some
// damaged files (Debian's GDCM keeps its assertions): that abort is the
// file's damage. An abort, a std::terminate or a failed assertion of the
// program's own code is a fault of the program, never of the file it was
// reading. They are told apart by the stack at the abort: the library's
// holds a frame of the DICOM libraries (GDCM, the codecs it calls,
// vtk-dicom), found by their code's place in memory. A std::terminate for
// an exception that the library threw through the program's code counts as
// the library's; an assertion of the library's headers, compiled into the
// program's code (Debug builds only), as the program's.
// An exception is the file's only where it is the reading's own word on the
// file (QlmDicomError), an allocation that the item's memory limit refused
// (std::bad_alloc, for a length the file declares), or the DICOM library's
// own error (gdcm::Exception, and what it throws that is no std::exception);
// any other std::exception (a std::logic_error, ...) is the program's fault.
#include <string>

class QlmDicomChildAbort {
public:
  // The exit status of a child whose own code aborted.
  static constexpr int ProgramStatus = 87;

  // Before the first fork: notes where the DICOM libraries' code lies, for
  // the children to inherit. Safe to call from any thread, any number of
  // times.
  static void Prepare();
  // In a child, after Prepare: an abort of the program's own code writes
  // its stack to `errors` and ends the child with ProgramStatus; the
  // library's, and a SIGABRT sent from outside, end it by SIGABRT as before.
  static void Install(int errors);
  // Whether a child's wait status (waitpid's) says that its own code aborted.
  static bool Ended(int waitStatus);
  // In a catch block: whether the exception being handled is a fault of the
  // program's own code, not of the file read.
  static bool ProgramThrew();
  // In a child, after Install: says on its error output that the program's
  // own code threw an exception whose what() is `what`.
  static void SayThrown(const std::string& what);
};
