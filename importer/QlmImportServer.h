#pragma once
// The reading process the window starts for each scan and each read of a
// series: QuorvantileImport --dicom-serve scan|read, its request on standard
// input, its answers on standard output (QlmImportWire). It runs on one
// thread until the DICOM library's child processes are done, so they are
// forked from a process that holds no lock of another thread.
#include <string>

class QlmImportServer {
public:
  // The option that starts it, followed by the mode.
  static constexpr const char* Option = "--dicom-serve";

  // Serves one request of `mode` ("scan" or "read"), whose answer may be a
  // fault of the program in a child (QlmDicomIsolation::ProgramFault's
  // message); the exit status: 0 when the answer was sent, 2 for an
  // unknown mode, and, with no answer,
  // QlmDicomSanitizer::ReportedStatus when the sanitizers reported an error
  // in a child (the sanitized build): the program's fault, which the
  // window's side passes on.
  static int Run(const std::string& mode);

private:
  static std::string Scan(const std::string& request);
  static std::string Read(const std::string& request);
};
