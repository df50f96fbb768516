// Work in child processes: what each item's child does comes back as its
// result, its exception, its death or its running past the time limit,
// and the other items go on.
#include "dicom/QlmDicomIsolation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using Status = QlmDicomIsolation::Status;

struct Outcome {
  Status What;
  std::string Bytes;
  bool operator==(const Outcome& other) const { return What == other.What && Bytes == other.Bytes; }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << static_cast<int>(outcome.What) << " '" << outcome.Bytes << "'";
}

std::map<int, Outcome> RunAll(int count, const QlmDicomIsolation::Work& work, std::chrono::milliseconds limit) {
  std::map<int, Outcome> outcomes;
  QlmDicomIsolation::Run(
      count, work,
      [&outcomes](int item, Status status, std::string& bytes) {
        EXPECT_TRUE(outcomes.emplace(item, Outcome{status, bytes}).second) << "item " << item << " twice";
      },
      nullptr, limit);
  return outcomes;
}

TEST(DicomIsolation, each_item_comes_back_as_its_childs_result_exception_death_or_time_out) {
  const auto work = [](int item) -> std::string {
    switch (item % 5) {
      case 1: throw std::runtime_error("falhou " + std::to_string(item));
      case 2: std::abort();
      case 3:
        pause();  // waits for no signal that comes: past the time limit
        return std::string();
      case 4: return std::string(1 << 20, static_cast<char>('a' + item));  // more than a pipe holds
      default: return "item " + std::to_string(item);
    }
  };
  const std::map<int, Outcome> outcomes = RunAll(10, work, std::chrono::milliseconds(300));
  ASSERT_EQ(outcomes.size(), 10u);
  for (int item = 0; item < 10; ++item) {
    const Outcome expected[] = {{Status::Done, "item " + std::to_string(item)},
                                {Status::Failed, "falhou " + std::to_string(item)},
                                {Status::Crashed, ""},
                                {Status::TimedOut, ""},
                                {Status::Done, std::string(1 << 20, static_cast<char>('a' + item))}};
    EXPECT_EQ(outcomes.at(item), expected[item % 5]) << "item " << item;
  }
}

// The parent writes results into such a buffer while the children run: a
// child that shared its pages would make the system copy each page written.
// Once the read is over the pages are the process's again: memory a later
// child needs (the buffer's, or what the allocator puts there next) is there.
TEST(DicomIsolation, a_buffer_for_results_is_zeroed_and_out_of_the_childrens_reach_while_it_is_in_use) {
  std::vector<uint16_t> results;
  volatile uint16_t* middle = nullptr;
  {
    const QlmDicomIsolation::HiddenPages hidden = QlmDicomIsolation::SizeForResults(results, 3 << 20);
    ASSERT_EQ(results.size(), size_t{3} << 20);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), static_cast<std::ptrdiff_t>(results.size()));
    middle = &results[results.size() / 2];
    *middle = 7;
    const std::map<int, Outcome> outcomes =
        RunAll(1, [middle](int) { return std::to_string(*middle); }, QlmDicomIsolation::TimeLimit);
    EXPECT_EQ(outcomes.at(0), (Outcome{Status::Crashed, ""}));
  }
  const std::map<int, Outcome> outcomes =
      RunAll(1, [middle](int) { return std::to_string(*middle); }, QlmDicomIsolation::TimeLimit);
  EXPECT_EQ(outcomes.at(0), (Outcome{Status::Done, "7"}));
}

// Only where the build sets a limit: a sanitized one's shadow memory could
// not take it, and its allocator refuses huge lengths instead.
#ifndef QLM_SANITIZE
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
  const std::map<int, Outcome> outcomes = RunAll(1, work, QlmDicomIsolation::TimeLimit);
  EXPECT_EQ(outcomes.at(0), (Outcome{Status::Failed, "std::bad_alloc"}));
}
#endif

}  // namespace
