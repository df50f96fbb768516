#include "dicom/QlmDicomIsolation.h"

#include "dicom/QlmDicomChildAbort.h"
#include "dicom/QlmDicomSanitizer.h"
#include "platform/QlmDescriptor.h"
#include "platform/QlmParallelFor.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <fstream>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Messages of a child on its pipe: an item started, or its result.
enum Kind : int32_t { Started = -1 };
struct MessageHead {
  int32_t Item;
  int32_t Kind;  // Started, or a Status
  uint64_t Length;
};

// A child whose parent reads no more has nothing left to do.
void WriteAll(int fd, const void* data, size_t length) {
  if (!QlmDescriptor::WriteAll(fd, data, length)) _exit(2);
}

void Send(int fd, int item, int32_t kind, const std::string& bytes) {
  const MessageHead head{item, kind, bytes.size()};
  WriteAll(fd, &head, sizeof head);
  WriteAll(fd, bytes.data(), bytes.size());
}

// The what() of the exception being handled; empty for one that is no std::exception.
std::string WhatThrown() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return {};
  }
}

// Whether a signal from outside ended a child: one that no fault of its own
// raises (a SIGKILL that Run did not send, which waits for its own; a
// SIGTERM; ...). A SIGABRT is the DICOM library's or the program's
// (QlmDicomChildAbort).
bool StoppedFromOutside(int waitStatus) {
  if (!WIFSIGNALED(waitStatus)) return false;
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
    if (WTERMSIG(waitStatus) == fault) return false;
  return true;
}

// The counter of items taken, shared by the children.
class SharedCounter {
public:
  SharedCounter() {
    this->Page = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (this->Page == MAP_FAILED) throw std::runtime_error("QlmDicomIsolation: no shared page");
    this->Value = new (this->Page) std::atomic<int>(0);
  }
  ~SharedCounter() { munmap(this->Page, sizeof(std::atomic<int>)); }
  SharedCounter(const SharedCounter&) = delete;
  SharedCounter& operator=(const SharedCounter&) = delete;

  int Take() { return this->Value->fetch_add(1); }
  int Taken() const { return this->Value->load(); }
  // No item is taken from here on.
  void TakeAll(int count) { this->Value->store(count); }

private:
  void* Page = nullptr;
  std::atomic<int>* Value = nullptr;
};

struct Child {
  pid_t Pid = -1;
  int Fd = -1;
  int Item = -1;  // the item it works on, -1 between items
  // When it started its item, or last said anything between items.
  Clock::time_point Since = Clock::now();
  MessageHead Head{};
  size_t HeadRead = 0;
  size_t BodyRead = 0;
  // The message's bytes, read straight in; its memory stays for the next
  // message, whose pages are then mapped already.
  std::string Body;
};

class Pool {
public:
  Pool(int count, const QlmDicomIsolation::Work& work, const QlmDicomIsolation::Result& result,
       std::chrono::milliseconds limit)
      : Count(count), WorkItem(work), ResultOf(result), Limit(limit), Reported(count, false), Stops(count, 0) {}

  ~Pool() {
    for (Child& child : this->Children) this->Stop(child);
  }

  void Start(int processes) {
    for (int i = 0; i < processes; ++i) this->Spawn();
  }

  // Until each item was reported and each child ended.
  bool Running() const { return this->ReportedCount < this->Count || !this->Children.empty(); }

  // Ends a run left early: no child takes another item; a child on one is
  // stopped, its result no longer wanted, and the others end by themselves,
  // each after the leak check of its last item. Throws SanitizerReport.
  void Finish() {
    this->Ending = true;
    this->Counter.TakeAll(this->Count);
    this->StopBusy();
    this->Reap();
    while (!this->Children.empty()) this->Step();
  }

  // Waits for the next messages or deaths, and reports them.
  void Step() {
    if (this->Children.empty()) {
      if (this->Counter.Taken() < this->Count) {
        this->Spawn();
      } else {
        this->ReportLost();
      }
      return;
    }
    std::vector<pollfd> fds;
    for (const Child& child : this->Children) fds.push_back({child.Fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), this->PollTimeout()) < 0 && errno != EINTR)
      throw std::runtime_error("QlmDicomIsolation: poll failed");
    for (size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents) this->ReadFrom(this->Children[i]);
    if (this->Ending) this->StopBusy();
    this->StopLate();
    this->Reap();
  }

