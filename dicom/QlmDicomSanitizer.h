#pragma once
// What the sanitized build (AddressSanitizer with its leak check, and
// UndefinedBehaviorSanitizer) needs from the DICOM reading's child processes,
// in one place; in other builds it asks nothing.
// - A sanitizer's report ends the process with ReportedStatus, so that the
//   parent tells it from a child that a damaged file crashed.
// - A child ends with _exit, which runs no leak check: CheckLeaks runs it.
//   A leak is memory the child allocated and still holds at its end, so a
//   child that holds no more than it did at its fork (it frees none of the
//   parent's memory, which it must not touch) has none: the whole check, a
//   tenth of a second over every block inherited from the parent, runs only
//   where the child holds more.
// - A child's memory limit (QlmDicomIsolation::LimitMemory) holds there
//   too: an allocation it refuses throws std::bad_alloc, as in the
//   optimised build, where the sanitizer's operator new would end the process.
class QlmDicomSanitizer {
public:
#ifdef __SANITIZE_ADDRESS__
  static constexpr bool Active = true;
#else
  static constexpr bool Active = false;
#endif

  // The exit status of a process whose sanitizers reported an error.
  static constexpr int ReportedStatus = 86;

  // In a child, right after its fork: notes what it holds then.
  static void NoteFork();
  // In a child, before its _exit: when its memory holds leaks, reports
  // them and ends the child with ReportedStatus.
  static void CheckLeaks();
};
