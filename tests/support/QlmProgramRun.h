#pragma once
// A program run to its end, as a user runs it from a script: standard input
// empty, standard output and error captured (neither is a terminal).
#include <string>
#include <vector>

class QlmProgramRun {
public:
  // Runs arguments[0] (looked up in PATH when it has no '/') with the rest
  // as its arguments and waits for its end.
  explicit QlmProgramRun(const std::vector<std::string>& arguments);

  // The exit status; -1 when the program did not start or a signal ended it.
  int Status = -1;
  std::string Output;
  std::string Errors;
  // From its start to its end, wall clock.
  double Seconds = 0;
  // Its peak resident memory.
  double PeakBytes = 0;
};
