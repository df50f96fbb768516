#include "platform/QlmVoxelBuffer.h"

#include "platform/QlmHugePages.h"
#include "platform/QlmParallelFor.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using QlmHugePages::Size;

// Maps [begin, begin + bytes) ahead on one thread per core: one thread alone
// spends most of a second on a large volume on some virtual machines. The
// threads end before it returns (QlmParallelFor's would stay).
void MapAhead(char* begin, size_t bytes) {
  const size_t threads = static_cast<size_t>(std::max(1, QlmParallelFor::GetThreadCount()));
  const size_t part = QlmHugePages::Rounded(bytes / threads);
  std::vector<std::thread> mappers;
  for (size_t from = part; from < bytes; from += part) {
    try {
      mappers.emplace_back([=] { madvise(begin + from, std::min(part, bytes - from), MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
      madvise(begin + from, std::min(part, bytes - from), MADV_POPULATE_WRITE);
    }
  }
  madvise(begin, std::min(part, bytes), MADV_POPULATE_WRITE);
  for (std::thread& mapper : mappers) mapper.join();
}

// A private mapping of `bytes` (whole huge pages) that starts on a huge
// page, so that huge pages can cover all of it: a larger one, its ends cut off.
char* AlignedMapping(size_t bytes) {
  void* larger = mmap(nullptr, bytes + Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (larger == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(larger);
  const uintptr_t aligned = QlmHugePages::Rounded(start);
  if (aligned > start) munmap(larger, aligned - start);
  if (start + Size > aligned) munmap(reinterpret_cast<void*>(aligned + bytes), start + Size - aligned);
  return reinterpret_cast<char*>(aligned);
}

}  // namespace

QlmVoxelBuffer::QlmVoxelBuffer(size_t count) : Count(count) {
  if (count == 0) return;
  if (count > SIZE_MAX / sizeof(uint16_t) - Size) throw std::bad_alloc();
  this->MappedBytes = QlmHugePages::Rounded(count * sizeof(uint16_t));
  char* memory = AlignedMapping(this->MappedBytes);
  this->Values = reinterpret_cast<uint16_t*>(memory);
  madvise(memory, this->MappedBytes, MADV_DONTFORK);
  madvise(memory, this->MappedBytes, MADV_HUGEPAGE);
  MapAhead(memory, this->MappedBytes);
}

QlmVoxelBuffer::~QlmVoxelBuffer() {
  if (this->Values) munmap(this->Values, this->MappedBytes);
}

QlmVoxelBuffer::QlmVoxelBuffer(QlmVoxelBuffer&& other) noexcept
    : Values(std::exchange(other.Values, nullptr)),
      Count(std::exchange(other.Count, 0)),
      MappedBytes(std::exchange(other.MappedBytes, 0)) {}

QlmVoxelBuffer& QlmVoxelBuffer::operator=(QlmVoxelBuffer&& other) noexcept {
  if (this != &other) {
    if (this->Values) munmap(this->Values, this->MappedBytes);
    this->Values = std::exchange(other.Values, nullptr);
    this->Count = std::exchange(other.Count, 0);
    this->MappedBytes = std::exchange(other.MappedBytes, 0);
  }
  return *this;
}

void QlmVoxelBuffer::Release(size_t first, size_t count) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t begin = (first * sizeof(uint16_t) + page - 1) / page * page;
  const size_t end = (first + count) * sizeof(uint16_t) / page * page;
  if (end > begin) madvise(reinterpret_cast<char*>(this->Values) + begin, end - begin, MADV_DONTNEED);
}
