#include "platform/QlmHugePages.h"

#include <sys/mman.h>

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

}  // namespace QlmHugePages
