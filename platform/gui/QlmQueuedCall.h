#pragma once
// A call that a worker hands to another thread's event loop (its progress or
// its end handed to the interface thread): Post runs `call` later on the
// thread of `context`, and not at all when `context` has gone first.
//
// Qt's event queue runs the call after all that the poster did before
// queuing it, through locks that ThreadSanitizer does not see. Built with it,
// the call is released where Qt keeps it once queued and acquired there where
// it runs or is destroyed (on the receiver's thread or, when the poster drops
// the last reference, on the poster's): that order is seen, and no other.
// Qt's own event that carries the call is named in tests/support/tsan.supp.
#include <QMetaObject>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define QLM_QUEUED_CALL_ORDER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QLM_QUEUED_CALL_ORDER 1
#endif
#endif
#if defined(QLM_QUEUED_CALL_ORDER)
#include <sanitizer/tsan_interface.h>
#endif

class QlmQueuedCall {
public:
  template <typename Call>
  static void Post(QObject* context, Call call) {
    QMetaObject::invokeMethod(context, Handed<Call>(std::move(call)), Qt::QueuedConnection);
  }

private:
  template <typename Call>
  class Handed {
  public:
    explicit Handed(Call call) : Held(std::move(call)) {}
    // Qt moves the call into the object it queues; the last move is where it stays.
    Handed(Handed&& other) noexcept : Held(std::move(other.Held)) { Release(this); }
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;
    Handed& operator=(Handed&&) = delete;
    ~Handed() { Acquire(this); }

    void operator()() {
      Acquire(this);
      this->Held();
      Release(this);
    }

  private:
    Call Held;
  };

  static void Release([[maybe_unused]] void* at) {
#if defined(QLM_QUEUED_CALL_ORDER)
    __tsan_release(at);
#endif
  }
  static void Acquire([[maybe_unused]] void* at) {
#if defined(QLM_QUEUED_CALL_ORDER)
    __tsan_acquire(at);
#endif
  }
};
