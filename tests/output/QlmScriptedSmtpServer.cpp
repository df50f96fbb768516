/*
 * Runs a scripted SMTP peer for a single client on a background thread. The constructor binds a
 * free port and starts Run, which accepts one connection, executes the steps in order and stops at
 * the first that fails. Incoming bytes collect in Buffer, which only the worker touches. The
 * recorded lines, DATA streams and mismatch are guarded by Lock, so the test thread can copy them
 * while the script runs. Stop, set by the destructor, ends the polling loops, and Done tells
 * WaitUntilDone the script is over while the connection stays open.
 */
#include "QlmScriptedSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Both the wait for a client and the silence allowed between reads end after this long, counted in
// PollStepMs steps.
constexpr int IoTimeOutMs = 20000;
constexpr int PollStepMs = 20;

bool SendAll(int client, const char* bytes, size_t count) {
  while (count > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the test process.
    const ssize_t sent = send(client, bytes, count, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}

}  // namespace

QlmScriptedSmtpServer::QlmScriptedSmtpServer(std::vector<Step> script, const std::string& host) {
  this->Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // sin_port stays zero, so bind lets the system pick a free port; getsockname then reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  socklen_t length = sizeof address;
  // If any call fails, ListenPort stays 0 and the worker waits out its accept loop without a
  // client.
  if (this->Listener >= 0 && inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1 &&
      bind(this->Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      listen(this->Listener, 1) == 0 &&
      getsockname(this->Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    this->ListenPort = ntohs(address.sin_port);
  }
  // The worker starts last, so Listener and ListenPort are set before Run reads them.
  this->Worker = std::thread(&QlmScriptedSmtpServer::Run, this, std::move(script));
}

QlmScriptedSmtpServer::~QlmScriptedSmtpServer() {
  this->Stop = true;
  // Joining before closing Listener keeps the descriptor valid while the worker may still poll it.
  // Stop ends the polling loops within one step, so the join does not wait out a 20 s timeout.
  this->Worker.join();
  if (this->Listener >= 0) close(this->Listener);
}

void QlmScriptedSmtpServer::WaitUntilDone() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(IoTimeOutMs);
  // Returns after 20 s even if the script has not finished, and the caller is not told which case
  // happened.
  while (!this->Done && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(PollStepMs));
  }
}

std::vector<std::string> QlmScriptedSmtpServer::Lines() const {
  std::lock_guard<std::mutex> guard(this->Lock);
  return this->ReceivedLines;
}

std::vector<std::string> QlmScriptedSmtpServer::DataStreams() const {
  std::lock_guard<std::mutex> guard(this->Lock);
  return this->ReceivedData;
}

std::string QlmScriptedSmtpServer::Mismatch() const {
  std::lock_guard<std::mutex> guard(this->Lock);
  return this->FirstMismatch;
}

void QlmScriptedSmtpServer::Run(std::vector<Step> script) {
  int client = -1;
  // Polls in 20 ms steps so Stop is noticed; waited counts steps, so at most 1000 polls happen
  // before giving up.
  for (int waited = 0; client < 0 && waited < IoTimeOutMs && !this->Stop; waited += PollStepMs) {
    pollfd wait{this->Listener, POLLIN, 0};
    if (poll(&wait, 1, PollStepMs) > 0) client = accept4(this->Listener, nullptr, nullptr, SOCK_CLOEXEC);
  }
  for (const Step& step : script) {
    // A Close step has already closed the socket, so client is cleared: the next step then ends
    // the script and the final close is skipped.
    if (client < 0 || this->Stop || !this->RunStep(client, step)) break;
    if (step.kind == Step::Kind::Close) client = -1;
  }
  this->Done = true;
  // Keep the connection open (and silent) until the test is over.
  while (client >= 0 && !this->Stop) std::this_thread::sleep_for(std::chrono::milliseconds(PollStepMs));
  if (client >= 0) close(client);
}

bool QlmScriptedSmtpServer::RunStep(int client, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Send:
      return SendAll(client, step.text.data(), step.text.size());
    case Step::Kind::Drip:
      for (const char c : step.text) {
        if (!SendAll(client, &c, 1)) return false;
        // For Drip, count is the delay in milliseconds after each byte.
        std::this_thread::sleep_for(std::chrono::milliseconds(step.count));
      }
      return true;
    case Step::Kind::Expect: {
      std::string line;
      // line still holds its CRLF. The recorded copy drops those two bytes, but a mismatch stores
      // the line with them.
      const bool read = this->ReadUntil(client, "\r\n", line);
      std::lock_guard<std::mutex> guard(this->Lock);
      if (read) this->ReceivedLines.push_back(line.substr(0, line.size() - 2));
      // compare succeeds only when the line begins with the whole prefix, so a line shorter than
      // the prefix is a mismatch.
      if (read && line.compare(0, step.text.size(), step.text) == 0) return true;
      // Run stops after this false return, so FirstMismatch is set at most once per run.
      this->FirstMismatch = read ? line : "nothing instead of " + step.text;
      return false;
    }
    case Step::Kind::ReadData: {
      std::string data;
      // The stream keeps its terminating CRLF.CRLF, and any bytes after it stay in Buffer.
      if (!this->ReadUntil(client, "\r\n.\r\n", data)) return false;
      std::lock_guard<std::mutex> guard(this->Lock);
      this->ReceivedData.push_back(data);
      return true;
    }
    case Step::Kind::ReadBytes:
      // Bytes are only collected, not consumed; they stay in Buffer for a later ReadUntil or
      // ReadToEnd.
      while (this->Buffer.size() < step.count) {
        if (!this->Receive(client)) return false;
      }
      return true;
    case Step::Kind::ReadToEnd: {
      // Ends alike on close, error or 20 s of silence, and the bytes are recorded in each case.
      while (this->Receive(client)) {
      }
      std::lock_guard<std::mutex> guard(this->Lock);
      // This includes anything earlier steps left unread in Buffer.
      this->ReceivedData.push_back(this->Buffer);
      this->Buffer.clear();
      return true;
    }
    case Step::Kind::Close:
      close(client);
      return true;
    case Step::Kind::Wait:
      std::this_thread::sleep_for(std::chrono::milliseconds(step.count));
      return true;
  }
  // Reached only for a kind outside the enum.
  return false;
}

