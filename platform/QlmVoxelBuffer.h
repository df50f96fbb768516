#pragma once
// The 16-bit values of a large array (a CT volume's voxels) in a mapping of
// their own, for a process that forks children while it fills them:
// - kept out of every child forked while the buffer lives, so that the
//   system copies no page the parent writes meanwhile (a child that reads
//   them crashes);
// - in huge pages where the system grants them (one fault per 2 MiB);
// - mapped ahead, zero, on one thread per core, which have ended when the
//   constructor returns: a child forked after it finds no other thread;
// - unmapped when the buffer goes, so that no later allocation lands in
//   pages the children cannot see.
// Indexed and iterated like a std::vector of fixed size.
#include <cstddef>
#include <cstdint>

class QlmVoxelBuffer {
public:
  QlmVoxelBuffer() = default;
  // `count` zero values; throws std::bad_alloc when the system has no memory.
  explicit QlmVoxelBuffer(size_t count);
  ~QlmVoxelBuffer();
  QlmVoxelBuffer(QlmVoxelBuffer&& other) noexcept;
  QlmVoxelBuffer& operator=(QlmVoxelBuffer&& other) noexcept;
  QlmVoxelBuffer(const QlmVoxelBuffer&) = delete;
  QlmVoxelBuffer& operator=(const QlmVoxelBuffer&) = delete;

  uint16_t* data() { return this->Values; }
  const uint16_t* data() const { return this->Values; }
  size_t size() const { return this->Count; }
  bool empty() const { return this->Count == 0; }
  uint16_t& operator[](size_t i) { return this->Values[i]; }
  const uint16_t& operator[](size_t i) const { return this->Values[i]; }
  uint16_t* begin() { return this->Values; }
  uint16_t* end() { return this->Values + this->Count; }
  const uint16_t* begin() const { return this->Values; }
  const uint16_t* end() const { return this->Values + this->Count; }

  // Gives the memory of values [first, first + count) back to the system
  // (the whole pages within them): they read as zero after, and the
  // process no longer holds them.
  void Release(size_t first, size_t count);

private:
  uint16_t* Values = nullptr;
  size_t Count = 0;
  size_t MappedBytes = 0;
};
