/*
 * Replaces a target file as a whole, through a temporary file created beside it and renamed over
 * it only on commit. Open first deletes temporaries left by dead writers on this host, then has
 * mkostemps create a fresh one and gives it the target's mode. Writing goes through the inherited
 * CFile members on that descriptor. CommitAs fsyncs, closes, renames and syncs the folder, and any
 * failure on that path unlinks the temporary. FilePath holds the temporary's path until a commit
 * clears it, which keeps Discard and the destructor from unlinking anything after a successful
 * rename.
 */
#include "platform/CAtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/QlmPath.h"

namespace {

// Its length is passed to mkostemps, so the 'X' run just before it is what gets randomised.
constexpr const char* TemporarySuffix = ".tmp";
// Must equal both the count of 'X' written in Open and the length ParseTemporary requires after
// the last dot.
constexpr size_t RandomLength = 6;
// Name parts kept short enough that the temporary name stays a valid file name.
constexpr size_t MaximumTargetPart = 160;
constexpr size_t MaximumHostPart = 40;
constexpr size_t CopyBufferSize = 1 << 16;

// This machine's name in the characters a file name may always hold.
std::string HostPart() {
  char name[256] = {};
  // Passing one byte less than the buffer keeps the zeroed last byte as a terminator, even when
  // the name is cut short.
  if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "host";
  std::string host(name);
  if (host.size() > MaximumHostPart) host.resize(MaximumHostPart);
  for (char& c : host) {
    // Every character but letters, digits and '-' becomes '-', so "my.box_1" turns into
    // "my-box-1". With no '@' or '.' left in the host part, ParseTemporary can split on the first
    // '@' and the last '.'.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
  }
  return host;
}

// ".<target name>." of every temporary file of the target.
std::string TemporaryPrefix(const std::string& target) {
  // Example: "/data/a.txt" gives ".a.txt.", and a longer name is cut to MaximumTargetPart
  // characters first.
  std::string name = QlmPath::FileName(target);
  if (name.size() > MaximumTargetPart) name.resize(MaximumTargetPart);
  return "." + name + ".";
}

std::string FolderPrefix(const std::string& target) {
  const std::string folder = QlmPath::Directory(target);
  // Empty for a bare file name, so the temporary is created in the current directory.
  return folder.empty() ? std::string() : folder + "/";
}

struct Writer {
  pid_t Process = 0;
  std::string Host;
};

// The writer named by a temporary file of the target, or false for any other name.
bool ParseTemporary(const std::string& name, const std::string& prefix, Writer& writer) {
  const std::string suffix = TemporarySuffix;
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t at = middle.find('@');
  const size_t dot = middle.rfind('.');
  // dot < at + 2 rejects an empty host, and the part after the last dot must be exactly
  // RandomLength long.
  if (at == std::string::npos || dot == std::string::npos || dot < at + 2 || middle.size() - dot - 1 != RandomLength) {
    return false;
  }
  const char* first = middle.data();
  const auto [end, error] = std::from_chars(first, first + at, writer.Process);
  // The digits must fill everything before '@'. Zero and negative ids are rejected because kill
  // would then address process groups rather than one process.
  if (error != std::errc() || end != first + at || writer.Process <= 0) return false;
  writer.Host = middle.substr(at + 1, dot - at - 1);
  return true;
}

// Signal 0 only checks for the process. EPERM means it exists under another user, so only ESRCH
// counts as gone.
bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; }

// Mode for the new file: the target's when it exists, else 0666 less the umask.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  // The umask can only be read by setting it, so it is set to 0 and then put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Example: umask 022 gives 0644.
  return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
  // fsync on the directory makes the rename's new entry durable. If the folder cannot be opened,
  // the sync is skipped without any report.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without replacing: renameat2's no-replace flag or, on a file
