// The reading process (QuorvantileImport --dicom-serve) forks the DICOM
// reading's children from its only thread: the volume's memory, mapped
// ahead on several threads for a series above 16 MiB, leaves no thread
// behind; it forks no more children than the limit of threads of the test
// process that starts it, nor than the cores it may use. A file whose child
// a signal from outside stops is read again, also when the signal meets the
// new child as it starts; stopped each time, up to the reading's limit, the
// read stops saying so, never taking the file for damaged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ImportRun.h"
#include "QlmJawRegion.h"
#include "ProcessTable.h"
#include "QlmPinnedCores.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "dicom/QlmDicomLimits.h"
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

// The reading process of this test process as it is now: its threads, its
// children, and those of them that have one of `files` open.
struct ReadingProcess {
  int Pid = 0;
  int Threads = 0;
  std::vector<int> Children;
  std::vector<int> Holding;
};
std::optional<ReadingProcess> TheReadingProcess(const std::vector<std::string>& files) {
  const std::vector<ProcessEntry> all = ProcessEntry::All();
  for (const ProcessEntry& reader : all) {
    if (reader.Parent != getpid() || reader.Name.rfind("QuorvantileImpo", 0) != 0) continue;
    ReadingProcess found;
    found.Pid = reader.Pid;
    found.Threads = reader.Threads;
    for (const ProcessEntry& child : all) {
      if (child.Parent != reader.Pid || child.State == 'Z') continue;
      found.Children.push_back(child.Pid);
      if (std::any_of(files.begin(), files.end(),
                      [&child](const std::string& file) { return HasOpen(child.Pid, file); }))
        found.Holding.push_back(child.Pid);
    }
    return found;
  }
  return std::nullopt;
}

// A FIFO that holds each child reading it until the test lets go; let go,
// it is an empty file, which a child opening it later reads at once (a FIFO
// without its writer would hold that child in its open).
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
    if (this->Writer < 0) return;
    const std::string empty = this->Path + ".empty";
    std::ofstream{empty};
    std::rename(empty.c_str(), this->Path.c_str());
    close(this->Writer);
    this->Writer = -1;
  }

  const std::string Path;

private:
  int Writer = -1;
};

// Reads `series` through the reading process on a thread of its own; the
// files are let go when it goes.
class BlockedRead {
public:
  BlockedRead(const QlmDicomSeries& series, std::vector<BlockingFile*> files) : Files(std::move(files)) {
    this->Reading = std::thread([this, series] {
      try {
        this->Volume = QlmImportClient(ImportRun::Program()).Read(series, 0, 0, nullptr, nullptr);
      } catch (const std::exception& error) {
        this->Said = error.what();
      }
      this->Done = true;
    });
  }
  ~BlockedRead() {
    for (BlockingFile* file : this->Files) file->LetGo();
    if (this->Reading.joinable()) this->Reading.join();
  }
  BlockedRead(const BlockedRead&) = delete;
  BlockedRead& operator=(const BlockedRead&) = delete;

  // Waits until the reading process is as `wanted` says, and gives it as it
  // is then; none when the reading ended first.
  std::optional<ReadingProcess> WaitFor(const std::function<bool(const ReadingProcess&)>& wanted) const {
    std::vector<std::string> paths;
    for (const BlockingFile* file : this->Files) paths.push_back(file->Path);
    while (!this->Done) {
      if (const std::optional<ReadingProcess> process = TheReadingProcess(paths); process && wanted(*process))
        return process;
      std::this_thread::yield();
    }
    return std::nullopt;
  }
  // Waits for a child other than `other` to hold a file; 0 when the
  // reading ended first.
  int ChildHolding(int other = 0) const {
    const auto holding = this->WaitFor([other](const ReadingProcess& process) {
      return std::any_of(process.Holding.begin(), process.Holding.end(), [other](int pid) { return pid != other; });
    });
    if (!holding) return 0;
    return *std::find_if(holding->Holding.begin(), holding->Holding.end(), [other](int pid) { return pid != other; });
  }

  // Waits for a child other than those of `seen` to run, whatever it does;
  // 0 when the reading ended first.
  int NewChild(const std::vector<int>& seen) const {
    const auto unseen = [&seen](const ReadingProcess& process) {
      return std::find_if(process.Children.begin(), process.Children.end(), [&seen](int pid) {
        return std::find(seen.begin(), seen.end(), pid) == seen.end();
      });
    };
    const auto found = this->WaitFor([&](const ReadingProcess& process) { return unseen(process) != process.Children.end(); });
    return found ? *unseen(*found) : 0;
  }

