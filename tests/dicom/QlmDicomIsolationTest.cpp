// Work in child processes: what each item's child does comes back as its
// result, its exception or its death, and the other items go on; an item
// whose child a signal from outside stops is worked again, up to a bound;
// an abort or an exception of the program's own code and a sanitizer's
// report in a child are the program's fault, said as such.
#include "QlmBytes.h"
#include "QlmIsolationRun.h"
#include "QlmJawRegion.h"
#include "QlmPinnedCores.h"
#include "QlmPlantedFault.h"
#include "QlmPlantedFaults.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "dicom/QlmDicomDamage.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomSanitizer.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "platform/QlmVoxelBuffer.h"

#include <gdcmException.h>
#include <gdcmSequenceOfFragments.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Status = QlmDicomIsolation::Status;

// An assertion of the DICOM library's own code, as a damaged file may trip
// one (Debian's GDCM keeps them): a fragment asked beyond those there are.
void LibraryAssertion() { (void)gdcm::SequenceOfFragments().GetFragment(1); }

// A SIGKILL that the run did not send (the system's, out of memory) is told
// from a crash: the item may be sound.
TEST(DicomIsolation, each_item_comes_back_as_its_childs_result_exception_or_death) {
  const auto work = [](int item) -> std::string {
    switch (item % 5) {
      case 1: throw QlmDicomError("falhou " + std::to_string(item));
      case 2:
        LibraryAssertion();
        return "no assertion";
      case 3: return std::string(1 << 20, static_cast<char>('a' + item));  // more than a pipe holds
      case 4:
        raise(SIGKILL);
        return "not killed";
      default: return "item " + std::to_string(item);
    }
  };
  const std::map<int, QlmIsolationRun::Outcome> outcomes = QlmIsolationRun::RunAll(10, work);
  ASSERT_EQ(outcomes.size(), 10u);
  for (int item = 0; item < 10; ++item) {
    const QlmIsolationRun::Outcome expected[] = {{Status::Done, "item " + std::to_string(item)},
                                                 {Status::Failed, "falhou " + std::to_string(item)},
                                                 {Status::Crashed, ""},
                                                 {Status::Done, std::string(1 << 20, static_cast<char>('a' + item))},
                                                 {Status::Killed, ""}};
    EXPECT_EQ(outcomes.at(item), expected[item % 5]) << "item " << item;
  }
}

// Whose an exception out of a child's work is: the item's where it is the
// reading's word on the file, an allocation refused by the item's memory
// limit or the DICOM library's own error (GDCM throws its Exception, and C
// strings); any other std::exception is the program's fault.
TEST(DicomIsolation, an_exception_is_the_items_only_from_the_reading_the_memory_limit_or_the_dicom_library) {
  const struct {
    const char* Name;
    void (*Throw)();
    QlmIsolationRun::Outcome Expected;
  } cases[] = {
      {"QlmDicomError", [] { throw QlmDicomError("O arquivo x é recusado."); }, {Status::Failed, "O arquivo x é recusado."}},
      {"QlmDicomDamage", [] { throw QlmDicomDamage("O arquivo x está danificado."); },
       {Status::Failed, "O arquivo x está danificado."}},
      {"std::bad_alloc", [] { throw std::bad_alloc(); }, {Status::Failed, std::bad_alloc().what()}},
      {"gdcm::Exception", [] { throw gdcm::Exception("Wrong Length"); }, {Status::Failed, gdcm::Exception("Wrong Length").what()}},
      {"a C string", [] { throw "Impossible to backtrack"; }, {Status::Failed, ""}},
      {"std::logic_error", [] { throw std::logic_error("rows < 0"); }, {Status::Faulted, ""}},
      {"std::runtime_error", [] { throw std::runtime_error("no frame"); }, {Status::Faulted, ""}},
      {"std::out_of_range", [] { (void)std::vector<int>().at(1); }, {Status::Faulted, ""}},
  };
  const auto outcomes = QlmIsolationRun::RunAll(static_cast<int>(std::size(cases)), [&cases](int item) {
    cases[item].Throw();
    return std::string("ran");
  });
  for (size_t item = 0; item < std::size(cases); ++item)
    EXPECT_EQ(outcomes.at(static_cast<int>(item)), cases[item].Expected) << cases[item].Name;
}

