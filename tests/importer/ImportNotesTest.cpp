// What the import says of a series' files goes to standard error and into
// the project's notes, each a "Leitura:" line: slices read by a rescale of
// their own, slices damaged by a rescale they lack, a DICOMDIR's damaged
// records; the gap a file left out leaves names it in both.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <algorithm>
#include <sstream>

#include "ImportRun.h"
#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmPlainCd.h"
#include "QlmPydicomFiles.h"
#include "QlmRescaledSeries.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "project/CQlmProjectData.h"

using namespace ImportRun;

namespace {

// The lines of `text`, without their CR.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Imports `input` into `project` and expects each of `said` on standard
// error and as a "Leitura:" line of the notes, and the gap that `leftOut`
// leaves naming it in both; the project's slices.
int ExpectSaidAndNoted(const std::string& input, const std::string& project, const std::vector<std::string>& said,
                       const std::string& leftOut) {
  const QlmProgramRun run = Import({input, "-o", project});
  EXPECT_EQ(run.Status, 0) << run.Errors;
  CQlmProjectData data;
  if (!data.Open(project)) {
    ADD_FAILURE() << "no project";
    return 0;
  }
  const std::vector<std::string> errors = Lines(run.Errors), notes = Lines(data.Notes.Str());
  for (const std::string& sentence : said) {
    EXPECT_EQ(std::count(errors.begin(), errors.end(), sentence), 1) << sentence << " in\n" << run.Errors;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Leitura: " + sentence), 1)
        << sentence << " in\n" << data.Notes.Str();
  }
  const std::string gap = ": falta 1 imagem (" + leftOut + " ficou de fora), interpolada entre as duas.";
  const auto naming = [&gap](const std::string& line) { return line.ends_with(gap); };
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(), naming), 1) << gap << " in\n" << run.Errors;
  EXPECT_EQ(std::count_if(notes.begin(), notes.end(), naming), 1) << gap << " in\n" << data.Notes.Str();
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(project);
  return volume ? volume->GetDimensions()[2] : 0;
}

}  // namespace

// Slice 7's intercept is 0 where the others' is -1024 (pydicom), slice 12
// lacks its Rescale Intercept (dcmodify), Type 1 in a CT image (PS3.3
// C.8.2.1): the first is read by its own and named, the second left out
// as damaged, its gap filled naming it.
TEST(ImportNotes, NameTheSlicesReadByARescaleOfTheirOwnAndThoseThatLackOne) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const std::string series = folder.File("series");
  ASSERT_TRUE(QlmRescaledSeries::Write(series, QlmRescaledSeries::Rescales({-1024, 1024}, {7}, {0, 1024})));
  const std::string lacking = QlmSteppedSeries::File(series, 12);
  QlmCommandOutput("dcmodify -nb -e '(0028,1052)' '" + lacking + "'");
  const int slices = ExpectSaidAndNoted(
      series, folder.File("Paciente.qlm"),
      {"A imagem " + QlmSteppedSeries::File(series, 7) +
           " tem a escala dos valores 1 e o deslocamento 0, onde as outras imagens da série têm 1 e -1024, e foi lida "
           "assim.",
       "O arquivo " + lacking +
           " está danificado (não tem o deslocamento dos valores, que uma imagem de CT deve ter) e foi ignorado."},
      lacking);
  EXPECT_EQ(slices, QlmTestData::JawSlices);
}

// A CD whose DICOMDIR's record of the first slice names no file and whose
// record of the 13th names a file missing (QlmPlainCd): both are said and
// noted, the second's gap names it; the project starts at the second slice.
TEST(ImportNotes, NameADicomdirsDamagedRecordsInTheNotesAndTheGapTheyLeave) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const QlmPlainCd::DamagedRecords cd = QlmPlainCd::WriteWithDamagedRecords(folder.Path().string());
  ASSERT_FALSE(cd.Dicomdir.empty());
  const int slices = ExpectSaidAndNoted(cd.Dicomdir, folder.File("Paciente.qlm"), cd.Said, cd.Missing);
  EXPECT_EQ(slices, QlmTestData::JawSlices - 1);
}