  // What the read said once it ended: empty when it gave its volume.
  std::string Ended() {
    this->Reading.join();
    this->Reading = std::thread();
    return this->Said;
  }

  QlmDicomVolume Volume;

private:
  std::vector<BlockingFile*> Files;
  std::thread Reading;
  std::atomic<bool> Done{false};
  std::string Said;
};

// The first nine slices of the plain series, copied into `folder`, and the
// series the scan finds there.
QlmDicomSeries PlainSlicesIn(const QlmTempDir& folder) {
  QlmJawRegion::CopyPlainSlices(9, folder.Path());
  QlmDicomMessages messages;
  return QlmDicomScanner().Scan({folder.Path().string()}, messages).at(0);
}

// The first nine slices of the plain series, the fifth's file set aside
// and a FIFO in its place, which holds the child that reads it; made sound
// again, the next child reads the file.
struct HeldSlice {
  static std::string SetAside(const std::string& sound, const std::string& aside) {
    fs::rename(sound, aside);
    return sound;
  }
  void MakeSound() const { fs::rename(this->Aside, this->Sound); }

  QlmTempDir Folder;
  const QlmDicomSeries Series = PlainSlicesIn(Folder);
  const std::string Sound = Series.Frames.at(4).File;
  const std::string Aside = Folder.File("aside");
  BlockingFile Blocking{SetAside(Sound, Aside)};
};

// The read of HeldSlice's series ended in the whole volume, each slice the head CT's.
void ExpectTheWholeHeadCT(BlockedRead& read) {
  ASSERT_EQ(read.Ended(), "");
  EXPECT_EQ(read.Volume.Dimensions, (std::array<int, 3>{256, 256, 9}));
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(read.Volume, 0), 0u);
  EXPECT_EQ(read.Volume.Warnings, std::vector<std::string>());
}

// The children are looked at while one is held by a file; the volume is
// mapped ahead on several threads.
TEST(DicomServeProcessTest, forks_the_children_of_a_large_series_from_its_only_thread) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmThreadLimit threads(3);
  QlmTempDir folder;
  BlockingFile blocking(folder.File("blocking.dcm"));
  ASSERT_TRUE(blocking.IsOpen());
  const QlmDicomSeries series = LargeSeries(blocking.Path);
  ASSERT_GT(256.0 * 256 * 2 * series.Slices, 16.0 * (1 << 20));

  // The blocked file is refused once let go: what matters is the forking.
  const BlockedRead read(series, {&blocking});
  const auto held = read.WaitFor([](const ReadingProcess& process) { return !process.Holding.empty(); });
  ASSERT_TRUE(held) << "no child seen";
  EXPECT_EQ(held->Threads, 1 + QlmThreadLimit::RuntimeThreads) << "threads beside the children's parent";
}

// The reading process that a test process starts takes its limit of
// threads (QLM_TEST_THREADS) up to the cores it may use: its children, each
// held by the last file they take, are no more than either.
TEST(DicomServeProcessTest, forks_as_many_children_as_its_limit_of_threads_within_its_cores) {
  QLM_REQUIRE_JAW_SERIES();
  struct Limits {
    int Threads;
    int Cores;  // 0: all those the test process may use
  };
  for (const Limits limits : {Limits{1, 0}, Limits{2, 0}, Limits{40, 1}}) {
    SCOPED_TRACE(std::to_string(limits.Threads) + " threads on " + std::to_string(limits.Cores) + " cores");
    const QlmPinnedCores pinned(limits.Cores > 0 ? limits.Cores : QlmPinnedCores::Allowed());
    ASSERT_TRUE(pinned.IsPinned());
    const QlmThreadLimit threads(limits.Threads);
    const size_t limit = static_cast<size_t>(std::min(limits.Threads, QlmPinnedCores::Allowed()));
    QlmTempDir folder;
    QlmDicomSeries series = PlainSlicesIn(folder);
    // Each child is held by the last file it takes, after the sound ones.
    std::vector<std::unique_ptr<BlockingFile>> blocking;
    std::vector<BlockingFile*> files;
    for (size_t k = series.Frames.size() - 3; k < series.Frames.size(); ++k) {
      blocking.push_back(std::make_unique<BlockingFile>(folder.File("blocking" + std::to_string(k) + ".dcm")));
      ASSERT_TRUE(blocking.back()->IsOpen());
      files.push_back(blocking.back().get());
      series.Frames[k].File = blocking.back()->Path;
    }
    const BlockedRead read(series, files);
    const auto held = read.WaitFor([limit](const ReadingProcess& process) { return process.Holding.size() >= limit; });
    ASSERT_TRUE(held) << "fewer children than " << limit << " seen";
    EXPECT_EQ(held->Children.size(), limit);
  }
}

