/*
 * Keeps the whole file in a byte vector, with Position as its cursor. Read goes through ReadAt and
 * advances Position. Write overwrites at Position and grows the vector when needed. Open always
 * fails, because a memory file has no path, and Flush, Close and Abort do nothing.
 */
#include "platform/CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CMemFile::CMemFile(const void* data, size_t size)
  : Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

bool CMemFile::Open(const std::string& path, unsigned, CFileException* error) {
  if (error) *error = CFileException(CFileException::genericException, EINVAL, path);
  return false;
}

size_t CMemFile::Read(void* buffer, size_t count) {
  const size_t n = this->ReadAt(this->Position, buffer, count);
  this->Position += n;
  return n;
}

size_t CMemFile::ReadAt(uint64_t position, void* buffer, size_t count) const {
  // A position at or past the end leaves 0 bytes, so reads there return 0 without touching the
  // buffer.
  const size_t left = position < this->Bytes.size() ? this->Bytes.size() - static_cast<size_t>(position) : 0;
  const size_t n = std::min(count, left);
  if (n) std::memcpy(buffer, this->Bytes.data() + position, n);
  return n;
}

void CMemFile::Write(const void* buffer, size_t count) {
  // resize zero-fills any gap left by a seek past the end. Example: size 4, Position 10, writing 2
  // bytes gives size 12 with bytes 4 to 9 zero.
  if (this->Position + count > this->Bytes.size()) this->Bytes.resize(this->Position + count);
  if (count) std::memcpy(this->Bytes.data() + this->Position, buffer, count);
  this->Position += count;
}

uint64_t CMemFile::Seek(int64_t offset, SeekPosition from) {
  const int64_t base = from == begin ? 0 : from == current ? static_cast<int64_t>(this->Position)
                                                           : static_cast<int64_t>(this->Bytes.size());
  // Only a negative result is rejected, and seeking past the end is allowed.
  if (base + offset < 0) throw CFileException(CFileException::badSeek, EINVAL, "memory");
  this->Position = static_cast<size_t>(base + offset);
  return this->Position;
}