// Whose an abort in a child is: the DICOM library's, which a damaged file
// may make it take, is the item's crash; an abort, a std::terminate or a
// failed assertion of the program's own code is the program's fault.
TEST(DicomIsolation, an_abort_is_the_items_crash_only_inside_the_dicom_library) {
  std::vector<QlmPlantedFaults::Fault> ends = {{"the DICOM library's assertion", LibraryAssertion}};
  ends.insert(ends.end(), QlmPlantedFaults::Aborts().begin(), QlmPlantedFaults::Aborts().end());
  const auto outcomes = QlmIsolationRun::RunAll(static_cast<int>(ends.size()), [&ends](int item) {
    ends[item].Plant();
    return std::string("ran");
  });
  for (size_t item = 0; item < ends.size(); ++item)
    EXPECT_EQ(outcomes.at(static_cast<int>(item)),
              (QlmIsolationRun::Outcome{item == 0 ? Status::Crashed : Status::Faulted, ""}))
        << ends[item].Name;
}

// The program's own code failing in a file's child, where the child meets
// it (an abort or an exception before a file's work, an exception in the
// header reading or within the decoder's own guard): the scan and the read
// that meet it stop, naming the file and saying that the fault is the
// program's; the others read the files.
TEST(DicomIsolation, a_fault_of_the_programs_code_stops_the_reading_naming_the_file) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  const std::string plain = QlmJawRegion::Series("plain") + "/";
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series =
      QlmDicomScanner().Scan({plain + "slice00.dcm", plain + "slice01.dcm", plain + "slice02.dcm"}, messages);
  ASSERT_EQ(series.size(), 1u);
  const std::string fault = " foi interrompida por uma falha do próprio programa, não do arquivo.";
  std::vector<QlmPlantedFaults::Fault> faults = {QlmPlantedFaults::Named("a failed assertion")};
  faults.insert(faults.end(), QlmPlantedFaults::Throws().begin(), QlmPlantedFaults::Throws().end());
  for (const QlmPlantedFaults::Fault& planted : faults) {
    SCOPED_TRACE(planted.Name);
    const QlmPlantedFault fails(planted.Plant, planted.At);
    try {
      EXPECT_EQ(QlmDicomScanner().Scan({plain + "slice01.dcm"}, messages).size(), 1u);
      EXPECT_EQ(planted.At, QlmDicomIsolation::Seam::Decoding) << "the scan went on";
    } catch (const QlmDicomIsolation::ProgramFault& stopped) {
      EXPECT_NE(planted.At, QlmDicomIsolation::Seam::Decoding);
      EXPECT_EQ(stopped.what(), "A leitura do arquivo " + plain + "slice01.dcm" + fault);
    }
    try {
      EXPECT_EQ(QlmDicomVolumeReader().Read(series.front()).Dimensions[2], 3);
      EXPECT_EQ(planted.At, QlmDicomIsolation::Seam::HeaderReading) << "the read went on";
    } catch (const QlmDicomIsolation::ProgramFault& stopped) {
      EXPECT_NE(planted.At, QlmDicomIsolation::Seam::HeaderReading);
      const std::string said = stopped.what(), start = "A decodificação do arquivo " + plain + "slice0";
      EXPECT_EQ(said.substr(0, start.size()), start) << said;
      EXPECT_EQ(said.substr(said.size() - fault.size()), fault) << said;
    }
  }
}

