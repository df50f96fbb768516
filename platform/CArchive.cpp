/*
 * Implements the buffered archive. Storing collects values in a buffer that reaches the CFile when
 * it fills, on Flush or Close, or in the destructor. Loading refills the buffer from the file and
 * serves values from it. The buffer grows on demand up to BufferSize. After the first need,
 * loading tracks the file's length and position itself, so every length read from the data can be
 * checked against the bytes left before anything is allocated. Strings move between UTF-8 in
 * memory and Windows-1252 in the file.
 */
#include "platform/CArchive.h"

#include "platform/QlmCodePage1252.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

static_assert(std::endian::native == std::endian::little, "archive values are written raw: little-endian only");

namespace {

constexpr size_t MinimumBufferRoom = 64 * 1024;
// What the first fill after a skip reads: the few values between large
// blocks passed over, without copying what the next skip passes over.
constexpr size_t FillAfterSkip = 4096;

}  // namespace

CArchive::CArchive(CFile* file, Mode mode, size_t bufferSize)
  : File(file), ArchiveMode(mode), BufferSize(std::max<size_t>(bufferSize, 64)) {}

CArchive::~CArchive() {
  // A loading archive, or one already closed or aborted, writes nothing.
  if (this->Detached || this->IsLoading()) return;
  try {
    this->Flush();
  } catch (const std::exception&) {
    // Destructors must not throw; Close reports the failure.
  }
}

void CArchive::RequireLoading() const {
  // A detached archive refuses reads and writes alike.
  if (this->Detached || !this->IsLoading()) throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  if (this->Detached || !this->IsStoring()) throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::Flush() {
  if (this->Detached || !this->IsStoring() || this->BufferEnd == 0) return;
  const size_t pending = this->BufferEnd;
  // BufferEnd is cleared before the write, so if File->Write throws, a later Flush or the
  // destructor does not write the same bytes again.
  this->BufferEnd = 0;
  this->File->Write(this->Buffer.get(), pending);
}

void CArchive::Close() {
  if (this->Detached) return;
  if (this->IsStoring()) this->Flush();
  this->Detached = true;
}

void CArchive::Abort() { this->Detached = true; }

void CArchive::FollowFile() const {
  if (this->FileFollowed) return;
  // Called lazily; the fields are mutable because the const GetBytesLeft needs them.
  this->FileLength = this->File->GetLength();
  this->FilePosition = this->File->GetPosition();
  this->FileFollowed = true;
}

size_t CArchive::ReadFromFile(void* buffer, size_t count) {
  this->FollowFile();
  const size_t n =
      this->Skipped ? this->File->ReadAt(this->FilePosition, buffer, count) : this->File->Read(buffer, count);
  this->FilePosition += n;
  return n;
}

uint64_t CArchive::GetBytesLeft() const {
  this->RequireLoading();
  this->FollowFile();
  // Clamped to zero when the position is past the recorded length.
  const uint64_t left = this->FileLength > this->FilePosition ? this->FileLength - this->FilePosition : 0;
  return (this->BufferEnd - this->BufferStart) + left;
}

// The buffer grows as it is used, never past BufferSize: an archive of a small
// file or of few values takes no more memory than they need, and a first read
// sizes it to the file.
void CArchive::GrowBuffer(size_t bytes) {
  if (this->Buffer && bytes <= this->BufferRoom) return;
  // The new size is the largest of the request, twice the current room and 64 KiB, capped at
  // BufferSize. For example, the first 8-byte write gets 65536 bytes, and a first fill of a 1 MB
  // file gets 1048576.
  const size_t room = std::min(this->BufferSize, std::max({bytes, 2 * this->BufferRoom, MinimumBufferRoom}));
  // Not value-initialised: a large buffer costs only the pages it touches.
  std::unique_ptr<uint8_t[]> grown(new uint8_t[room]);
  if (this->BufferEnd) std::memcpy(grown.get(), this->Buffer.get(), this->BufferEnd);
  this->Buffer = std::move(grown);
  this->BufferRoom = room;
}

void CArchive::FillBuffer() {
  // Unread bytes are moved to the front, so a value split across the old end is read whole.
  const size_t kept = this->BufferEnd - this->BufferStart;
  this->FollowFile();
  const uint64_t left = this->FileLength > this->FilePosition ? this->FileLength - this->FilePosition : 0;
  this->GrowBuffer(static_cast<size_t>(std::min<uint64_t>(this->BufferSize, kept + left)));
  if (kept && this->BufferStart) std::memmove(this->Buffer.get(), this->Buffer.get() + this->BufferStart, kept);
  this->BufferStart = 0;
  this->BufferEnd = kept;
  // No more than the file holds, so that its end costs no further call.
  const size_t room = static_cast<size_t>(
      std::min<uint64_t>({this->BufferRoom - kept, left, this->JustSkipped ? FillAfterSkip : this->BufferRoom}));
  this->BufferEnd += this->ReadFromFile(this->Buffer.get() + kept, room);
  this->JustSkipped = false;
}

size_t CArchive::Read(void* buffer, size_t count) {
  this->RequireLoading();
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    if (this->BufferStart == this->BufferEnd) {
      // Large reads bypass the buffer once it is drained.
      if (count - done >= this->BufferSize) {
        done += this->ReadFromFile(out + done, count - done);
        break;
      }
      this->FillBuffer();
      // A fill that brought nothing means end of data; the caller gets fewer bytes.
      if (this->BufferStart == this->BufferEnd) break;
    }
    const size_t n = std::min(count - done, this->BufferEnd - this->BufferStart);
    std::memcpy(out + done, this->Buffer.get() + this->BufferStart, n);
    this->BufferStart += n;
    done += n;
  }
  return done;
}

