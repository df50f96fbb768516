/*
 * Maps a project index to its .qlm file under <test data>/bench/projects and converts it on
 * demand. An existing file is returned at once. Otherwise the series must carry the .complete
 * marker, and QuorvantileImport runs as a child process to write the file.
 */
#include "QlmBenchProjects.h"

#include <filesystem>

#include "tests/support/QlmProgramRun.h"
#include "tests/support/QlmTestData.h"

namespace fs = std::filesystem;

namespace QlmBenchProjects {

namespace {

struct Source {
  const char* Name;
  const char* Series;  // below <test data>/bench
};
// Indexed directly by `which`, so callers pass 0 to Count - 1.
constexpr Source Sources[Count] = {{"ct512", "ct512/plain"}, {"cbct", "cbct/series"}};

}  // namespace

const char* Name(int which) { return Sources[which].Name; }

std::string Path(int which, std::string& why) {
  const fs::path bench = QlmTestData::Root() / "bench";
  const fs::path project = bench / "projects" / (std::string(Sources[which].Name) + ".qlm");
  if (fs::exists(project)) return project.string();
  const fs::path series = bench / Sources[which].Series;
  // The marker sits one folder above the series: for ct512/plain it is ct512/.complete.
  if (!fs::exists(series / ".." / ".complete")) {
    why = series.string() + " missing: run build/bench/importer/ImportBenchmark once to make it";
    return {};
  }
  fs::create_directories(project.parent_path());
  const QlmProgramRun run({QLM_IMPORT_PROGRAM, series.string(), "-o", project.string()});
  // Success needs both a zero exit status and the file on disk.
  if (run.Status == 0 && fs::exists(project)) return project.string();
  why = "QuorvantileImport failed on " + series.string() + ": " + run.Errors;
  return {};
}

}  // namespace QlmBenchProjects