// Reads until the buffer holds `terminator`, then moves everything up to and
// with it into `read`.
bool QlmScriptedSmtpServer::ReadUntil(int client, const std::string& terminator, std::string& read) {
  for (;;) {
    // Searching the whole buffer each time also finds a terminator that arrived with an earlier
    // read.
    const size_t end = this->Buffer.find(terminator);
    if (end != std::string::npos) {
      read = this->Buffer.substr(0, end + terminator.size());
      // Anything after the terminator, such as a pipelined command, stays for the next step.
      this->Buffer.erase(0, end + terminator.size());
      return true;
    }
    if (!this->Receive(client)) return false;
  }
}

// Appends what the client sends next; false when it closed, failed or stayed silent too long.
bool QlmScriptedSmtpServer::Receive(int client) {
  // Returns false after about 20 s without data, or as soon as Stop is set.
  for (int waited = 0; waited < IoTimeOutMs && !this->Stop; waited += PollStepMs) {
    pollfd wait{client, POLLIN, 0};
    // Any nonzero result, including an error or hang-up, goes on to recv, whose zero or negative
    // return ends the wait.
    if (poll(&wait, 1, PollStepMs) == 0) continue;
    char bytes[65536];
    const ssize_t received = recv(client, bytes, sizeof bytes, 0);
    // 0 means the client closed the connection.
    if (received <= 0) return false;
    this->Buffer.append(bytes, static_cast<size_t>(received));
    return true;
  }
  return false;
}
