#pragma once
// Faults of the program's own code, for tests to plant where only a DICOM
// child runs them (QlmPlantedFault): each of a kind the sanitized build
// reports, the last one by the sanitizer's handling of SIGSEGV.
#include <string>
#include <vector>

namespace QlmPlantedFaults {

struct Fault {
  const char* Name;
  void (*Plant)();
};

// A read past a buffer, a leak, a signed overflow, a null dereference, a
// wild pointer.
const std::vector<Fault>& All();

// The ends of the program's own code that every build tells from the DICOM
// library's (QlmDicomChildAbort): an abort, a std::terminate, a failed
// assertion.
const std::vector<Fault>& Aborts();

// The fault named `name` in All() or Aborts(); throws std::out_of_range for none.
const Fault& Named(const std::string& name);

}  // namespace QlmPlantedFaults
