/*
 * Spawns the program with stdin on /dev/null and stdout and stderr in two memory files. It waits
 * with wait4 for the status, wall time and peak resident set, then reads both files back from
 * their start.
 */
#include "QlmProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

// All a memory file holds, read from its start.
std::string ReadAll(int fd) {
  // The child's writes moved the shared file offset to the end, hence the seek back.
  std::string text;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t read; (read = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(read));
  return text;
}

}  // namespace

QlmProgramRun::QlmProgramRun(const std::vector<std::string>& arguments) {
  const int output = ::memfd_create("output", 0);
  const int errors = ::memfd_create("errors", 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, output, 1);
  ::posix_spawn_file_actions_adddup2(&actions, errors, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  // A memory file that could not be made, or an empty argument list, skips the spawn, leaving
  // Status at -1 and the measures at 0.
  const int spawned = output >= 0 && errors >= 0 && !arguments.empty()
                          ? ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ)
                          : -1;
  ::posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (spawned == 0 && ::wait4(child, &status, 0, &usage) == child) {
    this->Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // ru_maxrss is in kilobytes on Linux, so 2048 gives 2097152 bytes.
    this->PeakBytes = usage.ru_maxrss * 1024.0;
    if (WIFEXITED(status)) this->Status = WEXITSTATUS(status);
  }
  if (output >= 0) {
    this->Output = ReadAll(output);
    ::close(output);
  }
  if (errors >= 0) {
    this->Errors = ReadAll(errors);
    ::close(errors);
  }
}
