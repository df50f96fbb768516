// The reading process (QuorvantileImport --dicom-serve) forks the DICOM
// reading's children from its only thread: the volume's memory, mapped
// ahead on every core for a series above 16 MiB, leaves no thread behind.
// A child killed from outside is said to be, not taken for a damaged file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "ImportRun.h"
#include "ProcessTable.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomScanner.h"
#include "importer/QlmImportClient.h"

namespace fs = std::filesystem;

namespace {

// The plain series six times over, one above the other (144 slices of 256 x
// 256, 18 MiB), with one frame read from `blocking`.
QlmDicomSeries LargeSeries(const std::string& blocking) {
  QlmDicomMessages messages;
  const QlmDicomSeries plain = QlmDicomScanner().Scan({ImportRun::Series("plain")}, messages).at(0);
  QlmDicomSeries large = plain;
  large.Frames.clear();
  const double height = plain.Frames.back().Position[2] - plain.Frames.front().Position[2] + plain.VoxelSize[2];
  for (int copy = 0; copy < 6; ++copy)
    for (QlmDicomFrame frame : plain.Frames) {
      frame.Position[2] += copy * height;
      large.Frames.push_back(frame);
    }
  large.Frames.back().File = blocking;
  large.Slices = static_cast<int>(large.Frames.size());
  return large;
}

// Whether process `pid` has `file` open.
bool HasOpen(int pid, const std::string& file) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
    if (fs::read_symlink(entry.path(), error) == file) return true;
  return false;
}

// A child of the reading process of this test process that reads `file`,
// and that reading process; none while no child does.
struct ReadingChild {
  int Pid = 0;
  int ParentThreads = 0;
};
std::optional<ReadingChild> ChildReading(const std::string& file) {
  const std::vector<ProcessEntry> all = ProcessEntry::All();
  for (const ProcessEntry& reader : all)
    if (reader.Parent == getpid() && reader.Name.rfind("QuorvantileImpo", 0) == 0)
      for (const ProcessEntry& child : all)
        if (child.Parent == reader.Pid && HasOpen(child.Pid, file)) return ReadingChild{child.Pid, reader.Threads};
  return std::nullopt;
}

// A file that holds the child reading it until the test lets go.
class BlockingFile {
public:
  explicit BlockingFile(std::string path) : Path(std::move(path)) {
    if (mkfifo(this->Path.c_str(), 0600) == 0) this->Writer = open(this->Path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  }
  ~BlockingFile() { this->LetGo(); }
  BlockingFile(const BlockingFile&) = delete;
  BlockingFile& operator=(const BlockingFile&) = delete;

  bool IsOpen() const { return this->Writer >= 0; }
  void LetGo() {
    if (this->Writer >= 0) close(this->Writer);
    this->Writer = -1;
  }

  const std::string Path;

private:
  int Writer = -1;
};

// Reads `series` through the reading process on a thread of its own, and
// waits for a child of it to read `file`: none when the reading ended first.
// The file is let go when it goes.
class BlockedRead {
public:
  BlockedRead(const QlmDicomSeries& series, BlockingFile& file) : File(file) {
    this->Reading = std::thread([this, series] {
      try {
        QlmImportClient(ImportRun::Program()).Read(series, 0, 0, nullptr, nullptr);
      } catch (const std::exception& error) {
        this->Said = error.what();
      }
      this->Done = true;
    });
    while (!this->Child && !this->Done) {
      this->Child = ChildReading(file.Path);
      std::this_thread::yield();
    }
  }
  ~BlockedRead() {
    this->File.LetGo();
    if (this->Reading.joinable()) this->Reading.join();
  }
  BlockedRead(const BlockedRead&) = delete;
  BlockedRead& operator=(const BlockedRead&) = delete;

  // What the read said once it ended.
  std::string Ended() {
    this->Reading.join();
    this->Reading = std::thread();
    return this->Said;
  }

  std::optional<ReadingChild> Child;

private:
  BlockingFile& File;
  std::thread Reading;
  std::atomic<bool> Done{false};
  std::string Said;
};

// The children are looked at while one is held by a file.
TEST(DicomServeProcessTest, forks_the_children_of_a_large_series_from_its_only_thread) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  BlockingFile blocking(folder.File("blocking.dcm"));
  ASSERT_TRUE(blocking.IsOpen());
  const QlmDicomSeries series = LargeSeries(blocking.Path);
  ASSERT_GT(256.0 * 256 * 2 * series.Slices, 16.0 * (1 << 20));

  // The blocked file is refused once let go: what matters is the forking.
  const BlockedRead read(series, blocking);
  ASSERT_TRUE(read.Child) << "no child seen";
  EXPECT_EQ(read.Child->ParentThreads, 1) << "threads beside the children's parent";
}

// A SIGKILL that the reading did not send (the system's, out of memory)
// stops a child: its file may be sound.
TEST(DicomServeProcessTest, a_child_killed_from_outside_is_said_to_be_stopped_not_damaged) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  BlockingFile blocking(folder.File("blocking.dcm"));
  ASSERT_TRUE(blocking.IsOpen());
  QlmDicomMessages messages;
  const std::string plain = ImportRun::Series("plain") + "/";
  QlmDicomSeries series =
      QlmDicomScanner().Scan({plain + "slice00.dcm", plain + "slice01.dcm", plain + "slice02.dcm"}, messages).at(0);
  series.Frames.back().File = blocking.Path;

  BlockedRead read(series, blocking);
  ASSERT_TRUE(read.Child) << "no child seen";
  ASSERT_EQ(kill(read.Child->Pid, SIGKILL), 0);
  EXPECT_EQ(read.Ended(), "A decodificação do arquivo " + blocking.Path +
                              " foi interrompida de fora do programa (talvez pelo sistema, por falta de memória), o que "
                              "pode não ser defeito do arquivo.");
}

}  // namespace
