/*
 * Wraps a POSIX descriptor, where -1 in Descriptor means closed. Open turns the mode flags into
 * open(2) flags and refuses directories. Read, ReadAt and Write loop until the whole count is
 * transferred, retrying EINTR. Failures other than Open's are thrown as CFileException carrying
 * FilePath, through ThrowErrno. Close reports errors, while Abort, used by the destructor and by
 * Open, closes silently.
 */
#include "platform/CFile.h"

#include "platform/QlmPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const std::string& path, unsigned flags) {
  CFileException error(CFileException::none, 0, path);
  // Open fills error whenever it returns false, so the exception carries the real cause and path.
  if (!this->Open(path, flags, &error)) throw error;
}

CFile::~CFile() { this->Abort(); }

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error) {
  this->Abort();
  int mode = O_RDONLY;
  // modeReadWrite is tested first, so with both bits set the file is opened O_RDWR. With neither
  // set, modeRead's zero value leaves O_RDONLY. The share and type flags have no effect here.
  if (flags & modeReadWrite) mode = O_RDWR;
  else if (flags & modeWrite) mode = O_WRONLY;
  // Without modeCreate a missing file fails to open. With modeCreate, the file is truncated unless
  // modeNoTruncate is also given.
  if (flags & modeCreate) mode |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);
  const std::string native = QlmPath::ToNative(path);
  // 0666 applies only when the file is created, and is reduced by the umask.
  const int fd = ::open(native.c_str(), mode | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::CauseFromErrno(errno), errno, path);
    return false;
  }
  struct stat info {};
  // A directory can be opened read-only, so it is caught with fstat and reported as accessDenied
  // with EISDIR.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    if (error) *error = CFileException(CFileException::accessDenied, EISDIR, path);
    return false;
  }
  this->Descriptor = fd;
  this->FilePath = native;
  return true;
}

size_t CFile::Read(void* buffer, size_t count) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(this->Descriptor, out + done, count - done);
    // EINTR is retried, and a short read goes on until count bytes are read or read returns 0 at
    // the end of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) this->ThrowErrno(errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t CFile::ReadAt(uint64_t position, void* buffer, size_t count) const {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    // pread's offset advances with done and never uses the shared file position, which is why
    // concurrent calls do not interfere.
    const ssize_t n = ::pread(this->Descriptor, out + done, count - done, static_cast<off_t>(position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) this->ThrowErrno(errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool CFile::IsInPageCache() const {
  const uint64_t length = this->GetLength();
  // An empty file needs no pages and counts as cached.
  if (length == 0) return true;
  // cachestat (Linux 6.5); older kernels answer ENOSYS and the file counts as not cached.
  struct {
    uint64_t Offset, Length;
  } range{0, length};
  struct {
    uint64_t Cached, Dirty, Writeback, Evicted, RecentlyEvicted;
  } counts{};
  constexpr long CachestatCall = 451;
  if (::syscall(CachestatCall, this->Descriptor, &range, &counts, 0) == 0) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Whole pages are needed: length 10000 with 4096-byte pages needs 3 cached pages.
    return counts.Cached >= (length + pageSize - 1) / pageSize;
  }
  return false;
}

void CFile::Write(const void* buffer, size_t count) {
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(this->Descriptor, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) this->ThrowErrno(errno);
    // Partial writes continue from where they stopped, until all count bytes are written.
    done += static_cast<size_t>(n);
  }
}

uint64_t CFile::Seek(int64_t offset, SeekPosition from) {
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(this->Descriptor, offset, whence);
  if (at < 0) this->ThrowErrno(errno);
  return static_cast<uint64_t>(at);
}

uint64_t CFile::GetPosition() const {
  const off_t at = ::lseek(this->Descriptor, 0, SEEK_CUR);
  if (at < 0) this->ThrowErrno(errno);
  return static_cast<uint64_t>(at);
}

uint64_t CFile::GetLength() const {
  struct stat info {};
  if (::fstat(this->Descriptor, &info) != 0) this->ThrowErrno(errno);
  return static_cast<uint64_t>(info.st_size);
}

void CFile::Flush() {
  // A closed file is a no-op. EINVAL, for a descriptor that cannot be synced, is not an error.
  if (this->Descriptor >= 0 && ::fsync(this->Descriptor) != 0 && errno != EINVAL) this->ThrowErrno(errno);
}

void CFile::Close() {
  if (this->Descriptor < 0) return;
  const int fd = this->Descriptor;
  // Descriptor is cleared before close, so the object counts as closed even if this throws. EINTR
  // is ignored because on Linux the descriptor is released anyway.
  this->Descriptor = -1;
  if (::close(fd) != 0 && errno != EINTR) this->ThrowErrno(errno);
}

void CFile::Abort() {
  if (this->Descriptor >= 0) ::close(this->Descriptor);
  this->Descriptor = -1;
}

std::string CFile::GetFileName() const { return QlmPath::FileName(this->FilePath); }
std::string CFile::GetFileTitle() const { return QlmPath::FileTitle(this->FilePath); }

void CFile::Rename(const std::string& from, const std::string& to) {
  // On POSIX, std::rename replaces an existing `to`. Any failure is reported against `from`.
  if (std::rename(QlmPath::ToNative(from).c_str(), QlmPath::ToNative(to).c_str()) != 0)
    throw CFileException(CFileException::CauseFromErrno(errno), errno, from);
}

void CFile::Remove(const std::string& path) {
  if (std::remove(QlmPath::ToNative(path).c_str()) != 0)
    throw CFileException(CFileException::CauseFromErrno(errno), errno, path);
}

void CFile::ThrowErrno(int error) const {
  throw CFileException(CFileException::CauseFromErrno(error), error, this->FilePath);
}
