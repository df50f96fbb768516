#pragma once
// The system's processes as /proc/<pid>/stat says, for tests that check
// which processes a program starts and that they end.
#include <string>
#include <vector>

struct ProcessEntry {
  int Pid = 0;
  std::string Name;  // the program's name, its first 15 characters
  char State = '?';  // 'Z' for one that ended and was not yet waited for
  int Parent = 0;
  int Group = 0;
  int Threads = 0;

  // Every process there is now.
  static std::vector<ProcessEntry> All();
};
