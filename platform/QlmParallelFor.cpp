#include "platform/QlmParallelFor.h"

#include "platform/QlmUsableCores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// What the helper threads share with the calling thread during one run.
struct QlmParallelFor::Background::Shared {
  Shared(int count, std::function<void(int)> work) : Count(count), Work(std::move(work)) {}

  // Takes the next item and runs it; false when none is left (or one failed).
  bool RunNextItem() {
    const int i = this->Next++;
    if (i >= this->Count) return false;
    try {
      this->Work(i);
    } catch (...) {
      std::lock_guard<std::mutex> lock(this->Mutex);
      if (!this->Error) this->Error = std::current_exception();
      this->Next = this->Count;
      return false;
    }
    std::lock_guard<std::mutex> lock(this->Mutex);
    ++this->Finished;
    this->Changed.notify_one();
    return true;
  }

  void HelperLoop() {
    while (this->RunNextItem()) {
    }
    std::lock_guard<std::mutex> lock(this->Mutex);
    --this->HelpersLeft;
    this->Changed.notify_one();
  }

  const int Count;
  const std::function<void(int)> Work;
  std::atomic<int> Next{0};
  std::mutex Mutex;
  std::condition_variable Changed;
  int Finished = 0;
  int HelpersLeft = 0;
  std::exception_ptr Error;
};

namespace {

using RunState = QlmParallelFor::Background::Shared;

// -1 until the first use reads the environment's limit.
std::atomic<int> maxThreads{-1};

// QLM_TEST_THREADS: a test run gives each process it starts, and each
// process those start, one thread of work and one DICOM child; 0 without it.
// A test's setting never takes a program past the cores it may use.
int LimitOfTheEnvironment() {
  const char* limit = std::getenv("QLM_TEST_THREADS");
  return limit ? std::clamp(std::atoi(limit), 0, QlmUsableCores::Count()) : 0;
}

// Reports the items finished so far, in order, on the calling thread.
class Reporter {
public:
  Reporter(RunState& state, const std::function<void(int)>& done) : State(state), Done(done) {}

  // With the state's mutex held by `lock`; unlocks it while reporting.
  void ReportFinished(std::unique_lock<std::mutex>& lock) {
    const int finished = this->State.Finished;
    const bool failed = this->State.Error || this->Error;
    lock.unlock();
    if (failed || !this->Done) {
      this->Reported = finished;
    } else {
      try {
        for (; this->Reported < finished; ++this->Reported) this->Done(this->Reported);
      } catch (...) {
        this->Error = std::current_exception();
        this->State.Next = this->State.Count;
      }
    }
    lock.lock();
  }

  int GetReported() const { return this->Reported; }
  std::exception_ptr GetError() const { return this->Error; }

private:
  RunState& State;
  const std::function<void(int)>& Done;
  int Reported = 0;
  std::exception_ptr Error;
};

// Helper threads that outlive the runs: starting and ending threads costs
// about a millisecond for eight on some virtual machines, as much as a whole
// run of short items. They are started when a run first wants them and wait
// between runs; a run takes those that are idle and does the rest itself.
class HelperPool {
public:
  // Never destroyed: the helpers may still be waiting when the process ends.
  static HelperPool& Instance() {
    static HelperPool* pool = new HelperPool;
    return *pool;
  }

  // Offers `state` to `wanted` helpers, starting threads until that many exist;
  // those the system refuses to start leave their share to the others.
  void Offer(RunState& state, int wanted) {
    std::lock_guard<std::mutex> lock(this->Mutex);
    for (; this->Threads < wanted; ++this->Threads) {
      try {
        std::thread(&HelperPool::HelperLoop, this).detach();
      } catch (const std::system_error&) {
        break;
      }
    }
    this->Open.push_back({&state, wanted});
    for (int i = 0; i < wanted; ++i) this->Offered.notify_one();
  }

  // No helper joins `state` after this.
  void Withdraw(RunState& state) {
    std::lock_guard<std::mutex> lock(this->Mutex);
    std::erase_if(this->Open, [&](const OpenRun& run) { return run.State == &state; });
  }

private:
  struct OpenRun {
    RunState* State;
    int Wanted;
  };

  void HelperLoop() {
    std::unique_lock<std::mutex> lock(this->Mutex);
    while (true) {
      this->Offered.wait(lock, [&] { return !this->Open.empty(); });
      RunState* state = this->Open.back().State;
      if (--this->Open.back().Wanted == 0) this->Open.pop_back();
      {
        std::lock_guard<std::mutex> joining(state->Mutex);
        ++state->HelpersLeft;
      }
      lock.unlock();
      state->HelperLoop();
      lock.lock();
    }
  }

  std::mutex Mutex;
  std::condition_variable Offered;
  // Runs that still want helpers, the latest last.
  std::vector<OpenRun> Open;
  int Threads = 0;
};

}  // namespace

void QlmParallelFor::SetMaxThreads(int count) { maxThreads = std::max(count, 0); }

int QlmParallelFor::GetMaxThreads() {
  int max = maxThreads.load();
  if (max < 0) {
    maxThreads.compare_exchange_strong(max, LimitOfTheEnvironment());
    max = maxThreads.load();
  }
  return max;
}

int QlmParallelFor::GetThreadCount() {
  const int max = GetMaxThreads();
  return max > 0 ? max : QlmUsableCores::Count();
}

void QlmParallelFor::Run(int count, const std::function<void(int)>& work, const std::function<void(int)>& done) {
  Background run(count, work);
  run.Finish(done);
}

QlmParallelFor::Background::Background(int count, std::function<void(int)> work)
    : State(std::make_unique<Shared>(count, std::move(work))) {
  this->Helpers = std::min(GetThreadCount(), count) - 1;
  if (this->Helpers > 0) HelperPool::Instance().Offer(*this->State, this->Helpers);
}

QlmParallelFor::Background::~Background() {
  try {
    this->Cancel();
    this->Finish();
  } catch (...) {
  }
}

void QlmParallelFor::Background::Cancel() { this->State->Next = this->State->Count; }

void QlmParallelFor::Background::Finish(const std::function<void(int)>& done) {
  if (this->Finished) return;
  this->Finished = true;
  Shared& state = *this->State;

  // The calling thread takes items too and reports between them; then it waits
  // for the helpers' last items. The observers run here, never on a helper.
  Reporter reporter(state, done);
  std::unique_lock<std::mutex> lock(state.Mutex);
  while (true) {
    lock.unlock();
    const bool ranOne = state.RunNextItem();
    lock.lock();
    reporter.ReportFinished(lock);
    if (!ranOne) break;
  }
  lock.unlock();
  if (this->Helpers > 0) HelperPool::Instance().Withdraw(state);
  lock.lock();
  while (state.HelpersLeft > 0 || reporter.GetReported() < state.Finished) {
    state.Changed.wait(lock, [&] { return state.Finished > reporter.GetReported() || state.HelpersLeft == 0; });
    reporter.ReportFinished(lock);
  }
  lock.unlock();
  if (state.Error) std::rethrow_exception(state.Error);
  if (reporter.GetError()) std::rethrow_exception(reporter.GetError());
}
