#pragma once
// Runs the reading of DICOM files in child processes, so that a damaged
// file that makes the DICOM library abort (Debian's GDCM keeps its
// assertions), crash or hang costs that file alone, never the program:
// each item's child is watched, a child that dies takes only its current
// item with it, and an item that runs past the time limit is stopped. The
// children are forked once per Run and take the items one after another,
// side by side.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QlmDicomIsolation {
public:
  enum class Status {
    Done,      // work returned: the bytes are its result
    Failed,    // work threw: the bytes are the exception's what()
    Crashed,   // the child died while working on the item
    TimedOut,  // the item ran past the time limit
  };
  using Work = std::function<std::string(int item)>;
  using Result = std::function<void(int item, Status status, std::string& bytes)>;

  // Most time one item may take.
  static constexpr std::chrono::seconds TimeLimit{60};

  // Calls work(i) for each i in 0 .. count - 1 in child processes (as many
  // as QlmParallelFor would use threads), and result(i, ...) on the calling
  // thread for each item once, in the order they finish. `cancelled` is
  // asked between results; when it says true, or when result throws, the
  // children are stopped and Run returns (rethrowing). Work must not touch
  // the caller's memory but through its result: it runs in another process.
  static void Run(int count, const Work& work, const Result& result, const std::function<bool()>& cancelled = nullptr,
                  std::chrono::milliseconds limit = TimeLimit);

  // In a child, before an item: lets the process's data grow by `bytes`
  // more from here, so that a file that declares a huge length gets an
  // allocation failure instead of the memory. Sanitized builds, whose
  // shadow memory such a limit would break, set none.
  static void LimitMemory(double bytes);

  // Pages of the caller's kept out of the children forked while it lives.
  // When it goes they are given back to later forks: the memory may by then
  // hold anything, which a child must be able to read.
  class HiddenPages {
  public:
    HiddenPages(uintptr_t begin, uintptr_t end);
    ~HiddenPages();
    HiddenPages(const HiddenPages&) = delete;
    HiddenPages& operator=(const HiddenPages&) = delete;

  private:
    uintptr_t Begin;
    uintptr_t End;
  };

  // Sizes `buffer` to `count` values for results the caller writes while
  // children run: while the returned pages live they stay out of the
  // children forked (else the system copies each page the parent writes
  // that a child shares), and they are mapped in large pages where the
  // system can (else the first write to each small page is a fault of its own).
  [[nodiscard]] static HiddenPages SizeForResults(std::vector<uint16_t>& buffer, size_t count);
};