// The tries at `item` so far, this one counted: each try adds a byte to its file in `folder`.
int Try(const QlmTempDir& folder, int item) {
  const int fd = open(folder.File(std::to_string(item)).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  struct stat file {};
  const bool counted = fd >= 0 && write(fd, "t", 1) == 1 && fstat(fd, &file) == 0;
  if (fd >= 0) close(fd);
  return counted ? static_cast<int>(file.st_size) : 0;
}

// A signal from outside (a SIGKILL, a SIGTERM) may stop a child on a sound
// item: the item is worked again in a new child, and given up only when its
// children were stopped so as many times as the reading's limit, its own
// choice (QlmDicomLimits::OutsideStops).
TEST(DicomIsolation, an_item_whose_child_is_stopped_from_outside_is_worked_again_up_to_the_limit) {
  QlmTempDir folder;
  const auto work = [&folder](int item) -> std::string {
    const int tries = Try(folder, item);
    if (item == 1) raise(tries % 2 ? SIGKILL : SIGTERM);
    if (item == 0 && tries == 1) raise(SIGKILL);
    if (item == 2 && tries < QlmDicomLimits::OutsideStops) raise(SIGTERM);
    return "try " + std::to_string(tries);
  };
  const std::map<int, QlmIsolationRun::Outcome> outcomes = QlmIsolationRun::RunAll(4, work);
  const std::map<int, QlmIsolationRun::Outcome> expected = {
      {0, {Status::Done, "try 2"}},
      {1, {Status::Killed, ""}},
      {2, {Status::Done, "try " + std::to_string(QlmDicomLimits::OutsideStops)}},
      {3, {Status::Done, "try 1"}}};
  EXPECT_EQ(outcomes, expected);
  EXPECT_EQ(Try(folder, 1), QlmDicomLimits::OutsideStops + 1) << "tries at the item stopped each time";
}

// While set, each child this process forks is held right after its fork,
// before it says which item it takes, until a signal ends it; it writes
// its number to `heldChildren` first.
std::atomic<bool> holdChildren{false};
int heldChildren[2] = {-1, -1};
void HoldChild() {
  if (!holdChildren) return;
  const pid_t pid = getpid();
  if (write(heldChildren[1], &pid, sizeof pid) != sizeof pid) _exit(1);
  for (;;) pause();
}

// The new child of an item whose child was killed (a SIGKILL) is stopped
// too (a SIGTERM) before it says that it took the item: the item is worked
// again in a third child, never lost as a crash.
TEST(DicomIsolation, an_item_whose_new_child_is_stopped_from_outside_before_it_starts_is_worked_again) {
  static const bool holding =
      pipe2(heldChildren, O_CLOEXEC | O_NONBLOCK) == 0 && pthread_atfork(nullptr, nullptr, HoldChild) == 0;
  ASSERT_TRUE(holding);
  const QlmThreadLimit one(1);
  QlmTempDir folder;
  const auto work = [&folder](int item) -> std::string {
    const int tries = Try(folder, item);
    if (item == 0 && tries == 1) raise(SIGKILL);
    return "try " + std::to_string(tries);
  };
  std::map<int, QlmIsolationRun::Outcome> outcomes;
  bool started = false;
  pid_t held = 0;
  QlmDicomIsolation::Run(
      2, work, [&outcomes](int item, Status status, std::string& bytes) { outcomes[item] = {status, bytes}; },
      // Asked after the first child's fork, and after each step of the run.
      [&] {
        if (!started) holdChildren = started = true;
        if (held == 0 && read(heldChildren[0], &held, sizeof held) == sizeof held) {
          holdChildren = false;
          EXPECT_EQ(kill(held, SIGTERM), 0);
        }
        return false;
      });
  holdChildren = false;
  EXPECT_GT(held, 0) << "no child held";
  const std::map<int, QlmIsolationRun::Outcome> expected = {{0, {Status::Done, "try 2"}}, {1, {Status::Done, "try 1"}}};
  EXPECT_EQ(outcomes, expected);
}

// Whether the page of `address` is mapped in this process, asked without
// touching it: a fault would be a sanitizer's report in the sanitized build.
bool Mapped(const volatile void* address) {
  const auto page = reinterpret_cast<uintptr_t>(address) & ~(static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
  return msync(reinterpret_cast<void*>(page), 1, MS_ASYNC) == 0;
}

// The parent writes results into such a buffer while the children run: a
// child that shared its pages would make the system copy each page written.
// Memory mapped after the buffer went is the children's again.
// Mapped ahead on two threads, which have ended when it is made.
TEST(DicomIsolation, a_voxel_buffer_is_zero_and_out_of_the_childrens_reach_until_it_goes) {
  const auto read = [](const volatile uint16_t* value) {
    return QlmIsolationRun::RunAll(1, [value](int) { return Mapped(value) ? std::to_string(*value) : "unmapped"; });
  };
  const QlmThreadLimit threads(2);
  // A runtime may start a thread of its own with the process's first
  // (ThreadSanitizer does): it is there before the count.
  std::thread([] {}).join();
  volatile uint16_t* middle = nullptr;
  {
    const size_t threadsBefore = QlmThreadLimit::ProcessThreads();
    QlmVoxelBuffer results(size_t{3} << 20);
    EXPECT_EQ(QlmThreadLimit::ProcessThreads(), threadsBefore);
    ASSERT_EQ(results.size(), size_t{3} << 20);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), static_cast<std::ptrdiff_t>(results.size()));
    middle = &results[results.size() / 2];
    *middle = 7;
    EXPECT_EQ(read(middle).at(0), (QlmIsolationRun::Outcome{Status::Done, "unmapped"}));
  }
  std::vector<uint16_t> later(size_t{3} << 20, 9);
  EXPECT_EQ(read(&later[later.size() / 2]).at(0), (QlmIsolationRun::Outcome{Status::Done, "9"}));
}