void CArchive::ReadExact(void* buffer, size_t count) {
  if (this->Read(buffer, count) != count) throw CArchiveException(CArchiveException::endOfFile);
}

uint64_t CArchive::Skip(uint64_t count) {
  if (count > this->GetBytesLeft()) throw CArchiveException(CArchiveException::endOfFile);
  const size_t buffered = this->BufferEnd - this->BufferStart;
  // FilePosition is past the buffered bytes, so subtracting them gives where the skipped bytes
  // start. For example, with position 1000 and 200 buffered, the start is 800.
  const uint64_t start = this->FilePosition - buffered;
  if (count <= buffered) {
    // Within the buffer only BufferStart moves, and reading stays sequential.
    this->BufferStart += static_cast<size_t>(count);
  } else {
    // Beyond it, the buffer is dropped and the position moves past the rest. With count 500 and
    // 200 buffered, it goes from 1000 to 1300. Skipped then switches every later read to ReadAt.
    this->FilePosition += count - buffered;
    this->BufferStart = this->BufferEnd = 0;
    this->Skipped = this->JustSkipped = true;
  }
  return start;
}

void CArchive::Write(const void* buffer, size_t count) {
  this->RequireStoring();
  if (count == 0) return;  // `buffer` may then be null
  const auto* in = static_cast<const uint8_t*>(buffer);
  if (this->BufferEnd + count > this->BufferSize) {
    // Pending bytes are flushed first, so a block big enough to bypass the buffer still lands
    // after them in the file.
    this->Flush();
    if (count >= this->BufferSize) {
      this->File->Write(in, count);
      return;
    }
  }
  // Here BufferEnd + count never exceeds BufferSize, because the flush above emptied the buffer.
  this->GrowBuffer(this->BufferEnd + count);
  std::memcpy(this->Buffer.get() + this->BufferEnd, in, count);
  this->BufferEnd += count;
}

void CArchive::WriteByteBlock(const void* data, int32_t count) {
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, "negative block size");
  *this << count;
  this->Write(data, static_cast<size_t>(count));
}

std::vector<uint8_t> CArchive::ReadByteBlock() {
  int32_t count = 0;
  *this >> count;
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, "negative block size");
  // The count is checked before the vector is allocated, so a corrupt count cannot ask for a huge
  // block.
  if (static_cast<uint64_t>(count) > this->GetBytesLeft())
    throw CArchiveException(CArchiveException::endOfFile, "block longer than the data left");
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  this->ReadExact(bytes.data(), bytes.size());
  return bytes;
}

int32_t CArchive::ReadCount(size_t minimumRecordSize) {
  int32_t count = 0;
  *this >> count;
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, "negative count");
  // The product is taken in 64 bits; for example, a count of 1000 records of at least 8 bytes
  // needs 8000 bytes left. A minimumRecordSize of 0 accepts any count that is not negative.
  if (static_cast<uint64_t>(count) * minimumRecordSize > this->GetBytesLeft())
    throw CArchiveException(CArchiveException::endOfFile, "count larger than the data left");
  return count;
}

void CArchive::WriteStringLength(uint32_t length) {
  // For example, 10 gives 0A; 300 gives FF 2C 01; 70000 gives FF, FFFF, then four bytes. A 16-bit
  // length is never 0xFFFE, because reading takes that value to mean the wide form.
  if (length < 0xFF) {
    *this << static_cast<uint8_t>(length);
  } else if (length < 0xFFFE) {
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(length);
  } else {
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << length;
  }
}

uint32_t CArchive::ReadStringLength(bool& wide) {
  wide = false;
  uint8_t byteLength = 0;
  *this >> byteLength;
  if (byteLength < 0xFF) return byteLength;
  uint16_t wordLength = 0;
  *this >> wordLength;
  if (wordLength == 0xFFFE) {
    // After the wide marker, the length prefix starts over: a byte, then a word, then a uint32.
    wide = true;
    *this >> byteLength;
    if (byteLength < 0xFF) return byteLength;
    *this >> wordLength;
  }
  if (wordLength < 0xFFFF) return wordLength;
  uint32_t length = 0;
  *this >> length;
  return length;
}

CArchive& CArchive::operator<<(const CString& text) {
  // The text is converted first, so the length counts Windows-1252 bytes, not UTF-8 bytes.
  const std::string bytes = QlmCodePage1252::FromUtf8(text.Str());
  if (bytes.size() >= 0xFFFFFFFFu) throw CArchiveException(CArchiveException::badIndex, "string too long");
  this->WriteStringLength(static_cast<uint32_t>(bytes.size()));
  this->Write(bytes.data(), bytes.size());
  return *this;
}

CArchive& CArchive::operator>>(CString& text) {
  bool wide = false;
  const uint32_t length = this->ReadStringLength(wide);
  // Wide lengths count UTF-16 units of two bytes each. The total is checked against the bytes left
  // before allocating.
  const uint64_t byteCount = static_cast<uint64_t>(length) * (wide ? 2 : 1);
  if (byteCount > this->GetBytesLeft())
    throw CArchiveException(CArchiveException::endOfFile, "string longer than the data left");
  std::string bytes(static_cast<size_t>(byteCount), '\0');
  this->ReadExact(bytes.data(), bytes.size());
  if (wide) {
    std::string narrow(length, '\0');
    for (uint32_t i = 0; i < length; ++i) {
      // Each unit is assembled little-endian and mapped to one Windows-1252 byte. The result is
      // then converted to UTF-8 like the narrow form.
      const auto unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                              (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
      narrow[i] = QlmCodePage1252::FromUtf16(unit);
    }
    bytes.swap(narrow);
  }
  text = CString(QlmCodePage1252::ToUtf8(bytes));
  return *this;
}
