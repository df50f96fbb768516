#pragma once
// The test files of Debian's python3-pydicom, written by others: a real CT
// slice, one MR slice in each transfer syntax, reports, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace QlmPydicomFiles {

inline std::string Path(const std::string& name) {
  return "/usr/lib/python3/dist-packages/pydicom/data/test_files/" + name;
}

}  // namespace QlmPydicomFiles

// scripts/setup.sh installs python3-pydicom: without it the set-up is broken, which fails.
#define QLM_REQUIRE_PYDICOM()                                                       \
  do {                                                                              \
    if (!std::filesystem::exists(QlmPydicomFiles::Path("CT_small.dcm")))            \
      GTEST_FAIL() << "python3-pydicom missing: scripts/setup.sh installs it";      \
  } while (0)
