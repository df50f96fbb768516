#include "platform/QlmParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "QlmPinnedCores.h"
#include "platform/QlmUsableCores.h"

namespace {

// Restores the process-wide thread limit after each case.
class QlmParallelForTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    this->ProcessThreads = QlmParallelFor::GetMaxThreads();
    QlmParallelFor::SetMaxThreads(GetParam());
  }
  void TearDown() override { QlmParallelFor::SetMaxThreads(this->ProcessThreads); }

private:
  int ProcessThreads = 0;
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

// Begun in the background, the items run on the helpers while the caller
// waits for one of them (on one thread, none runs before Finish); Finish
// runs what is left and reports every item in order on the caller.
TEST_P(QlmParallelForTest, ItemsBegunInTheBackgroundAreFinishedAndReportedAsARunsAre) {
  constexpr int count = 200;
  std::mutex mutex;
  std::condition_variable changed;
  int finished = 0;
  std::vector<std::thread::id> ranOn(count);
  QlmParallelFor::Background items(count, [&](int i) {
    std::lock_guard<std::mutex> lock(mutex);
    ranOn[i] = std::this_thread::get_id();
    ++finished;
    changed.notify_all();
  });
  const std::thread::id caller = std::this_thread::get_id();
  {
    std::unique_lock<std::mutex> lock(mutex);
    if (GetParam() > 1) {
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return finished > 0; }))
          << "no item began before Finish";
    } else {
      EXPECT_EQ(finished, 0);
    }
  }
  std::vector<int> reported;
  items.Finish([&](int k) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    reported.push_back(k);
  });
  EXPECT_EQ(finished, count);
  ASSERT_EQ(reported.size(), static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) ASSERT_EQ(reported[k], k);
  if (GetParam() == 1) {
    EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), caller), count);
  }
  items.Finish([&](int) { ADD_FAILURE() << "reported twice"; });
}

// Left without Finish (an error of the caller in between, or its owner
// gone), no item starts any more, and those under way end before what they
// use goes; the first error of an item reaches Finish.
TEST_P(QlmParallelForTest, BackgroundItemsLeftStopAndTheirErrorReachesFinish) {
  std::atomic<int> started{0};
  std::atomic<int> finished{0};
  {
    QlmParallelFor::Background items(300, [&](int) {
      ++started;
      std::this_thread::yield();
      ++finished;
    });
  }
  EXPECT_EQ(finished.load(), started.load()) << "an item ran on after its items were left";
  if (GetParam() == 1) EXPECT_EQ(started.load(), 0) << "the items left were run";

  QlmParallelFor::Background failing(300, [](int i) {
    if (i == 7) throw std::runtime_error("item 7");
  });
  EXPECT_THROW(failing.Finish(), std::runtime_error);
}

// Cancelled, no item starts any more: the helpers' items under way end, and
// Finish reports just those. Each item waits for the cancel, so that at most
// one per helper is under way.
TEST_P(QlmParallelForTest, CancelledBackgroundItemsStopWhereTheyAre) {
  constexpr int count = 1000;
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  bool cancelled = false;
  QlmParallelFor::Background items(count, [&](int) {
    std::unique_lock<std::mutex> lock(mutex);
    ++started;
    changed.notify_all();
    changed.wait(lock, [&] { return cancelled; });
  });
  if (GetParam() > 1) {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started > 0; }));
  }
  items.Cancel();
  {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
    changed.notify_all();
  }
  int reported = 0;
  items.Finish([&](int k) { EXPECT_EQ(k, reported++); });
  EXPECT_LE(started, GetParam() - 1);
  EXPECT_EQ(reported, started);
}

INSTANTIATE_TEST_SUITE_P(Threads, QlmParallelForTest, ::testing::Values(1, 4));

// Pinned to all but one of its cores (to its only one on a one-core
// machine), a run uses as many threads as the process may use cores: each
// item waits until every thread of the run has taken one, so that a run
// with more threads would show them all.
TEST(QlmParallelFor, RunsOnNoMoreThreadsThanTheCoresTheProcessMayUse) {
  const int cores = std::max(1, QlmPinnedCores::Allowed() - 1);
  const QlmPinnedCores pinned(cores);
  ASSERT_TRUE(pinned.IsPinned());
  EXPECT_EQ(QlmUsableCores::Count(), cores);
  const size_t runThreads = static_cast<size_t>(QlmParallelFor::GetThreadCount());
  EXPECT_EQ(runThreads, static_cast<size_t>(cores));
  std::mutex mutex;
  std::condition_variable joined;
  std::set<std::thread::id> threads;
  QlmParallelFor::Run(64, [&](int) {
    std::unique_lock<std::mutex> lock(mutex);
    threads.insert(std::this_thread::get_id());
    joined.notify_all();
    joined.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() >= runThreads; });
  });
  EXPECT_LE(threads.size(), static_cast<size_t>(cores));
}

TEST(QlmParallelFor, NothingToDoCallsNothing) {
  QlmParallelFor::Run(
      0, [](int) { FAIL(); }, [](int) { FAIL(); });
  QlmParallelFor::Run(-3, [](int) { FAIL(); });
}

}  // namespace