// The forks of this process, counted in the parent.
std::atomic<int> forks{0};
void CountFork() { ++forks; }

// As many children as the process may use cores: pinned to one, one child
// takes every item.
TEST(DicomIsolation, forks_no_more_children_than_the_cores_the_process_may_use) {
  static const bool counting = pthread_atfork(nullptr, CountFork, nullptr) == 0;
  ASSERT_TRUE(counting);
  const QlmPinnedCores pinned(1);
  ASSERT_TRUE(pinned.IsPinned());
  forks = 0;
  const auto outcomes = QlmIsolationRun::RunAll(4, [](int item) { return std::to_string(item); });
  EXPECT_EQ(outcomes.size(), 4u);
  EXPECT_EQ(forks.load(), 1);
}

// Only the sanitized build's sanitizers report (QlmDicomSanitizer): the
// others' children cannot tell an overflow or a leak, only the status. A
// fault the system stops (the wild pointer) is the sanitizer's to report
// too, never a crash that a damaged file could have made.
TEST(DicomIsolation, a_sanitizers_report_in_a_child_ends_the_run_as_the_programs_fault) {
  std::vector<QlmPlantedFaults::Fault> faults = {{"the report's status", [] { _exit(QlmDicomSanitizer::ReportedStatus); }}};
  if (QlmDicomSanitizer::Active) faults.insert(faults.end(), QlmPlantedFaults::All().begin(), QlmPlantedFaults::All().end());
  for (const QlmPlantedFaults::Fault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    const auto work = [&fault](int) {
      fault.Plant();
      return std::string("ran");
    };
    EXPECT_THROW(QlmIsolationRun::RunAll(1, work), QlmDicomIsolation::SanitizerReport);
  }
}

// Whether this process has no child left, running or ended.
bool NoChildLeft() {
  errno = 0;
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// A run of several children that the caller cancels: the children on an
// item are stopped, the others end, none is left, and no result comes after.
TEST(DicomIsolation, a_cancelled_run_of_several_children_leaves_none) {
  const QlmThreadLimit children(3);
  std::vector<int> reported;
  QlmDicomIsolation::Run(
      8,
      [](int item) {
        if (item > 0) pause();
        return std::string("ran");
      },
      [&reported](int item, Status, std::string&) { reported.push_back(item); },
      [&reported] { return !reported.empty(); });
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_TRUE(NoChildLeft());
}

// A read of several children that damaged files refuse (three in a row, a
// gap wider than the reading fills): the refusal names them, the children
// end after the leak check of their last file, and none is left.
TEST(DicomIsolation, a_refused_read_of_several_children_names_the_file_and_leaves_none) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  const QlmThreadLimit children(3);
  QlmTempDir folder;
  QlmJawRegion::CopyPlainSlices(9, folder.Path());
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({folder.Path().string()}, messages);
  ASSERT_EQ(series.size(), 1u);
  const std::string refused = QlmJawRegion::DamageThreeSlices(folder.Path());
  try {
    QlmDicomVolumeReader().Read(series.front());
    ADD_FAILURE() << "the read went on";
  } catch (const QlmDicomError& error) {
    EXPECT_NE(std::string(error.what()).find(refused), std::string::npos) << error.what();
  }
  EXPECT_TRUE(NoChildLeft());
}

// The decoding child that refuses a file ends after its leak check, as the
// others do: a leak there is reported, not lost with the refusal.
TEST(DicomIsolation, a_leak_in_the_child_of_a_refused_read_is_reported) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QlmTempDir folder;
  QlmJawRegion::CopyPlainSlices(3, folder.Path());
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({folder.Path().string()}, messages);
  ASSERT_EQ(series.size(), 1u);
  // No DICOM file any more, after the scan: its decoding is refused.
  const std::string refused = folder.File("slice01.dcm");
  QlmBytes::WriteFile(refused, QlmBytes::Bytes(1000, 'x'));
  EXPECT_THROW(QlmDicomVolumeReader().Read(series.front()), QlmDicomError);

  const QlmPlantedFault leak(QlmPlantedFaults::Named("a leak").Plant);
  EXPECT_THROW(QlmDicomVolumeReader().Read(series.front()), QlmDicomIsolation::SanitizerReport);
}

}  // namespace
