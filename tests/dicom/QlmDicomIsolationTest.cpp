// Work in child processes: what each item's child does comes back as its
// result, its exception or its death, and the other items go on; a
// sanitizer's report in a child is the program's fault, said as such.
#include "QlmIsolationRun.h"
#include "QlmPinnedCores.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomSanitizer.h"
#include "platform/QlmVoxelBuffer.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using Status = QlmDicomIsolation::Status;

TEST(DicomIsolation, each_item_comes_back_as_its_childs_result_exception_or_death) {
  const auto work = [](int item) -> std::string {
    switch (item % 4) {
      case 1: throw std::runtime_error("falhou " + std::to_string(item));
      case 2: std::abort();
      case 3: return std::string(1 << 20, static_cast<char>('a' + item));  // more than a pipe holds
      default: return "item " + std::to_string(item);
    }
  };
  const std::map<int, QlmIsolationRun::Outcome> outcomes = QlmIsolationRun::RunAll(8, work);
  ASSERT_EQ(outcomes.size(), 8u);
  for (int item = 0; item < 8; ++item) {
    const QlmIsolationRun::Outcome expected[] = {{Status::Done, "item " + std::to_string(item)},
                                                 {Status::Failed, "falhou " + std::to_string(item)},
                                                 {Status::Crashed, ""},
                                                 {Status::Done, std::string(1 << 20, static_cast<char>('a' + item))}};
    EXPECT_EQ(outcomes.at(item), expected[item % 4]) << "item " << item;
  }
}

// The parent writes results into such a buffer while the children run: a
// child that shared its pages would make the system copy each page written.
// Memory mapped after the buffer went is the children's again.
TEST(DicomIsolation, a_voxel_buffer_is_zero_and_out_of_the_childrens_reach_until_it_goes) {
  volatile uint16_t* middle = nullptr;
  {
    QlmVoxelBuffer results(size_t{3} << 20);
    ASSERT_EQ(results.size(), size_t{3} << 20);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), static_cast<std::ptrdiff_t>(results.size()));
    middle = &results[results.size() / 2];
    *middle = 7;
    const auto outcomes = QlmIsolationRun::RunAll(1, [middle](int) { return std::to_string(*middle); });
    EXPECT_EQ(outcomes.at(0), (QlmIsolationRun::Outcome{Status::Crashed, ""}));
  }
  std::vector<uint16_t> later(size_t{3} << 20, 9);
  const auto outcomes = QlmIsolationRun::RunAll(1, [&later](int) { return std::to_string(later[later.size() / 2]); });
  EXPECT_EQ(outcomes.at(0), (QlmIsolationRun::Outcome{Status::Done, "9"}));
}

// The forks of this process, counted in the parent.
std::atomic<int> forks{0};
void CountFork() { ++forks; }

// As many children as the process may use cores: pinned to one, one child
// takes every item.
TEST(DicomIsolation, forks_no_more_children_than_the_cores_the_process_may_use) {
  static const bool counting = pthread_atfork(nullptr, CountFork, nullptr) == 0;
  ASSERT_TRUE(counting);
  const QlmPinnedCores pinned(1);
  ASSERT_TRUE(pinned.IsPinned());
  forks = 0;
  const auto outcomes = QlmIsolationRun::RunAll(4, [](int item) { return std::to_string(item); });
  EXPECT_EQ(outcomes.size(), 4u);
  EXPECT_EQ(forks.load(), 1);
}

// Only the sanitized build's sanitizers report (QlmDicomSanitizer): the
// others' children cannot tell an overflow or a leak, only the status.
TEST(DicomIsolation, a_sanitizers_report_in_a_child_ends_the_run_as_the_programs_fault) {
  struct Case {
    const char* Name;
    QlmDicomIsolation::Work Work;
  };
  std::vector<Case> cases = {{"the report's status", [](int) -> std::string { _exit(QlmDicomSanitizer::ReportedStatus); }}};
  if (QlmDicomSanitizer::Active) {
    cases.push_back({"an overflow", [](int item) {
                       std::vector<char> bytes(16);
                       volatile size_t past = bytes.size() + static_cast<size_t>(item);
                       return std::string(1, bytes.data()[past]);
                     }});
    cases.push_back({"a leak", [](int) {
                       char* volatile lost = new char[100];
                       lost[0] = 1;
                       lost = nullptr;
                       return std::string("leaked");
                     }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(QlmIsolationRun::RunAll(1, c.Work), QlmDicomIsolation::SanitizerReport);
  }
}

}  // namespace
