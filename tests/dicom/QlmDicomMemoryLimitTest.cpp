// The memory limit of the DICOM reading's children, in each build: the
// sanitized one's allocator and operator new are not the shipped program's.
#include "QlmIsolationRun.h"

#include <gtest/gtest.h>

namespace {

using Status = QlmDicomIsolation::Status;

// A damaged length asks for more than the limit: refused.
TEST(DicomIsolation, a_child_allocates_no_more_than_its_limit) {
  const auto work = [](int) {
    QlmDicomIsolation::LimitMemory(64 << 20);
    const size_t huge = size_t{2} << 30;
    // Through a volatile pointer, so that the optimiser cannot drop the allocation.
    char* volatile bytes = new char[huge];
    bytes[huge - 1] = 1;
    delete[] bytes;
    return std::string("allocated");
  };
  const auto outcomes = QlmIsolationRun::RunAll(1, work);
  EXPECT_EQ(outcomes.at(0), (QlmIsolationRun::Outcome{Status::Failed, "std::bad_alloc"}));
}

}  // namespace
