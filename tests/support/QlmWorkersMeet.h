#pragma once
// Makes the workers of the parallel paths meet inside their work while it
// lives: each of the first `threads` distinct threads that begins a share of
// work (QlmWorkerProbe) waits there until all of them have begun. A case so
// shows that that many threads worked, whatever the machine's load, and
// ThreadSanitizer sees their work at once, not one after the other. A thread
// waits at most a guard's time, so that a path run on too few threads fails
// its case instead of hanging it.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class QlmWorkersMeet {
public:
  explicit QlmWorkersMeet(int threads = 2);
  ~QlmWorkersMeet();
  QlmWorkersMeet(const QlmWorkersMeet&) = delete;
  QlmWorkersMeet& operator=(const QlmWorkersMeet&) = delete;

  // The distinct threads that began work, at least `threads` once they met;
  // more where the runs of a pool took other helpers.
  int Threads() const;

private:
  static void Arrive();

  const size_t Wanted;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<std::thread::id> Seen;
};
