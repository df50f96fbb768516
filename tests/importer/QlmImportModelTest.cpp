// The window's model without a screen: the slices a user may keep, the
// project's default name from the DICOM attributes, the program found
// beside the importer.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportRun.h"
#include "QlmBytes.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "importer/QlmImportModel.h"

namespace fs = std::filesystem;

// The plain series: 24 slices, Patient's Name "Conceição^Maria", Study Date 20240315.
TEST(QlmImportModelTest, KeepsOnlySlicesWithinTheSeriesAndAtLeastThree) {
  QLM_REQUIRE_JAW_SERIES();
  QlmImportModel model(ImportRun::Program());
  model.Scan({ImportRun::Series("plain")}, {}, nullptr);
  ASSERT_EQ(model.GetSelected(), 0);
  EXPECT_EQ(model.GetFirstSlice(), 1);
  EXPECT_EQ(model.GetLastSlice(), 24);
  EXPECT_EQ(model.DefaultFileName(), "Conceição Maria 2024-03-15.qlm");
  struct Case {
    int First;
    int Last;
    const char* Refusal;
  };
  const Case cases[] = {
      {3, 20, ""},
      {22, 24, ""},
      {0, 20, "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {3, 25, "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {12, 11, "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {23, 24, "Mantenha ao menos 3 cortes."},
  };
  for (const Case& c : cases) {
    model.SetSlices(1, 24);
    EXPECT_EQ(model.SetSlices(c.First, c.Last), c.Refusal) << c.First << ":" << c.Last;
    const bool kept = std::string(c.Refusal).empty();
    EXPECT_EQ(model.GetFirstSlice(), kept ? c.First : 1);
    EXPECT_EQ(model.GetLastSlice(), kept ? c.Last : 24);
  }
}

// Two acquisitions of one series (Acquisition Number 1 and 2, interleaved):
// two rows, each saying its acquisition, each chosen with its own slices.
TEST(QlmImportModelTest, ListsTheAcquisitionsOfASeriesInRowsApart) {
  QLM_REQUIRE_JAW_SERIES();
  QlmImportModel model(ImportRun::Program());
  model.Scan({ImportRun::Series("acquisitions")}, {}, nullptr);
  ASSERT_EQ(model.GetSeries().size(), 2u);
  for (int a = 0; a < 2; ++a) {
    const std::vector<std::string> row = model.Row(a);
    EXPECT_EQ(row[3], "acquisitions, aquisição " + std::to_string(a + 1));
    EXPECT_EQ(row[4], "256 x 256 x 12");
    model.Select(a);
    EXPECT_EQ(model.GetLastSlice(), 12);
  }
}

TEST(QlmImportModelTest, FindsTheProgramInstalledBesideOrInTheBuildTree) {
  QlmTempDir folder;
  fs::create_directories(folder.Path() / "importer");
  fs::create_directories(folder.Path() / "app");
  EXPECT_EQ(QlmImportModel::ProgramBeside(folder.File("importer")), "");
  QlmBytes::WriteFile(folder.File("app/Quorvantile"), {'x'});
  EXPECT_EQ(QlmImportModel::ProgramBeside(folder.File("importer")), folder.File("app/Quorvantile"));
  QlmBytes::WriteFile(folder.File("importer/Quorvantile"), {'x'});
  EXPECT_EQ(QlmImportModel::ProgramBeside(folder.File("importer")), folder.File("importer/Quorvantile"));
}
