/*
 * Parses /proc/<pid>/stat lines into ProcessEntry values. All keeps each /proc entry whose stat
 * file yields a first line with a parenthesised name, so entries without one drop out.
 */
#include "ProcessTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::optional<ProcessEntry> Read(const fs::path& folder) {
  std::ifstream stat(folder / "stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The name may hold spaces or parentheses, so it runs from the first '(' to the last ')'.
  const size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  ProcessEntry process;
  process.Pid = std::atoi(line.c_str());
  process.Name = line.substr(open + 1, close - open - 1);
  // The fields after the name start two characters past ')', after its space.
  std::istringstream rest(line.substr(close + 2));
  rest >> process.State >> process.Parent >> process.Group;
  // From the session (the sixth field) to the nice value (the nineteenth), then the thread count.
  std::string skipped;
  for (int field = 6; field <= 19; ++field) rest >> skipped;
  rest >> process.Threads;
  return process;
}

}  // namespace

std::vector<ProcessEntry> ProcessEntry::All() {
  std::vector<ProcessEntry> found;
  std::error_code error;
  // With the error code, an unreadable /proc gives an empty list instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error))
    if (const std::optional<ProcessEntry> process = Read(entry.path())) found.push_back(*process);
  return found;
}
