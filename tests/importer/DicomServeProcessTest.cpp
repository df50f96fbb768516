// The reading process (QuorvantileImport --dicom-serve) forks the DICOM
// reading's children from its only thread: the volume's memory, mapped
// ahead on every core for a series above 16 MiB, leaves no thread behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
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

// The reading process of this test process, its threads while a child of it
// reads `file`; 0 while none does.
int ThreadsWhileAChildReads(const std::string& file) {
  const std::vector<ProcessEntry> all = ProcessEntry::All();
  for (const ProcessEntry& reader : all)
    if (reader.Parent == getpid() && reader.Name.rfind("QuorvantileImpo", 0) == 0)
      for (const ProcessEntry& child : all)
        if (child.Parent == reader.Pid && HasOpen(child.Pid, file)) return reader.Threads;
  return 0;
}

TEST(DicomServeProcessTest, forks_the_children_of_a_large_series_from_its_only_thread) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  // A file that holds its child until the test lets go: the children are
  // there to be looked at.
  const std::string blocking = folder.File("blocking.dcm");
  ASSERT_EQ(mkfifo(blocking.c_str(), 0600), 0);
  const int writer = open(blocking.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const QlmDicomSeries series = LargeSeries(blocking);
  ASSERT_GT(256.0 * 256 * 2 * series.Slices, 16.0 * (1 << 20));

  std::atomic<bool> done{false};
  std::thread read([&] {
    try {
      QlmImportClient(ImportRun::Program()).Read(series, 0, 0, nullptr, nullptr);
    } catch (const std::exception&) {
      // The blocked file is refused once let go: what matters is the forking.
    }
    done = true;
  });
  int threads = 0;
  while (threads == 0 && !done) {
    threads = ThreadsWhileAChildReads(blocking);
    std::this_thread::yield();
  }
  close(writer);
  read.join();
  EXPECT_EQ(threads, 1) << (threads == 0 ? "no child seen" : "threads beside the children's parent");
}

}  // namespace
