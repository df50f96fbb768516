/*
 * Allocates large blocks aligned to whole huge pages and asks the kernel to back them so.
 */
#include "platform/QlmHugePages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace QlmHugePages {

void* Allocate(size_t bytes) {
  if (bytes < 2 * Size) {
    // One byte for a zero request, so a null result only means failure.
    void* memory = std::malloc(bytes ? bytes : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
  }
  // aligned_alloc wants a size that is a multiple of the alignment: 5 MiB rounds up to 6 MiB.
  const size_t rounded = Rounded(bytes);
  void* memory = std::aligned_alloc(Size, rounded);
  if (!memory) throw std::bad_alloc();
  ::madvise(memory, rounded, MADV_HUGEPAGE);
  return memory;
}

}  // namespace QlmHugePages
