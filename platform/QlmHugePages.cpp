#include "platform/QlmHugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace QlmHugePages {

void* Allocate(size_t bytes) {
  constexpr size_t HugePage = size_t(2) << 20;
  if (bytes < 2 * HugePage) {
    void* memory = std::malloc(bytes ? bytes : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
  }
  const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  void* memory = std::aligned_alloc(HugePage, rounded);
  if (!memory) throw std::bad_alloc();
  ::madvise(memory, rounded, MADV_HUGEPAGE);
  return memory;
}

PageRange WholePages(const void* data, size_t length) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (start + page - 1) / page * page;
  return {begin, std::max(begin, (start + length) / page * page)};
}

void Advise(const void* data, size_t length, int advice) {
  const PageRange pages = WholePages(data, length);
  if (pages.End > pages.Begin) ::madvise(reinterpret_cast<void*>(pages.Begin), pages.End - pages.Begin, advice);
}

}  // namespace QlmHugePages
