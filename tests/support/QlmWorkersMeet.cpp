/*
 * A file-wide pointer names the live meeting so that the static Arrive, installed as
 * QlmWorkerProbe's hook, can find it. Each new thread records its id under the mutex and waits
 * until Wanted ids are seen or the guard lapses.
 */
#include "QlmWorkersMeet.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/QlmWorkerProbe.h"

namespace {

std::atomic<QlmWorkersMeet*> meeting{nullptr};
// Far beyond a thread's start, on a loaded machine too.
constexpr std::chrono::seconds guard{10};

}  // namespace

QlmWorkersMeet::QlmWorkersMeet(int threads) : Wanted(static_cast<size_t>(threads)) {
  meeting = this;
  QlmWorkerProbe::Set(&QlmWorkersMeet::Arrive);
}

QlmWorkersMeet::~QlmWorkersMeet() {
  QlmWorkerProbe::Set(nullptr);
  meeting = nullptr;
}

int QlmWorkersMeet::Threads() const {
  std::lock_guard lock(this->Mutex);
  return static_cast<int>(this->Seen.size());
}

void QlmWorkersMeet::Arrive() {
  QlmWorkersMeet& self = *meeting.load();
  std::unique_lock lock(self.Mutex);
  const std::thread::id thread = std::this_thread::get_id();
  // A thread arriving again returns at once, so a reused pool thread counts only once.
  if (std::find(self.Seen.begin(), self.Seen.end(), thread) != self.Seen.end()) return;
  self.Seen.push_back(thread);
  if (self.Seen.size() == self.Wanted) self.Changed.notify_all();
  self.Changed.wait_for(lock, guard, [&] { return self.Seen.size() >= self.Wanted; });
}
