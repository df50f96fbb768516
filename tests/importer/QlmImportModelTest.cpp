// The window's model without a screen: the slices a user may keep, the
// project's default name from the DICOM attributes, the program found
// beside the importer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ImportRun.h"
#include "QlmBytes.h"
#include "QlmJawRegion.h"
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

// The side picture of the axial series is its middle sagittal plane, x 128
// of the head CT's region, its face (low y) on the left and the head's top
// up: its greys rise with the region's CT numbers there. Each slice lies on
// its own row, slice 1 (the lowest) at the bottom.
TEST(QlmImportModelTest, TheSidePictureIsTheMiddleSagittalPlane) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmJawRegion& region = QlmJawRegion::Get();
  QlmImportModel model(ImportRun::Program());
  model.Scan({ImportRun::Series("plain")}, {}, nullptr);
  model.ReadPictures({}, nullptr);
  const QlmImportPicture& side = model.GetSidePicture();
  ASSERT_EQ(side.Width, 256);
  ASSERT_EQ(side.Height, 24);
  EXPECT_NEAR(side.Aspect, 1.5 / 0.9570312, 1e-6);
  std::vector<std::pair<int, int>> values;  // CT number, grey
  for (int row = 0; row < side.Height; ++row) {
    for (int column = 0; column < side.Width; ++column) {
      values.emplace_back(region.At(128, column, side.Height - 1 - row), side.Grey[row * side.Width + column]);
    }
  }
  std::sort(values.begin(), values.end());
  size_t falling = 0;
  for (size_t i = 1; i < values.size(); ++i) falling += values[i].second < values[i - 1].second;
  EXPECT_EQ(falling, 0u);
  EXPECT_GT(values.back().second - values.front().second, 200);
  for (int number = 1; number <= 24; ++number) EXPECT_EQ(model.SliceAt(model.SideRow(number)), number);
  EXPECT_GT(model.SideRow(1), model.SideRow(24));
}

// A series the search refuses (five slices missing in a row, more than a
// reading fills; its 19 files) says so, and may be imported only in part,
// as its refusal asks: the slices of one side of the gap. A series nothing
// refuses may be; none chosen, nothing may be.
TEST(QlmImportModelTest, ASeriesRefusedWholeMayBeImportedOnlyInPart) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  const std::string gap = ImportRun::WideGap(folder.File("gap"));
  QlmImportModel model(ImportRun::Program());
  EXPECT_EQ(model.Situation(), "");
  EXPECT_FALSE(model.Importable(0, 0));
  model.Scan({gap}, {}, nullptr);
  ASSERT_EQ(model.GetSelected(), 0);
  EXPECT_EQ(model.Situation(), model.Row(0).back());
  EXPECT_EQ(model.Situation().rfind("Não pode ser importada. Entre as imagens ", 0), 0u) << model.Situation();
  const std::pair<int, int> parts[] = {{1, 8}, {9, 19}, {2, 19}, {1, 18}};
  for (const auto& [first, last] : parts) EXPECT_TRUE(model.Importable(first, last)) << first << ":" << last;
  EXPECT_FALSE(model.Importable(1, 19));
  model.Scan({ImportRun::Series("plain")}, {}, nullptr);
  EXPECT_EQ(model.Situation(), "");
  EXPECT_TRUE(model.Importable(1, 24));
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
