#pragma once
// Faults of the program's own code, for tests to plant where only a DICOM
// child runs them (QlmPlantedFault): each of a kind the sanitized build
// reports, the last one by the sanitizer's handling of SIGSEGV.
#include <string>
#include <vector>

#include "dicom/QlmDicomIsolation.h"

namespace QlmPlantedFaults {

struct Fault {
  const char* Name;
  void (*Plant)();
  // Where the child meets it.
  QlmDicomIsolation::Seam At = QlmDicomIsolation::Seam::BeforeItem;
};

// A read past a buffer, a leak, a signed overflow, a null dereference, a
// wild pointer.
const std::vector<Fault>& All();

// The ends of the program's own code that every build tells from the DICOM
// library's (QlmDicomChildAbort): an abort, a std::terminate, a failed
// assertion.
const std::vector<Fault>& Aborts();

// Exceptions of the program's own code, none of them the file's: a
// std::logic_error in a file's header reading, one within the decoder's own
// guard, and a std::runtime_error before a file's work, past that guard.
const std::vector<Fault>& Throws();

// The fault named `name` in All(), Aborts() or Throws(); throws
// std::out_of_range for none.
const Fault& Named(const std::string& name);

}  // namespace QlmPlantedFaults
