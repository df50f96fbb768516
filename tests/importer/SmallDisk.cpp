/*
 * Gives a test a tmpfs of its own without privilege: an unshare helper runs MountScript as root of
 * new user and mount namespaces, prints "ready" and then blocks in cat on a pipe this process
 * holds. The constructor waits for that word and stores any other output in Failure. Paths reach
 * the mounts through /proc/<helper>/root, since only the helper's namespace sees them. The
 * destructor closes the pipe so that cat, and with it the helper and its mounts, ends, then reaps
 * the helper.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

// Passed to posix_spawnp so the helper gets this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Mounts the tmpfs on $1/disk and the same again read-only on $1/readonly,
// says "ready" and waits for its input to close.
constexpr const char* MountScript =
    "set -e\n"
    "mount -t tmpfs -o size=$2 qlmtest \"$1/disk\"\n"
    "mount --bind \"$1/disk\" \"$1/readonly\"\n"
    "mount -o remount,bind,ro \"$1/readonly\"\n"
    "echo ready\n"
    "exec cat >/dev/null\n";

// What the helper says up to "ready\n" or its end.
std::string ReadUntilReady(int descriptor) {
  // Reads one byte at a time so nothing after "ready\n" is consumed; at end of file or a read
  // error it returns what came, which goes into Failure.
  std::string said;
  char c = 0;
  while (said.size() < 6 || said.compare(said.size() - 6, 6, "ready\n") != 0) {
    if (::read(descriptor, &c, 1) != 1) break;
    said += c;
  }
  return said;
}

// Tries to create and remove a file named probe; true means this process may write there whatever
// the folder's mode says, as for root under 0555.
bool CanCreateIn(const std::string& folder) {
  const std::string probe = folder + "/probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

// Both mount points must exist before the script mounts on them.
SmallDisk::SmallDisk(size_t bytes) {
  fs::create_directory(this->Mounts.Path() / "disk");
  fs::create_directory(this->Mounts.Path() / "readonly");
  int input[2], output[2];
  // O_CLOEXEC on every end means the helper keeps only the ends dup'ed onto its standard streams;
  // holding input's write end itself, cat would never see end of file and the destructor would
  // wait for ever.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
    this->Failure = "pipe failed";
    return;
  }
  // The "sh" after the script becomes $0, so the Mounts path is $1 and the byte count, the tmpfs
  // size, is $2.
  std::vector<std::string> arguments = {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", MountScript,
                                        "sh",      this->Mounts.Path().string(), std::to_string(bytes)};
  std::vector<char*> argv;
  // argv points into the strings of arguments, which must live until the spawn returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  ::posix_spawn_file_actions_adddup2(&actions, output[1], 2);
  // Standard error goes to the same pipe as output, so unshare's or mount's complaint ends up in
  // Failure; on a failed spawn Helper is -1 so that nothing waits on it.
  if (::posix_spawnp(&this->Helper, argv[0], &actions, nullptr, argv.data(), environ) != 0) this->Helper = -1;
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  // Nothing is ever written here; the end is kept only so that closing it ends the helper.
  this->Input = input[1];
  const std::string said = this->Helper > 0 ? ReadUntilReady(output[0]) : "unshare did not start";
  ::close(output[0]);
  // No trailing "ready\n" means the helper ended or failed before mounting; with set -e, a failing
  // mount stops the script there.
  if (said.size() < 6 || said.compare(said.size() - 6, 6, "ready\n") != 0) {
    this->Failure = "no disk of its own in a user and mount namespace: " + said;
  }
}

// Closing Input first gives cat end of file; waiting first would block, since the helper exits
// only then.
SmallDisk::~SmallDisk() {
  if (this->Input >= 0) ::close(this->Input);
  if (this->Helper > 0) ::waitpid(this->Helper, nullptr, 0);
}

std::string SmallDisk::Inside(const std::string& name) const {
  // The helper's root seen from outside, followed by the path of Mounts/name: with helper 4321 and
  // Mounts at /tmp/x, "disk" becomes /proc/4321/root/tmp/x/disk.
  return "/proc/" + std::to_string(this->Helper) + "/root" + (this->Mounts.Path() / name).string();
}

std::string SmallDisk::Folder() const { return this->Inside("disk"); }

std::string SmallDisk::ReadOnlyFolder() const { return this->Inside("readonly"); }

// The error_code overload keeps an existing folder or a failure from throwing; the final probe
// decides.
std::string SmallDisk::LockedFolder(const std::string& name) {
  const std::string folder = this->Folder() + "/" + name;
  std::error_code error;
  fs::create_directory(folder, error);
  ::chmod(folder.c_str(), 0555);
  if (CanCreateIn(folder)) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // Flags are read first so that setting the immutable bit keeps the folder's other flags; a
    // failing ioctl is ignored, since the probe below still tells.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  if (!CanCreateIn(folder)) return folder;
  // Still writable after the mode and the attribute, so there is no locked folder to give.
  this->Failure = "no folder here that this process may not write in";
  return {};
}
