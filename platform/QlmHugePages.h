#pragma once
// Memory for large arrays (a CT volume, a file's volume block) in huge pages
// where the system grants them: one page-table entry per 2 MiB instead of one
// per 4 KiB, so filling the array costs a few page faults, and reading it in
// strides of whole slices (a vertical section of a volume) does not miss the
// address translation at nearly every voxel.
#include <cstddef>

namespace QlmHugePages {

// The size of a huge page, and `bytes` rounded up to whole ones.
inline constexpr size_t Size = size_t(2) << 20;
constexpr size_t Rounded(size_t bytes) { return (bytes + Size - 1) / Size * Size; }

// `bytes` of memory, aligned to and advised as huge pages from 4 MiB up;
// free it with std::free. Throws std::bad_alloc when there is none.
void* Allocate(size_t bytes);

}  // namespace QlmHugePages