// system without it, a hard link and the removal of the old name.
void RenameNew(const std::string& from, const std::string& to) {
  const std::string source = QlmPath::ToNative(from), target = QlmPath::ToNative(to);
  // RENAME_NOREPLACE makes the call fail with EEXIST instead of replacing an existing target.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // link also fails with EEXIST when the target exists, so the no-replace check stays a single
    // step. The old name is unlinked only once the link has succeeded.
    if (::link(source.c_str(), target.c_str()) == 0) {
      ::unlink(source.c_str());
      return;
    }
    error = errno;
  }
  // EEXIST is reported against the target path, and every other error against the source.
  throw CFileException(CFileException::CauseFromErrno(error), error, error == EEXIST ? to : from);
}

}  // namespace

// Before a commit this removes the temporary. After one, FilePath is empty, so only the descriptor
// is closed.
CAtomicFile::~CAtomicFile() { this->Discard(); }

bool CAtomicFile::Open(const std::string& targetPath, unsigned, CFileException* error) {
  // Opening again drops any temporary of an earlier, uncommitted Open.
  this->Discard();
  const std::string target = QlmPath::ToNative(targetPath);
  RemoveStaleTemporaries(target);
  std::string temp = FolderPrefix(target) + TemporaryPrefix(target) + std::to_string(::getpid()) + "@" + HostPart() +
                     "." + std::string(RandomLength, 'X') + TemporarySuffix;
  const int fd = ::mkostemps(temp.data(), static_cast<int>(std::char_traits<char>::length(TemporarySuffix)), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::CauseFromErrno(errno), errno, targetPath);
    return false;
  }
  ::fchmod(fd, ModeFor(target));
  this->Descriptor = fd;
  this->FilePath = temp;
  this->TargetPath = target;
  return true;
}

void CAtomicFile::Commit() { this->CommitAs(&CFile::Rename); }

void CAtomicFile::CommitNew() { this->CommitAs(&RenameNew); }

// Flush must come before the rename, so the target name never points at data that is not yet on
// disk. On any CFileException the temporary is unlinked and the exception rethrown, which leaves
// the target as it was.
void CAtomicFile::CommitAs(void (*rename)(const std::string&, const std::string&)) {
  try {
    this->Flush();
    this->Close();
    rename(this->FilePath, this->TargetPath);
  } catch (const CFileException&) {
    this->Discard();
    throw;
  }
  // Reached only after the rename succeeded. Clearing FilePath stops Discard from unlinking the
  // name the temporary had.
  SyncFolder(QlmPath::Directory(this->TargetPath));
  this->FilePath.clear();
}

void CAtomicFile::Discard() {
  this->Abort();
  // The descriptor is closed before the temporary's name is unlinked.
  if (!this->FilePath.empty()) ::unlink(this->FilePath.c_str());
  this->FilePath.clear();
}

bool CAtomicFile::Copy(const std::string& sourcePath, const std::string& targetPath) {
  try {
    CFile source;
    CAtomicFile target;
    // Neither Open reports its error here. On every early return, exception or failed Commit, the
    // local CAtomicFile's destructor removes its temporary.
    if (!source.Open(sourcePath, modeRead) || !target.Open(targetPath)) return false;
    std::vector<char> buffer(CopyBufferSize);
    while (const size_t count = source.Read(buffer.data(), buffer.size())) target.Write(buffer.data(), count);
    target.Commit();
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

int CAtomicFile::RemoveStaleTemporaries(const std::string& targetPath) {
  const std::string target = QlmPath::ToNative(targetPath);
  const std::string prefix = TemporaryPrefix(target);
  const std::string host = HostPart();
  const std::string folder = QlmPath::Directory(target);
  std::error_code error;
  // An unreadable folder sets error, and the loop below then does not run at all.
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  int removed = 0;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    Writer writer;
    const std::string name = entries->path().filename().string();
    // Only this host's temporaries are considered, since process ids mean nothing across hosts
    // sharing a folder. This process's own temporaries are always kept.
    if (!ParseTemporary(name, prefix, writer) || writer.Host != host || writer.Process == ::getpid() ||
        IsRunning(writer.Process)) {
      continue;
    }
    // Only a successful unlink is counted. An error while advancing the iterator ends the loop,
    // and the count so far is returned.
    if (::unlink((FolderPrefix(target) + name).c_str()) == 0) ++removed;
  }
  return removed;
}
