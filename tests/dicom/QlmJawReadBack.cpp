/*
 * Helpers for tests that read the jaw test series. OnlySeries scans the inputs and expects exactly
 * one series, ReadSeries reads that series whole, and Refusal returns the reader's error text for
 * a slice range. Plain, Twelve and Eight map HU to what each series stores. ExpectVoxels and
 * ExpectStepped compare a volume voxel by voxel against QlmJawRegion or QlmSteppedSeries, printing
 * only the first mismatch and then checking the total count.
 */
#include "QlmJawReadBack.h"

#include "QlmSteppedSeries.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <algorithm>
#include <cstdlib>

namespace QlmJawReadBack {

QlmDicomSeries OnlySeries(const std::vector<std::string>& inputs) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(inputs, messages);
  // Any count other than one is a non-fatal failure: zero series returns a default series, and
  // more returns the first.
  if (series.size() != 1) ADD_FAILURE() << inputs.front() << ": " << series.size() << " series";
  return series.empty() ? QlmDicomSeries() : series.front();
}

std::string JawFile(const std::string& series, const std::string& name) {
  return QlmJawRegion::Series(series) + "/" + name;
}

// Only QlmDicomError is caught; any other exception passes through to the test.
std::string Refusal(const QlmDicomSeries& series, int first, int last) {
  QlmDicomVolumeReader reader;
  reader.SetSlices(first, last);
  try {
    reader.Read(series);
  } catch (const QlmDicomError& error) {
    return error.what();
  }
  return "no refusal";
}

QlmDicomVolume ReadSeries(const std::string& name) {
  return QlmDicomVolumeReader().Read(OnlySeries({QlmJawRegion::Series(name)}));
}

// Clamps to the 16-bit unsigned range, so -2000 HU gives -976, which is clamped to 0.
int Plain(int hu) { return std::clamp(hu + 1024, 0, 65535); }
// Clamps to 12 bits, so 3500 HU gives 4524, which is clamped to 4095.
int Twelve(int hu) { return std::clamp(hu + 1024, 0, 4095); }
// Drops the low four bits, clamps to 0..255, then scales back: 100 HU gives 1124 / 16 = 70, stored
// as 1120.
int Eight(int hu) { return std::clamp((hu + 1024) / 16, 0, 255) * 16; }

void ExpectJawGeometry(const QlmDicomVolume& volume) {
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(volume.Spacing[a], QlmTestData::CraniumSpacing[a], 1e-4) << "axis " << a;
    EXPECT_NEAR(volume.Origin[a], QlmTestData::JawOrigin[a], 1e-3) << "axis " << a;
  }
}

void ExpectVoxels(const QlmDicomVolume& volume, const std::function<int(int)>& expected, int tolerance,
                  int first, int step) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  const int slices = volume.Dimensions[2];
  ASSERT_EQ(volume.Dimensions[0], 256);
  ASSERT_EQ(volume.Dimensions[1], 256);
  // The last region slice compared, first + (slices - 1) * step, must lie inside the region, or At
  // would index past it.
  ASSERT_LT(first + (slices - 1) * step, QlmTestData::JawSlices);
  size_t wrong = 0;
  for (int z = 0; z < slices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int want = expected(region.At(x, y, first + z * step));
        if (std::abs(volume.At(x, y, z) - want) <= tolerance) continue;
        // Only the first mismatch is printed, but `wrong` still counts every one.
        if (wrong++ == 0) ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected " << want;
      }
  EXPECT_EQ(wrong, 0u);
}

void ExpectStepped(const QlmDicomVolume& volume, const QlmSteppedSeries& series, int planes) {
  // A negative `planes` means the volume should hold every plane of the series.
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, planes < 0 ? series.Planes() : planes}));
  ASSERT_EQ(volume.Dimensions[0] * volume.Dimensions[1], 256 * 256);
  size_t wrong = 0;
  // Only planes present in both are compared, so a shorter volume is checked to its own depth.
  for (int z = 0; z < std::min(volume.Dimensions[2], series.Planes()); ++z) {
    const bool read = series.Read(z);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const double want = series.Expected(x, y, z);
        // A slice that was read must match exactly; a filled slice may differ by up to 0.5, half a
        // unit of rounding.
        if (std::abs(volume.At(x, y, z) - want) > (read ? 0 : 0.5) && wrong++ == 0)
          ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected " << want;
      }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace QlmJawReadBack
