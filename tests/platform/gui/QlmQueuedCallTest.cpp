// Calls that a worker queues to another thread: each runs on the receiver's
// thread, in the order queued, with what it captured.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/QlmQueuedCall.h"

namespace {

struct Ran {
  int Index = 0;
  std::string Text;
  QThread* Thread = nullptr;
};

}  // namespace

// The receiver's thread takes the calls straight from its queue once the
// worker has queued them all, with no wake-up read between (ThreadSanitizer
// would take that read for an order): under ThreadSanitizer, only
// QlmQueuedCall then shows the order that Qt's queue gives.
TEST(QlmQueuedCall, CallsAWorkerQueuedRunOnTheReceiversThreadInOrderWithWhatTheyCaptured) {
  int argc = 1;
  char name[] = "QueuedCallTests";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  QObject receiver;
  constexpr int count = 5;
  std::vector<Ran> ran;
  // Relaxed: the worker tells that all are queued without an order that ThreadSanitizer sees.
  std::atomic<bool> queued{false};
  std::thread worker([&] {
    for (int i = 0; i < count; ++i) {
      QlmQueuedCall::Post(&receiver, [&ran, i, text = std::to_string(i)] {
        ran.push_back({i, text, QThread::currentThread()});
      });
    }
    queued.store(true, std::memory_order_relaxed);
  });
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!queued.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < guard) {
    std::this_thread::yield();
  }
  QCoreApplication::sendPostedEvents(&receiver);
  worker.join();

  ASSERT_EQ(ran.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(ran[i].Index, i);
    EXPECT_EQ(ran[i].Text, std::to_string(i));
    EXPECT_EQ(ran[i].Thread, receiver.thread()) << "call " << i;
  }
}
