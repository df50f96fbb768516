/*
 * Spawns the server with its standard output sent into a pipe and reads its first line as the
 * port; a failing step leaves a message in Failure and port 0. The destructor stops any child that
 * was started, whether it printed a port or not.
 */
#include "QlmPeerProcess.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace {

// Reads the first line the server prints, however long its start takes on a
// loaded machine: the line ends at its newline or when the server closes its
// output (it ended without a port).
std::string ReadLine(int descriptor) {
  std::string line;
  for (char c = 0;;) {
    const ssize_t got = read(descriptor, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    // Errors other than EINTR, and end of file (0 bytes), end the line as well.
    if (got != 1 || c == '\n') return line;
    line += c;
  }
}

}  // namespace

QlmPeerProcess::QlmPeerProcess(const std::vector<std::string>& arguments) {
  int output[2];
  // O_CLOEXEC keeps the pipe ends out of the child, except the stdout copy that the dup2 action
  // makes.
  if (pipe2(output, O_CLOEXEC) != 0) {
    this->Failure = "pipe failed";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<std::string> copies(arguments);
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&this->Server, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without closing the parent's write end, ReadLine would never see end of file if the server
  // exits without printing.
  close(output[1]);
  if (spawned != 0) {
    this->Server = -1;
    this->Failure = arguments.front() + " could not be started";
    close(output[0]);
    return;
  }
  const std::string line = ReadLine(output[0]);
  close(output[0]);
  this->ServerPort = line.empty() ? 0 : std::atoi(line.c_str());
  if (this->ServerPort <= 0) {
    this->Failure = "the server printed no port: " + line;
  }
}

QlmPeerProcess::~QlmPeerProcess() {
  if (this->Server <= 0) {
    return;
  }
  kill(this->Server, SIGTERM);
  // Waits about five seconds (100 polls of 50 ms) before SIGKILL and a blocking reap.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(this->Server, nullptr, WNOHANG) == this->Server) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(this->Server, SIGKILL);
  waitpid(this->Server, nullptr, 0);
}

int QlmPeerProcess::ClosedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // With port 0 the kernel picks a free port, which getsockname reads back; the socket never
  // listens, and 0 means failure.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (probe >= 0) {
    close(probe);
  }
  return port;
}
