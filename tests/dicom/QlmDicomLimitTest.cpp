// The time limit of the DICOM reading's children: an item that runs past it
// is stopped, and the other items go on.
#include "QlmIsolationRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Status = QlmDicomIsolation::Status;

TEST(DicomIsolationLimit, an_item_past_the_time_limit_is_stopped_and_the_others_go_on) {
  const auto work = [](int item) -> std::string {
    if (item % 2) pause();  // waits for no signal that comes: past the time limit
    return "item " + std::to_string(item);
  };
  const auto outcomes = QlmIsolationRun::RunAll(4, work, std::chrono::milliseconds(300));
  ASSERT_EQ(outcomes.size(), 4u);
  for (int item = 0; item < 4; ++item) {
    const QlmIsolationRun::Outcome expected =
        item % 2 ? QlmIsolationRun::Outcome{Status::TimedOut, ""} : QlmIsolationRun::Outcome{Status::Done, "item " + std::to_string(item)};
    EXPECT_EQ(outcomes.at(item), expected) << "item " << item;
  }
}

}  // namespace
