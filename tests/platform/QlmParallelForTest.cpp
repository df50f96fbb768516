#include "platform/QlmParallelFor.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/QlmUsableCores.h"

namespace {

// Restores the process-wide thread limit after each case.
class QlmParallelForTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override { QlmParallelFor::SetMaxThreads(GetParam()); }
  void TearDown() override { QlmParallelFor::SetMaxThreads(0); }
};

TEST_P(QlmParallelForTest, RunsEveryItemOnceAndReportsInOrderOnTheCallingThread) {
  constexpr int count = 500;
  std::vector<std::atomic<int>> runs(count);
  std::vector<int> reported;
  std::atomic<int> finished{0};
  bool reportedOnCaller = true;
  bool reportedAfterFinishing = true;
  const std::thread::id caller = std::this_thread::get_id();
  QlmParallelFor::Run(
      count,
      [&](int i) {
        ++runs[i];
        ++finished;
      },
      [&](int k) {
        reportedOnCaller &= std::this_thread::get_id() == caller;
        reportedAfterFinishing &= finished.load() >= k + 1;
        reported.push_back(k);
      });
  for (int i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << "item " << i;
  ASSERT_EQ(reported.size(), static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) ASSERT_EQ(reported[k], k);
  EXPECT_TRUE(reportedOnCaller);
  EXPECT_TRUE(reportedAfterFinishing);
}

// The thread of item 3 may be held up between its throw and the error's
// record while the others run on: the items are so many that no scheduler
// holds it that long, and the run stops within microseconds when it works.
TEST_P(QlmParallelForTest, RethrowsTheFirstErrorAndStartsNoMoreItems) {
  constexpr int count = 100'000'000;
  std::atomic<int> started{0};
  EXPECT_THROW(QlmParallelFor::Run(count,
                                   [&](int i) {
                                     ++started;
                                     if (i == 3) throw std::runtime_error("item 3");
                                   }),
               std::runtime_error);
  EXPECT_LT(started.load(), count);
}

TEST_P(QlmParallelForTest, AnErrorOfTheReportEndsTheRun) {
  EXPECT_THROW(QlmParallelFor::Run(
                   1000, [](int) {},
                   [](int k) {
                     if (k == 10) throw std::runtime_error("report 10");
                   }),
               std::runtime_error);
}

// The helper threads outlive the runs and serve every run that wants them:
// runs from several threads at once, and runs started inside an item.
TEST_P(QlmParallelForTest, ConcurrentAndNestedRunsEachRunEveryItem) {
  std::atomic<int> inner{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 3; ++c) {
    callers.emplace_back([&] {
      for (int round = 0; round < 20; ++round)
        QlmParallelFor::Run(8, [&](int) { QlmParallelFor::Run(5, [&](int) { ++inner; }); });
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(inner.load(), 3 * 20 * 8 * 5);
}

INSTANTIATE_TEST_SUITE_P(Threads, QlmParallelForTest, ::testing::Values(1, 4));

// Pins the calling thread, and the threads it starts, to all but one of the
// cores it may use, as taskset does, and gives the mask back when it goes.
class PinnedToFewerCores {
public:
  PinnedToFewerCores() {
    sched_getaffinity(0, sizeof(this->Saved), &this->Saved);
    this->Cores = CPU_COUNT(&this->Saved) - 1;
    if (this->Cores < 1) return;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < this->Cores; ++cpu) {
      if (CPU_ISSET(cpu, &this->Saved)) {
        CPU_SET(cpu, &pinned);
        ++taken;
      }
    }
    this->Pinned = sched_setaffinity(0, sizeof(pinned), &pinned) == 0;
  }
  ~PinnedToFewerCores() { sched_setaffinity(0, sizeof(this->Saved), &this->Saved); }
  bool IsPinned() const { return this->Pinned; }
  int GetCores() const { return this->Cores; }

private:
  cpu_set_t Saved;
  int Cores = 0;
  bool Pinned = false;
};

TEST(QlmParallelFor, RunsOnNoMoreThreadsThanTheCoresTheProcessMayUse) {
  const PinnedToFewerCores pinned;
  const int cores = pinned.GetCores();
  if (cores < 1) GTEST_SKIP() << "the process may use one core only";
  ASSERT_TRUE(pinned.IsPinned());
  EXPECT_EQ(QlmUsableCores::Count(), cores);
  EXPECT_EQ(QlmParallelFor::GetThreadCount(), cores);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  QlmParallelFor::Run(64, [&](int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // long enough for every helper to take items
    std::lock_guard<std::mutex> lock(mutex);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_LE(threads.size(), static_cast<size_t>(cores));
}

TEST(QlmParallelFor, NothingToDoCallsNothing) {
  QlmParallelFor::Run(
      0, [](int) { FAIL(); }, [](int) { FAIL(); });
  QlmParallelFor::Run(-3, [](int) { FAIL(); });
}

}  // namespace