private:
  // A child that takes `first` (when not -1), then the items left. It is on
  // `first` from its fork: a signal that stops it before it says so stops
  // it on that item.
  void Spawn(int first = -1) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("QlmDicomIsolation: no pipe");
    fcntl(fds[1], F_SETPIPE_SZ, QlmDicomLimits::ChildPipeBytes);
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      throw std::runtime_error("QlmDicomIsolation: fork failed");
    }
    if (pid == 0) {
      close(fds[0]);
      for (const Child& other : this->Children) close(other.Fd);
      this->Serve(fds[1], first);
    }
    close(fds[1]);
    Child child;
    child.Pid = pid;
    child.Fd = fds[0];
    child.Item = first;
    this->Children.push_back(child);
  }

  [[noreturn]] void Serve(int fd, int first) {
    QlmDicomSanitizer::StartChild();
    signal(SIGPIPE, SIG_DFL);
    // Memory freed after an item stays with the process for the next one:
    // each page the system maps anew costs a fault.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The library's own words on a damaged file (an assertion's) stay out of
    // the program's output, unless the sanitizers' reports go there; the
    // stack of an abort of the program's own code goes where they went.
    QlmDicomChildAbort::Install(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3));
    if (!QlmDicomSanitizer::Active) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
    }
    for (int item = first >= 0 ? first : this->Counter.Take(); item < this->Count; item = this->Counter.Take()) {
      Send(fd, item, Started, std::string());
      try {
        QlmDicomIsolation::Reach(QlmDicomIsolation::Seam::BeforeItem);
        Send(fd, item, static_cast<int32_t>(QlmDicomIsolation::Status::Done), this->WorkItem(item));
      } catch (...) {
        const std::string what = WhatThrown();
        if (QlmDicomChildAbort::ProgramThrew()) {
          QlmDicomChildAbort::SayThrown(what);
          Send(fd, item, static_cast<int32_t>(QlmDicomIsolation::Status::Faulted), std::string());
        } else {
          Send(fd, item, static_cast<int32_t>(QlmDicomIsolation::Status::Failed), what);
        }
      }
      // Before the next item, which a run left early would stop.
      QlmDicomSanitizer::CheckLeaks();
    }
    _exit(0);
  }

  int PollTimeout() const {
    auto wait = std::chrono::milliseconds(100);  // cancellation is asked this often
    const Clock::time_point now = Clock::now();
    for (const Child& child : this->Children)
      wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(child.Since + this->Limit - now) +
                                std::chrono::milliseconds(1));
    return static_cast<int>(std::max<long>(0, wait.count()));
  }

  // One read: of the message's head, or of its body into place.
  void ReadFrom(Child& child) {
    const bool head = child.HeadRead < sizeof(MessageHead);
    char* to = head ? reinterpret_cast<char*>(&child.Head) + child.HeadRead : child.Body.data() + child.BodyRead;
    const size_t want = head ? sizeof(MessageHead) - child.HeadRead : child.Body.size() - child.BodyRead;
    const ssize_t got = read(child.Fd, to, want);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      close(child.Fd);
      child.Fd = -1;
      return;
    }
    if (head) {
      child.HeadRead += static_cast<size_t>(got);
      if (child.HeadRead < sizeof(MessageHead)) return;
      child.Body.resize(child.Head.Length);
      child.BodyRead = 0;
    } else {
      child.BodyRead += static_cast<size_t>(got);
    }
    if (child.BodyRead < child.Body.size()) return;
    child.HeadRead = 0;
    child.Since = Clock::now();
    if (child.Head.Kind == Started) {
      child.Item = child.Head.Item;
    } else {
      child.Item = -1;
      this->Report(child.Head.Item, static_cast<QlmDicomIsolation::Status>(child.Head.Kind), child.Body);
    }
  }

  void Report(int item, QlmDicomIsolation::Status status, std::string& bytes) {
    if (this->Ending || item < 0 || item >= this->Count || this->Reported[item]) return;
    this->Reported[item] = true;
    ++this->ReportedCount;
    this->ResultOf(item, status, bytes);
  }

  void Stop(Child& child) {
    if (child.Pid > 0) {
      kill(child.Pid, SIGKILL);
      waitpid(child.Pid, nullptr, 0);
      child.Pid = -1;
    }
    if (child.Fd >= 0) close(child.Fd);
    child.Fd = -1;
  }

  // Children on an item, whose results a run left early no longer wants.
  void StopBusy() {
    for (Child& child : this->Children)
      if (child.Item >= 0) this->Stop(child);
  }

  // Children past the time limit on an item (which times out), or between
  // items (which hang on ending).
  void StopLate() {
    const Clock::time_point now = Clock::now();
    for (Child& child : this->Children)
      if (child.Fd >= 0 && now - child.Since >= this->Limit) {
        const int item = child.Item;
        this->Stop(child);
        child.Item = -1;
        std::string none;
        if (item >= 0) this->Report(item, QlmDicomIsolation::Status::TimedOut, none);
      }
  }

  // Children whose pipe closed: waited for; the item one died on is lost
  // with it, and a new child takes the items left. A child stopped by a
  // signal from outside (a SIGKILL here is none of Stop's, which waits for
  // its child itself) was stopped on no fault of its item: the item is read
  // again in the new child, first, until it was stopped so OutsideStops
  // times. A child whose sanitizers reported an error ends the run, and so
  // does one whose own code aborted where no item can say so.
  void Reap() {
    for (size_t i = 0; i < this->Children.size();) {
      Child& child = this->Children[i];
      if (child.Fd >= 0) {
        ++i;
        continue;
      }
      int status = 0;
      const bool waited = child.Pid > 0 && waitpid(child.Pid, &status, 0) == child.Pid;
      if (waited && QlmDicomSanitizer::Reported(status)) {
        child.Pid = -1;
        const std::string when = child.Item >= 0 ? "on item " + std::to_string(child.Item) : "between its items";
        throw QlmDicomIsolation::SanitizerReport("QlmDicomIsolation: the sanitizers reported an error in a child " + when +
                                                 " (see their report above)");
      }
      const int item = child.Item;
      const bool killed = waited && StoppedFromOutside(status);
      const bool faulted = waited && QlmDicomChildAbort::Ended(status);
      this->Children.erase(this->Children.begin() + static_cast<std::ptrdiff_t>(i));
      if (faulted && (item < 0 || this->Ending))
        throw QlmDicomIsolation::ProgramFault(
            "A leitura dos arquivos DICOM foi interrompida por uma falha do próprio programa.");
      if (item >= 0 && killed && !this->Ending && ++this->Stops[item] < QlmDicomLimits::OutsideStops) {
        this->Spawn(item);
        continue;
      }
      if (item >= 0) {
        std::string none;
        this->Report(item,
                     faulted  ? QlmDicomIsolation::Status::Faulted
                     : killed ? QlmDicomIsolation::Status::Killed
                              : QlmDicomIsolation::Status::Crashed,
                     none);
      }
      if (!this->Ending && this->Counter.Taken() < this->Count) this->Spawn();
    }
  }

  // Items taken by children that died before saying they started them.
  void ReportLost() {
    for (int item = 0; item < this->Count; ++item) {
      std::string none;
      if (!this->Reported[item]) this->Report(item, QlmDicomIsolation::Status::Crashed, none);
    }
  }

  const int Count;
  const QlmDicomIsolation::Work& WorkItem;
  const QlmDicomIsolation::Result& ResultOf;
  const std::chrono::milliseconds Limit;
  SharedCounter Counter;
  std::vector<Child> Children;
  std::vector<bool> Reported;
  std::vector<int> Stops;  // each item's children stopped from outside so far
  int ReportedCount = 0;
  bool Ending = false;  // the run was left early
};

}  // namespace

void QlmDicomIsolation::Run(int count, const Work& work, const Result& result, const std::function<bool()>& cancelled,
                            std::chrono::milliseconds limit) {
  if (count <= 0) return;
  QlmDicomChildAbort::Prepare();
  QlmDicomSanitizer::PrepareChildren();
  Pool pool(count, work, result, limit);
  pool.Start(std::min(count, QlmParallelFor::GetThreadCount()));
  try {
    while (pool.Running() && !(cancelled && cancelled())) pool.Step();
  } catch (const SanitizerReport&) {
    throw;
  } catch (...) {
    pool.Finish();
    throw;
  }
  pool.Finish();
}

void QlmDicomIsolation::LimitMemory(double bytes) {
  // The data size so far: the sixth field of statm, in pages.
  std::ifstream statm("/proc/self/statm");
  double fields[6] = {};
  for (double& field : fields) statm >> field;
  if (!statm) return;
  const double limit = fields[5] * static_cast<double>(sysconf(_SC_PAGESIZE)) + QlmDicomSanitizer::AllowMore(bytes);
  // No limit for a size beyond reach (the length of a file that is none).
  const rlimit data{limit < 0x1p63 ? static_cast<rlim_t>(limit) : RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_DATA, &data);
}