// A SIGKILL that the reading did not send (the system's, out of memory)
// stops a child on a sound file: the file is read again in a new child,
// and the volume comes out whole, each slice the head CT's.
TEST(DicomServeProcessTest, a_file_whose_child_is_killed_from_outside_is_read_again) {
  QLM_REQUIRE_JAW_SERIES();
  HeldSlice held;
  ASSERT_TRUE(held.Blocking.IsOpen());

  BlockedRead read(held.Series, {&held.Blocking});
  const int child = read.ChildHolding();
  ASSERT_GT(child, 0) << "no child seen";
  // The child keeps the FIFO; the next one opens the sound file.
  held.MakeSound();
  ASSERT_EQ(kill(child, SIGKILL), 0);
  ExpectTheWholeHeadCT(read);
}

// Whether process `pid` ended: it is gone, or a zombie its parent has not waited for.
bool HasEnded(int pid) {
  for (const ProcessEntry& process : ProcessEntry::All())
    if (process.Pid == pid) return process.State == 'Z';
  return true;
}

// The new child of a file whose child was killed is stopped too (a SIGTERM)
// as soon as it is seen, whether it said which file it reads or not: the
// file is read again, and the volume comes out whole. The reading process
// is held still meanwhile, so that the file is sound again before a third
// child reads it, and the second, held by the file, goes no further.
TEST(DicomServeProcessTest, a_file_whose_new_child_is_stopped_from_outside_as_it_starts_is_read_again) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmThreadLimit one(1);
  HeldSlice held;
  ASSERT_TRUE(held.Blocking.IsOpen());

  BlockedRead read(held.Series, {&held.Blocking});
  const int first = read.ChildHolding();
  ASSERT_GT(first, 0) << "no child seen";
  ASSERT_EQ(kill(first, SIGKILL), 0);
  const int second = read.NewChild({first});
  ASSERT_GT(second, 0) << "no new child seen";
  const std::optional<ReadingProcess> reader = TheReadingProcess({});
  ASSERT_TRUE(reader);
  ASSERT_EQ(kill(reader->Pid, SIGSTOP), 0);
  EXPECT_EQ(kill(second, SIGTERM), 0);
  while (!HasEnded(second)) std::this_thread::yield();
  held.MakeSound();
  ASSERT_EQ(kill(reader->Pid, SIGCONT), 0);
  ExpectTheWholeHeadCT(read);
}

// Each child that reads a file stopped from outside, a SIGKILL and a
// SIGTERM in turn, each new one as soon as it is seen: the read stops at
// the reading's limit (its own choice), saying the file's reading was
// stopped from outside, never that the file is damaged.
TEST(DicomServeProcessTest, a_file_whose_children_keep_being_stopped_from_outside_stops_the_read_saying_so) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmThreadLimit one(1);
  QlmTempDir folder;
  BlockingFile blocking(folder.File("blocking.dcm"));
  ASSERT_TRUE(blocking.IsOpen());
  QlmDicomMessages messages;
  const std::string plain = ImportRun::Series("plain") + "/";
  QlmDicomSeries series =
      QlmDicomScanner().Scan({plain + "slice00.dcm", plain + "slice01.dcm", plain + "slice02.dcm"}, messages).at(0);
  series.Frames.back().File = blocking.Path;

  BlockedRead read(series, {&blocking});
  std::vector<int> stopped = {read.ChildHolding()};
  ASSERT_GT(stopped.front(), 0) << "no child seen";
  ASSERT_EQ(kill(stopped.front(), SIGKILL), 0);
  for (int child; (child = read.NewChild(stopped)) > 0;) {
    EXPECT_EQ(kill(child, stopped.size() % 2 ? SIGTERM : SIGKILL), 0);
    stopped.push_back(child);
  }
  EXPECT_EQ(read.Ended(), "A decodificação do arquivo " + blocking.Path +
                              " foi interrompida de fora do programa (talvez pelo sistema, por falta de memória) a cada "
                              "vez que foi tentada, o que não é defeito do arquivo.");
  EXPECT_EQ(stopped.size(), static_cast<size_t>(QlmDicomLimits::OutsideStops));
}

}  // namespace
