/*
 * Lists named faults for tests to plant in DICOM children. All holds those a sanitizer reports,
 * Aborts those that end the process, and Throws exceptions tied to a seam. Each list is a
 * function-local static built on its first call, and Named searches the three lists in that order.
 */
#include "QlmPlantedFaults.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <vector>

// What a failed assert() calls, in a build with assertions or without.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line, const char* function) noexcept
    __attribute__((noreturn));

namespace {

// Each goes through a volatile value, so that the optimiser keeps the fault.

void ReadPastBuffer() {
  std::vector<char> bytes(16);
  // The index equals the size, one past the last element.
  volatile size_t past = bytes.size();
  volatile char read = bytes.data()[past];
  (void)read;
}

void Leak() {
  // The pointer is volatile, so the allocation survives optimisation before the pointer is
  // dropped.
  char* volatile lost = new char[100];
  lost[0] = 1;
  lost = nullptr;
}

void SignedOverflow() {
  // INT_MAX + 1, computed in int.
  volatile int largest = INT_MAX;
  volatile int sum = largest + 1;
  (void)sum;
}

struct Frame {
  int Rows;
};

void NullDereference() {
  const Frame* volatile frame = nullptr;
  volatile int rows = frame->Rows;
  (void)rows;
}

// An address that no page holds: the sanitizers' checks let it through,
// the system's fault stops it.
void WildPointer() {
  const int* volatile wild = reinterpret_cast<const int*>(uintptr_t{0x10});
  volatile int value = *wild;
  (void)value;
}

void FailedAssertion() { __assert_fail("rows > 0", __FILE__, __LINE__, __func__); }

void LogicError() { throw std::logic_error("QlmPlantedFaults: rows must be positive"); }

void RuntimeError() { throw std::runtime_error("QlmPlantedFaults: no frame to read"); }

}  // namespace

namespace QlmPlantedFaults {

const std::vector<Fault>& All() {
  static const std::vector<Fault> faults = {
      {"a read past a buffer", ReadPastBuffer}, {"a leak", Leak},
      {"a signed overflow", SignedOverflow},    {"a null dereference", NullDereference},
      {"a wild pointer", WildPointer},
  };
  return faults;
}

const std::vector<Fault>& Aborts() {
  static const std::vector<Fault> faults = {
      {"an abort", [] { std::abort(); }},
      {"a std::terminate", [] { std::terminate(); }},
      {"a failed assertion", FailedAssertion},
  };
  return faults;
}

const std::vector<Fault>& Throws() {
  using Seam = QlmDicomIsolation::Seam;
  static const std::vector<Fault> faults = {
      {"a std::logic_error in the header reading", LogicError, Seam::HeaderReading},
      {"a std::logic_error in the decoding", LogicError, Seam::Decoding},
      {"a std::runtime_error before a file's work", RuntimeError, Seam::BeforeItem},
  };
  return faults;
}

const Fault& Named(const std::string& name) {
  // The lists are searched in the order All, Aborts, Throws, and the first name that matches wins.
  for (const std::vector<Fault>* faults : {&All(), &Aborts(), &Throws()})
    for (const Fault& fault : *faults)
      if (name == fault.Name) return fault;
  throw std::out_of_range("no planted fault " + name);
}

}  // namespace QlmPlantedFaults
