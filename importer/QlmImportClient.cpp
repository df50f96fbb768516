/*
 * Runs each search or read of DICOM series in a separate reading process and turns its answer back
 * into series or a volume. Call writes the request into an anonymous shared file given to the
 * child as standard input, starts the program in a process group of its own, and reads framed
 * packets from its output: progress packets move the bar, the last packet of another kind is the
 * answer. It enforces a silence limit and cancellation, and maps the answer's kind to a result, a
 * memory failure, a refusal or a fault. Scan and Read build the requests and check and decode the
 * answers; Read also hands over a second shared file that the process fills with voxels.
 */
#include "importer/QlmImportClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLimits.h"
#include "dicom/QlmDicomSanitizer.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmImportServer.h"
#include "platform/QlmDescriptor.h"

// Passed to posix_spawn, so the reading process inherits this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Kind = QlmImportWire::Kind;

// Appended after words.Stopped when the output cannot be decoded.
constexpr const char* Garbled = "deu uma resposta que não se entende.";
// Appended after words.Stopped when the process fails to end with exit status 0, gives no answer,
// or leaves a packet incomplete.
constexpr const char* Gone = "terminou sem responder.";

// A descriptor closed with its owner.
class OwnedFd {
public:
  explicit OwnedFd(int fd) : Fd(fd) {}
  ~OwnedFd() {
    if (this->Fd >= 0) close(this->Fd);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int Get() const { return this->Fd; }

private:
  int Fd;
};

// A shared file of the process, `name` for the system's listings.
int SharedFile(const char* name) {
  // A creation failure is reported as out of memory; the close-on-exec flag keeps the file out of
  // other spawned programs, while the copy dup2 makes for the child lacks it.
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) throw std::bad_alloc();
  return fd;
}

