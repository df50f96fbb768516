// The window's side of the reading process, with readers that fail as a
// real one can: missing, silent, talking nonsense, ending without an
// answer. Each gives a Portuguese message, and the children the reader
// started are stopped with it.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "QlmTempDir.h"
#include "dicom/QlmDicomError.h"
#include "importer/QlmImportClient.h"

namespace {

// Waits, ten seconds at most, for process `pid` to end (to be gone or a zombie).
bool Ends(int pid) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  const bool done = poll(&ended, 1, 10000) == 1;
  close(handle);
  return done;
}

}  // namespace

TEST(QlmImportClientTest, AReaderLostIsSaidAndStopped) {
  struct Case {
    const char* Name;
    const char* Script;  // after a child started; empty: no program at all
    const char* Said;
  };
  const Case cases[] = {
      {"missing", "", "não pôde ser iniciado ("},
      {"silent", "wait\n", "não respondeu por 1 s e foi encerrado."},
      {"nonsense", "printf '\\001\\000\\000\\000\\000\\000\\000\\000\\377'\nwait\n",
       "deu uma resposta que não se entende."},
      {"no answer", "exit 0\n", "terminou sem responder."},
      {"killed", "kill -9 $$\n", "terminou sem responder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QlmTempDir folder;
    const std::string reader = folder.File("reader.sh"), pid = folder.File("pid");
    if (*c.Script) {
      std::ofstream(reader) << "#!/bin/sh\nsleep 60 &\necho $! > '" << pid << "'\n" << c.Script;
      std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
    }
    const QlmImportClient client(reader, std::chrono::seconds(1));
    QlmDicomMessages messages;
    std::string said;
    try {
      client.Scan({folder.Path().string()}, messages, nullptr, nullptr);
    } catch (const QlmDicomError& error) {
      said = error.what();
    }
    const std::string start = "A procura das séries parou: o processo que lê os arquivos DICOM ";
    EXPECT_EQ(said.substr(0, start.size()), start);
    EXPECT_NE(said.find(c.Said), std::string::npos) << said;
    std::ifstream written(pid);
    int child = 0;
    if (written >> child) {
      EXPECT_TRUE(Ends(child)) << "the reader's child runs on";
    }
  }
}
