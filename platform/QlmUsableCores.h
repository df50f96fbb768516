#pragma once
// The cores this process may run on: its affinity mask (taskset, a
// container's cpuset), not the machine's count that
// std::thread::hardware_concurrency() gives. Threads and child processes are
// sized by it.
class QlmUsableCores {
public:
  // At least 1. Read anew at each call, so a mask changed while the process
  // runs is followed.
  static int Count();
};
