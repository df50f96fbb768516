/*
 * Tests CFile's reading, writing and error reporting on real files in a QlmTempDir, and
 * CAtomicFile's write-then-rename saving. A CAtomicFile writes into a hidden temporary beside its
 * target, named after the target, the process id and the host. Commit replaces the target,
 * CommitNew refuses one that exists, and a destructor without a commit leaves the target as it
 * was. Opening also removes stale temporaries of the same target left on this host by processes
 * that have ended.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "QlmTempDir.h"
#include "platform/CAtomicFile.h"
#include "platform/CFile.h"

namespace {
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  // The child exits at once, and waiting reaps it, so its id names no running process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}
}  // namespace

TEST(CFile, WritesReadsAndAcceptsBackslashes) {
  QlmTempDir dir;
  // The backslash before the name is taken as a folder separator, so the file lands at
  // dir/projeto.qlm, where the later Open finds it.
  const std::string windowsStyle = dir.Path().string() + "\\projeto.qlm";
  {
    CFile file(windowsStyle, CFile::modeCreate | CFile::modeWrite);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetFileName(), "projeto.qlm");
    EXPECT_EQ(file.GetFileTitle(), "projeto");
  }
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("projeto.qlm"), CFile::modeRead));
  EXPECT_EQ(file.GetLength(), 6u);
  char buffer[10] = {};
  // Asking for 10 bytes returns the 6 there are, and the zeroed buffer keeps the string
  // terminated.
  EXPECT_EQ(file.Read(buffer, 10), 6u);
  EXPECT_STREQ(buffer, "abcdef");
}

TEST(CFile, ReadAtLeavesThePositionAndStopsAtTheEnd) {
  QlmTempDir dir;
  {
    CFile file(dir.File("dados.bin"), CFile::modeCreate | CFile::modeWrite);
    file.Write("abcdefgh", 8);
  }
  CFile file(dir.File("dados.bin"), CFile::modeRead);
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 2), 2u);
  // From offset 5 only "fgh" is left, so 3 of the 8 bytes come back.
  EXPECT_EQ(file.ReadAt(5, buffer, 8), 3u);
  EXPECT_EQ(std::string(buffer, 3), "fgh");
  EXPECT_EQ(file.ReadAt(9, buffer, 8), 0u);
  // ReadAt did not move the position left by the first 2-byte Read.
  EXPECT_EQ(file.GetPosition(), 2u);
  EXPECT_EQ(file.Read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], 'c');
}

TEST(CFile, IsInPageCacheUntilThePagesAreDropped) {
  QlmTempDir dir;
  {
    CFile file(dir.File("dados.bin"), CFile::modeCreate | CFile::modeWrite);
    const std::string bytes(100000, 'q');
    file.Write(bytes.data(), bytes.size());
    file.Flush();
  }
  CFile file(dir.File("dados.bin"), CFile::modeRead);
  // A false answer before eviction means the system does not report its cache, so the test cannot
  // tell.
  if (!file.IsInPageCache()) GTEST_SKIP() << "the system does not tell what it caches";
  const int fd = ::open(dir.File("dados.bin").c_str(), O_RDONLY);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
  EXPECT_FALSE(file.IsInPageCache());
}

TEST(CFile, OpenFailureIsReportedNotThrown) {
  QlmTempDir dir;
  CFile file;
  CFileException error(CFileException::none, 0, "");
  // Open returns false and fills the passed exception instead of throwing.
  EXPECT_FALSE(file.Open(dir.File("missing.qlm"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(dir.Path().string(), CFile::modeRead, &error));  // a folder
  // The constructor has no result to return, so it throws instead.
  EXPECT_THROW(CFile(dir.File("missing.qlm"), CFile::modeRead), CFileException);
}

TEST(CAtomicFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
  QlmTempDir dir;
  const std::string target = dir.File("a.qlm");
  std::ofstream(target) << "old";
  {
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target));
    file.Write("new contents", 12);
    // Writes go to the temporary, so the target keeps its old contents until Commit.
    EXPECT_EQ(Slurp(target), "old");  // nothing visible before the commit
    file.Commit();
  }
  EXPECT_EQ(Slurp(target), "new contents");
  // One directory entry is left, because the temporary was renamed onto the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(CAtomicFile, AbandonedWriteKeepsThePreviousFile) {
  QlmTempDir dir;
  const std::string target = dir.File("a.qlm");
  std::ofstream(target) << "precious";
  {
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target));
    file.Write("half", 4);
  }  // e.g. the writer failed and returned without Commit
  // The destructor discarded the temporary without touching the target.
  EXPECT_EQ(Slurp(target), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Another writer's file that appears while this one writes is kept: the
// check and the rename are one step.
TEST(CAtomicFile, CommitNewKeepsAFileThatAppearedMeanwhile) {
  QlmTempDir dir;
  const std::string target = dir.File("a.qlm");
  CAtomicFile file;
  ASSERT_TRUE(file.Open(target));
  file.Write("mine", 4);
  std::ofstream(target) << "theirs";
  try {
    // CommitNew refuses to replace a target that exists at rename time.
    file.CommitNew();
    ADD_FAILURE() << "replaced";
  } catch (const CFileException& error) {
    EXPECT_EQ(error.m_lOsError, EEXIST);
    // The error names the target, not the temporary.
    EXPECT_EQ(error.m_strFileName, target);
  }
  EXPECT_EQ(Slurp(target), "theirs");
  // The refused temporary is removed as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  CAtomicFile other;
  ASSERT_TRUE(other.Open(dir.File("b.qlm")));
  other.Write("new", 3);
  // With no target present, CommitNew behaves like Commit.
  other.CommitNew();
  EXPECT_EQ(Slurp(dir.File("b.qlm")), "new");
}

TEST(CAtomicFile, OpenFailsInAMissingFolder) {
  QlmTempDir dir;
  CAtomicFile file;
  EXPECT_FALSE(file.Open(dir.File("no/such/folder/a.qlm")));
}

TEST(CAtomicFile, TheTemporaryFileNamesItsTargetAndWriter) {
  QlmTempDir dir;
  CAtomicFile file;
  ASSERT_TRUE(file.Open(dir.File("Paciente.qlm")));
  const std::string name = std::filesystem::path(file.GetFilePath()).filename().string();
  // The name starts with a dot, the target name and this process id, followed by '@' and the host.
  const std::string writer = ".Paciente.qlm." + std::to_string(::getpid()) + "@";
  EXPECT_EQ(name.rfind(writer, 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
  // Open already creates the temporary, before any Write.
  EXPECT_EQ(FileNames(dir.Path()), std::set<std::string>{name});
}

// Only the temporaries of this target written on this host by a process that
// has ended are stale; the next save of the target removes them.
TEST(CAtomicFile, OpenRemovesTheStaleTemporariesOfItsTarget) {
  QlmTempDir dir;
  const std::string target = dir.File("a.qlm");
  std::string host;
  {
    CAtomicFile probe;
    ASSERT_TRUE(probe.Open(target));
    const std::string name = std::filesystem::path(probe.GetFilePath()).filename().string();
    host = name.substr(name.find('@') + 1, name.rfind('.', name.size() - 5) - name.find('@') - 1);
  }
  const std::string ended = std::to_string(EndedProcess());
  // The parent of this test process is still running, so its id stands for a live writer.
  const std::string running = std::to_string(::getppid());
  const std::set<std::string> stale = {".a.qlm." + ended + "@" + host + ".Ab12Cd.tmp",
                                       ".a.qlm." + ended + "@" + host + ".zzzzzz.tmp"};
  const std::set<std::string> kept = {".a.qlm." + running + "@" + host + ".Ab12Cd.tmp",    // its writer still runs
                                      ".a.qlm." + ended + "@outra-maquina.Ab12Cd.tmp",     // written on another host
                                      ".b.qlm." + ended + "@" + host + ".Ab12Cd.tmp",      // another target
                                      ".a.qlm.bak." + ended + "@" + host + ".Ab12Cd.tmp",  // another target
                                      ".a.qlm." + ended + "@" + host + ".Ab12Cd",       // not a temporary of this class
                                      ".a.qlm.Ab12Cd",                                  // an older form: writer unknown
                                      ".a.qlm.x" + ended + "@" + host + ".Ab12Cd.tmp",  // no process id
                                      "a.qlm." + ended + "@" + host + ".Ab12Cd.tmp"};   // not hidden
  for (const std::string& name : stale) std::ofstream(dir.File(name)) << "half";
  for (const std::string& name : kept) std::ofstream(dir.File(name)) << "other";

  CAtomicFile file;
  ASSERT_TRUE(file.Open(target));
  file.Write("new", 3);
  file.Commit();

  std::set<std::string> expected = kept;
  expected.insert("a.qlm");
  EXPECT_EQ(FileNames(dir.Path()), expected);
  // Nothing stale is left, so a second sweep removes no file.
  EXPECT_EQ(CAtomicFile::RemoveStaleTemporaries(target), 0);
}
