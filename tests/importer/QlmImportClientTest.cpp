// The window's side of the reading process, with readers that fail as a
// real one can: missing, silent, talking nonsense, ending without an
// answer. Each gives a Portuguese message, and the children the reader
// started are stopped with it. A sanitizer's report or an abort of the
// program's own code in the reader's children is the program's fault, never
// a refusal. The real reading process with several children, under the
// sanitizers.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "ImportRun.h"
#include "QlmJawRegion.h"
#include "QlmPinnedCores.h"
#include "QlmScopedEnvironment.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomScanner.h"
#include "importer/QlmImportClient.h"
#include "importer/QlmImportRefusal.h"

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

// The sanitizers' options of the environment, each asking `option` too.
std::map<std::string, std::string> SanitizerOptionsWith(const std::string& option) {
  std::map<std::string, std::string> options;
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char* given = std::getenv(name);
    options[name] = given && *given ? std::string(given) + ":" + option : option;
  }
  return options;
}

// The folder of the plain series in the test data.
std::string PlainSeries() { return std::string(QlmTestData::JawSeries) + "/plain/"; }

// Its first three slices, the series the scan finds in them.
QlmDicomSeries ThreePlainSlices() {
  std::vector<std::string> slices;
  for (const char* name : {"slice00.dcm", "slice01.dcm", "slice02.dcm"})
    slices.push_back(QlmTestData::Path(PlainSeries() + name).string());
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(slices, messages);
  EXPECT_EQ(series.size(), 1u);
  return series.at(0);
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

// The program's own code failing in the reading process's children (an
// abort, an exception in the header reading, within the decoder's own
// guard or before a file's work): the window's side says so, naming the
// file, and never as a refusal or a damaged file.
TEST(QlmImportClientTest, AFaultOfTheProgramsCodeInTheReadersChildrenIsTheProgramsFault) {
  QLM_REQUIRE_TEST_DATA(PlainSeries() + "slice00.dcm");
  const QlmDicomSeries series = ThreePlainSlices();
  const std::string plain = QlmTestData::Path(PlainSeries()).string(),
                    end = " foi interrompida por uma falha do próprio programa, não do arquivo.";
  const struct {
    const char* Fault;
    const char* Start;
  } cases[] = {
      {"an abort", "A decodificação do arquivo "},
      {"a std::logic_error in the header reading", "A leitura do arquivo "},
      {"a std::logic_error in the decoding", "A decodificação do arquivo "},
      {"a std::runtime_error before a file's work", "A decodificação do arquivo "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fault);
    const QlmScopedEnvironment planted(std::map<std::string, std::string>{{"QLM_PLANTED_FAULT", c.Fault}});
    const QlmImportClient client(QLM_PLANTED_FAULT_IMPORT);
    try {
      QlmDicomMessages messages;
      if (std::string(c.Start) == "A leitura do arquivo ")
        client.Scan({plain + "slice00.dcm"}, messages, nullptr, nullptr);
      else
        client.Read(series, 0, 0, nullptr, nullptr);
      ADD_FAILURE() << "the reading went on";
    } catch (const QlmDicomIsolation::ProgramFault& fault) {
      const std::string said = fault.what();
      EXPECT_EQ(said.substr(0, std::string(c.Start).size() + plain.size()), c.Start + plain) << said;
      EXPECT_EQ(said.substr(said.size() - end.size()), end) << said;
    }
  }
}

// The reading process as the window starts it, with several children, under
// the sanitizers: a sound series comes whole, each slice the head CT's, and
// damaged files, three in a row, refuse the read naming them, the children
// ended after their leak check.
TEST(QlmImportClientTest, TheReadingProcessReadsWithSeveralChildren) {
  QLM_REQUIRE_TEST_DATA(PlainSeries() + "slice00.dcm");
  const QlmThreadLimit children(3);
  QlmTempDir folder;
  QlmJawRegion::CopyPlainSlices(9, folder.Path());
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> found = QlmDicomScanner().Scan({folder.Path().string()}, messages);
  ASSERT_EQ(found.size(), 1u);
  const QlmImportClient client(ImportRun::Program());
  const QlmDicomVolume volume = client.Read(found.front(), 0, 0, nullptr, nullptr);
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, 9}));
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, 0), 0u);

  const std::string refused = QlmJawRegion::DamageThreeSlices(folder.Path());
  try {
    client.Read(found.front(), 0, 0, nullptr, nullptr);
    ADD_FAILURE() << "the read went on";
  } catch (const QlmImportRefusal& refusal) {
    EXPECT_NE(std::string(refusal.what()).find(refused), std::string::npos) << refusal.what();
  }
}

// A fault planted in the children of the reading process, where the
// environment asks the sanitizers for another exit status than theirs, and
// leaves a fault's signal unhandled: one that each runtime reports,
// AddressSanitizer's and UndefinedBehaviorSanitizer's (the leak check's
// status is the program's own), and one that the system stops.
TEST(QlmImportClientTest, ASanitizersReportInTheReadersChildrenIsTheProgramsFault) {
  QLM_REQUIRE_TEST_DATA(PlainSeries() + "slice00.dcm");
  const QlmDicomSeries series = ThreePlainSlices();
  // One child, its report's stack unnamed: the report is expected, its cost is not.
  const QlmPinnedCores pinned(1);
  ASSERT_TRUE(pinned.IsPinned());
  const QlmScopedEnvironment otherStatus(SanitizerOptionsWith("exitcode=1:handle_segv=0:symbolize=0"));
  for (const char* fault : {"a read past a buffer", "a signed overflow", "a wild pointer"}) {
    SCOPED_TRACE(fault);
    const QlmScopedEnvironment planted(std::map<std::string, std::string>{{"QLM_PLANTED_FAULT", fault}});
    EXPECT_THROW(QlmImportClient(QLM_PLANTED_FAULT_IMPORT).Read(series, 0, 0, nullptr, nullptr),
                 QlmDicomIsolation::SanitizerReport);
  }
}
