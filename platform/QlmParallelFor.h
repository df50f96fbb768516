#pragma once
// Runs independent work items on several threads, the calling thread among
// them, and reports progress on the calling thread only, so observers that
// redraw the user interface are never called from another thread. The
// helper threads are started once and wait between runs.
//
//   QlmParallelFor::Run(rows, [&](int y) { FillRow(y); },
//                       [&](int k) { observer->SendMessageA(...k...); });
#include <functional>
#include <memory>

class QlmParallelFor {
public:
  class Background;

  // Most threads a Run uses, the calling thread included; 0 means one per
  // core the process may use (QlmUsableCores). Process-wide, like
  // vtkSMPTools::Initialize: set it before starting work, not during. The
  // default is the environment's QLM_TEST_THREADS, which a test run sets for
  // each process, so that the processes a test starts take it too, up to the
  // cores the process may use; 0 without it.
  static void SetMaxThreads(int count);
  static int GetMaxThreads();
  // The number of threads a Run of many items would use: what sizes every
  // pool of threads and every fan-out of child processes.
  static int GetThreadCount();

  // Calls work(i) once for each i in 0 .. count - 1, in any order and on any of
  // the threads, and returns when every item has finished. done(k) is called on
  // the calling thread for k = 0, 1, ..., count - 1 in this order, each call once
  // at least k + 1 items have finished. The first exception thrown by work stops
  // the items not yet started and is rethrown here. count <= 0 does nothing.
  // Threads the system refuses to start leave their share to the others.
  static void Run(int count, const std::function<void(int)>& work, const std::function<void(int)>& done = nullptr);
};

// The items of a Run begun on the helper threads alone, so that the calling
// thread can do other work meanwhile; Finish then ends them as Run does.
//
//   QlmParallelFor::Background slabs(count, [job](int j) { job->Sample(j); });
//   DrawOtherViews();
//   slabs.Finish([&](int k) { Progress(k); });
class QlmParallelFor::Background {
public:
  // Offers the items to the helpers that a Run of them would take beside the
  // calling thread; where a Run would use one thread, none starts before
  // Finish. `work` is kept until the items are finished: let it hold what
  // the items read and write.
  Background(int count, std::function<void(int)> work);
  // Left unfinished, as Cancel then Finish without reports: waits for the
  // items under way and starts no other; their exception is dropped.
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // As the end of a Run: the calling thread takes the items left, calls done(k)
  // for k = 0 .. count - 1 in order, waits for the helpers' last items and
  // rethrows the first exception of work or done. Later calls do nothing.
  void Finish(const std::function<void(int)>& done = nullptr);
  // No item starts after this; those running end at Finish, which reports
  // only the items run: as the items are taken in order, the first ones.
  void Cancel();

  // The items, their progress and their first error; defined in the source.
  struct Shared;

private:
  std::unique_ptr<Shared> State;
  // The helpers offered the items: one fewer than a Run's threads.
  int Helpers = 0;
  bool Finished = false;
};
