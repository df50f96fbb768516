#pragma once
// What the sanitized build (AddressSanitizer with its leak check, and
// UndefinedBehaviorSanitizer) needs from the DICOM reading's child processes,
// in one place; in other builds it asks nothing.
// - A sanitizer's report ends a child with ReportedStatus, whatever the
//   environment's options say, so that the parent tells it from a child that
//   a damaged file crashed. The sanitizer handles a child's faults (SIGSEGV,
//   SIGBUS, SIGFPE) itself: in our code or in the DICOM library's, a fault is
//   a report to read, never a damaged file.
// - A child ends with _exit, which runs no leak check: CheckLeaks runs it
//   after each item. A leak is memory the child allocated and still holds,
//   so a child that holds no more than it did at its fork (it frees none of
//   the parent's memory, which it must not touch), or at its last check,
//   has none: the whole check, a tenth of a second over every block
//   inherited from the parent, runs only where the child holds more.
//   Where it finds the DICOM library's leaks that the suppressions name, it
//   reads the debug information of the program's libraries to name their
//   frames: the parent reads it once (PrepareChildren), and each child
//   inherits it instead of reading it again.
// - A child's memory limit (QlmDicomIsolation::LimitMemory) holds there
//   too, and in a ThreadSanitizer build: an allocation it refuses throws
//   std::bad_alloc, as in the optimised build, where the sanitizer's
//   operator new would end the process.
//   AddressSanitizer keeps memory of its own beside the blocks the program
//   holds: a redzone about each block, and the blocks freed, held in a
//   quarantine of QuarantineMegabytes before they are used again. A limit
//   on the child's data alone would count those too, and the sanitizer ends
//   the process where its own memory is refused: so the limit is on the
//   blocks the program holds (operator new refuses past it), and the
//   child's data may grow by the sanitizer's memory beyond it.
class QlmDicomSanitizer {
public:
#ifdef __SANITIZE_ADDRESS__
  static constexpr bool Active = true;
#else
  static constexpr bool Active = false;
#endif

  // The exit status of a process whose sanitizers reported an error.
  static constexpr int ReportedStatus = 86;
  // The sanitizer's quarantine of blocks freed.
  static constexpr int QuarantineMegabytes = 64;

  // In the parent, before it forks children: readies what their checks share.
  static void PrepareChildren();
  // In a child, right after its fork: a report ends it with ReportedStatus
  // from here on; notes what it holds.
  static void StartChild();
  // In a child, before an item: lets the program hold `bytes` more in
  // blocks than it holds now; what the child's data may grow by for them,
  // the sanitizer's own memory included (`bytes` in other builds).
  static double AllowMore(double bytes);
  // In a child, after an item: when its memory holds leaks, reports them
  // and ends the child with ReportedStatus. Lifts the item's limit: the
  // check takes memory beyond it, and so may the next item's start.
  static void CheckLeaks();
  // Whether a child's wait status (waitpid's) says that its sanitizers
  // reported an error: it exited with ReportedStatus, or, in the sanitized
  // build, a fault ended it (where the environment turned the sanitizer's
  // handling of it off).
  static bool Reported(int waitStatus);
};