// The reading process in a process group of its own, with the DICOM
// library's children it forks; the whole group is stopped with it.
class ServerProcess {
public:
  ServerProcess(const std::string& program, const char* mode, int request, int voxels) {
    int out[2];
    // Both ends are close-on-exec, so the write end reaches the child only as its standard output.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    this->Out = out[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, request, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (voxels >= 0) posix_spawn_file_actions_adddup2(&actions, voxels, QlmImportWire::VoxelFd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    // The child starts with no signal blocked and with SIGPIPE and SIGCHLD at their defaults,
    // whatever this process set for them.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 makes the child the leader of a new group numbered by its pid, so kill(-Pid) reaches
    // it and every process it forks.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string option = QlmImportServer::Option, which = mode;
    char* arguments[] = {const_cast<char*>(program.c_str()), option.data(), which.data(), nullptr};
    const int started = posix_spawn(&this->Pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // This process's write end is closed so that end of file on Out comes once the child and its
    // children have closed theirs.
    close(out[1]);
    // posix_spawn returns its error rather than setting errno; the read end is closed here because
    // no destructor runs when the constructor throws.
    if (started != 0) {
      this->Pid = -1;
      close(this->Out);
      throw std::runtime_error("not started");
    }
  }
  ~ServerProcess() {
    if (this->Pid > 0) {
      kill(-this->Pid, SIGKILL);
      waitpid(this->Pid, nullptr, 0);
    }
    close(this->Out);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Whether it ended, without waiting for it; the children it left behind
  // (which may hold its output open) are stopped then.
  bool Ended() { return this->Reap(WNOHANG); }
  // After its output ended: whether it exited as it should.
  bool Finished() {
    // Reap(0) blocks until the process ends; only a normal exit with status 0 counts.
    this->Reap(0);
    return this->Pid < 0 && WIFEXITED(this->Status) && WEXITSTATUS(this->Status) == 0;
  }
  // After its output ended: whether its sanitizers, or its children's,
  // reported an error (the sanitized build).
  bool Reported() {
    this->Reap(0);
    return this->Pid < 0 && QlmDicomSanitizer::Reported(this->Status);
  }

  int Out = -1;

private:
  // Once it ended, its group is stopped before it is waited for, while its
  // number still names the group.
  bool Reap(int options) {
    siginfo_t ended{};
    // WNOWAIT leaves the child unreaped, so its pid cannot be reused and still names the group
    // when the group is killed; with WNOHANG and no child ended, waitid returns 0 with si_pid 0,
    // which the pid comparison rejects.
    if (this->Pid > 0 && waitid(P_PID, static_cast<id_t>(this->Pid), &ended, WEXITED | WNOWAIT | options) == 0 &&
        ended.si_pid == this->Pid) {
      kill(-this->Pid, SIGKILL);
      waitpid(this->Pid, &this->Status, 0);
      this->Pid = -1;
    }
    return this->Pid < 0;
  }

  pid_t Pid = -1;
  int Status = -1;
};

}  // namespace

QlmDicomPacket QlmImportClient::Call(const Words& words, const QlmDicomPacket& request, int voxels,
                                     const std::function<void(double)>& progress,
                                     const std::atomic<bool>* cancel) const {
  const auto lost = [&words](const std::string& why) { return QlmDicomError(std::string(words.Stopped) + why); };
  const auto cancelled = [cancel] { return cancel && cancel->load(); };
  const OwnedFd input(SharedFile("qlm-request"));
  const std::string& bytes = request.GetBytes();
  if (!QlmDescriptor::WriteAll(input.Get(), bytes.data(), bytes.size())) throw std::bad_alloc();
  // The child's standard input shares this file's offset, so it is rewound for the child to read
  // the request from its start.
  lseek(input.Get(), 0, SEEK_SET);
  std::unique_ptr<ServerProcess> process;
  try {
    process = std::make_unique<ServerProcess>(this->Program, words.Mode, input.Get(), voxels);
  } catch (const std::runtime_error&) {
    throw lost("não pôde ser iniciado (" + this->Program + ").");
  }

  std::string buffer;
  Kind kind = Kind::Progress;
  std::optional<Kind> answered;
  QlmDicomPacket answer;
  double part = 0;
  Clock::time_point heard = Clock::now();
  // Once it ended, what it wrote before is still read.
  bool ended = false;
  for (;;) {
    if (cancelled()) throw QlmDicomError(words.Cancelled);
    pollfd ready{process->Out, POLLIN, 0};
    // Waits up to 100 ms for output; once the process ended, the remaining output is drained
    // without waiting and the loop stops at the first empty poll.
    const int polled = poll(&ready, 1, ended ? 0 : 100);
    if (polled == 0) {
      if (ended) break;
      ended = process->Ended();
      // `heard` moves with every byte read, so only a silence longer than Silence since the last
      // output ends the call.
      if (Clock::now() - heard > this->Silence) {
        throw lost("não respondeu por " + std::to_string(this->Silence.count()) + " s e foi encerrado.");
      }
      if (progress) progress(part);  // the window answers its clicks meanwhile
      continue;
    }
    char chunk[1 << 16];
    // A failed poll counts as a failed read; an interrupted one is retried.
    const ssize_t got = polled < 0 ? -1 : read(process->Out, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw lost(Gone);
    // End of file: every writer of the pipe has closed it.
    if (got == 0) break;
    heard = Clock::now();
    buffer.append(chunk, static_cast<size_t>(got));
    try {
      // Take removes each complete packet from the front of the buffer; a partial packet stays for
      // the next read, and a later non-progress packet replaces an earlier answer.
      for (QlmDicomPacket packet; QlmImportWire::Take(buffer, kind, packet);) {
        if (kind != Kind::Progress) {
          answered = kind;
          answer = std::move(packet);
          continue;
        }
        packet.Get(part);
        if (progress) progress(part);
        if (cancelled()) throw QlmDicomError(words.Cancelled);
      }
    } catch (const std::out_of_range&) {
      throw lost(Garbled);
    }
  }
  // Checked first, so a sanitizer report outranks any answer or exit status.
  if (process->Reported())
    throw QlmDicomIsolation::SanitizerReport(
        "QlmImportClient: the sanitizers reported an error in the reading process (see their report above)");
  // Bytes left in the buffer are an unfinished packet.
  if (!process->Finished() || !answered || !buffer.empty()) throw lost(Gone);
  // Checked again after the process ended, so a cancel outranks an answer that arrived.
  if (cancelled()) throw QlmDicomError(words.Cancelled);
  if (*answered == Kind::NoMemory) throw std::bad_alloc();
  if (*answered == Kind::Refused || *answered == Kind::Fault) {
    std::string message;
    try {
      answer.Get(message);
    } catch (const std::out_of_range&) {
      throw lost(Garbled);
    }
    if (*answered == Kind::Fault) throw QlmDicomIsolation::ProgramFault(message);
    throw QlmImportRefusal(message);
  }
  return answer;
}

std::vector<QlmDicomSeries> QlmImportClient::Scan(const std::vector<std::string>& inputs, QlmDicomMessages& messages,
                                                  const std::function<void(double)>& progress,
                                                  const std::atomic<bool>* cancel) const {
  static const Words words{"scan", QlmDicomScanner::Cancelled,
                           "A procura das séries parou: o processo que lê os arquivos DICOM "};
  QlmDicomPacket request;
  request.Put(inputs);
  QlmDicomPacket answer = this->Call(words, request, -1, progress, cancel);
  try {
    std::vector<std::string> items;
    answer.Get(items);
    size_t count = 0;
    answer.Get(count);
    // A count above the packet's size is rejected before count series are allocated, so a garbled
    // count cannot ask for a huge vector.
    if (count > answer.GetBytes().size()) throw std::out_of_range("series beyond the bytes");
    std::vector<QlmDicomSeries> found(count);
    for (QlmDicomSeries& series : found) QlmImportWire::Get(answer, series);
    // Messages are added only after every series decoded, so a garbled answer adds none.
    for (const std::string& item : items) messages.Add(item);
    return found;
  } catch (const std::out_of_range&) {
    throw QlmDicomError(std::string(words.Stopped) + Garbled);
  }
}

QlmDicomVolume QlmImportClient::Read(const QlmDicomSeries& series, int first, int last,
                                     const std::function<void(double)>& progress,
                                     const std::atomic<bool>* cancel) const {
  static const Words words{"read", QlmDicomVolumeReader::Cancelled,
                           "A leitura da série parou: o processo que lê os arquivos DICOM "};
  const OwnedFd voxels(SharedFile("qlm-volume"));
  QlmDicomPacket request;
  QlmImportWire::Put(request, series);
  request.Put(first);
  request.Put(last);
  QlmDicomPacket answer = this->Call(words, request, voxels.Get(), progress, cancel);
  QlmDicomVolume volume;
  size_t count = 0;
  struct stat file {};
  try {
    answer.Get(volume.Dimensions);
    answer.Get(volume.Spacing);
    answer.Get(volume.Origin);
    answer.Get(volume.Warnings);
    answer.Get(count);
  } catch (const std::out_of_range&) {
    // A truncated answer leaves count 0, which the check below rejects.
    count = 0;
  }
  // Each voxel takes two bytes; e.g. 512 by 512 by 100 needs 26,214,400 voxels and a shared file
  // of at least 52,428,800 bytes.
  const size_t bytes = count * sizeof(uint16_t);
  const auto& d = volume.Dimensions;
  if (count == 0 || d[0] <= 0 || d[1] <= 0 || d[2] <= 0 ||
      count != static_cast<size_t>(d[0]) * static_cast<size_t>(d[1]) * static_cast<size_t>(d[2]) ||
      fstat(voxels.Get(), &file) != 0 || static_cast<size_t>(file.st_size) < bytes) {
    throw QlmDicomError(std::string(words.Stopped) + Garbled);
  }
  // Taken a part at a time, each part let go from the shared file once
  // copied, so that the volume is never held twice.
  constexpr size_t Part = QlmDicomLimits::VoxelPartBytes;
  volume.Voxels = QlmVoxelBuffer(count);
  for (size_t offset = 0; offset < bytes;) {
    const size_t length = std::min(Part, bytes - offset);
    // A short read advances by the bytes it got; zero bytes means the file ended early and the
    // answer is treated as garbled.
    const ssize_t got = pread(voxels.Get(), reinterpret_cast<char*>(volume.Voxels.data()) + offset, length,
                              static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw QlmDicomError(std::string(words.Stopped) + Garbled);
    // Punching a hole frees the copied range from the shared file while its size stays, so offsets
    // keep their meaning.
    fallocate(voxels.Get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), got);
    offset += static_cast<size_t>(got);
  }
  return volume;
}
