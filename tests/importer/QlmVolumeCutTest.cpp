// Slices cut from a series read whole are the head CT's where the kept
// frames' Image Positions put them, whichever way the series lies; a
// resampled series is not cut but left to be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ImportRun.h"
#include "QlmJawRegion.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"
#include "importer/QlmVolumeCut.h"

TEST(QlmVolumeCutTest, CutsTheKeptFramesOutOfEveryLayoutButResampledOnes) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmJawRegion& region = QlmJawRegion::Get();
  ASSERT_FALSE(region.IsEmpty());
  struct Case {
    const char* Series;
    int First;
    int Last;
    bool Cut;
  };
  // Axial from the feet up, prone (flipped), coronal planes, the tilted gantry.
  for (const Case& c : {Case{"plain", 3, 20, true}, Case{"prone", 3, 20, true}, Case{"coronal", 100, 150, true},
                        Case{"tilted", 3, 20, false}}) {
    SCOPED_TRACE(c.Series);
    QlmDicomMessages messages;
    const QlmDicomSeries series = QlmDicomScanner().Scan({ImportRun::Series(c.Series)}, messages).at(0);
    const QlmDicomVolume whole = QlmDicomVolumeReader().Read(series);
    QlmDicomVolume part;
    ASSERT_EQ(QlmVolumeCut::Slices(series, whole, c.First, c.Last, part), c.Cut);
    if (!c.Cut) {
      EXPECT_TRUE(part.Voxels.empty());
      continue;
    }
    // The kept frames span, along the axis they step on, from the lower of
    // the ends' positions; across it, the whole head CT region.
    std::array<int, 3> dimensions{256, 256, QlmTestData::JawSlices};
    std::array<double, 3> origin{QlmTestData::JawOrigin[0], QlmTestData::JawOrigin[1], QlmTestData::JawOrigin[2]};
    const auto& first = series.Frames[static_cast<size_t>(c.First - 1)].Position;
    const auto& last = series.Frames[static_cast<size_t>(c.Last - 1)].Position;
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
      if (std::abs(last[a] - first[a]) > std::abs(last[axis] - first[axis])) axis = a;
    }
    dimensions[axis] = c.Last - c.First + 1;
    origin[axis] = std::min(first[axis], last[axis]);
    ASSERT_EQ(part.Dimensions, dimensions);
    std::array<int, 3> offset{};
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(part.Origin[a], origin[a], 1e-3) << "axis " << a;
      offset[a] = static_cast<int>(std::lround((origin[a] - QlmTestData::JawOrigin[a]) / QlmTestData::CraniumSpacing[a]));
    }
    size_t wrong = 0;
    for (int z = 0; z < dimensions[2]; ++z)
      for (int y = 0; y < dimensions[1]; ++y)
        for (int x = 0; x < dimensions[0]; ++x)
          wrong += part.At(x, y, z) != region.At(x + offset[0], y + offset[1], z + offset[2]) + 1024;
    EXPECT_EQ(wrong, 0u);
  }
}
