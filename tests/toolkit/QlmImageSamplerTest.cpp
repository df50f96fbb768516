#include "toolkit/QlmImageSampler.h"

#include "QlmPortablePaths.h"

#include <gtest/gtest.h>
#include <vtkImageData.h>
#include <vtkImageReslice.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkDataArray.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A small volume of noisy values with a smooth ramp, so rounding ties and
// clamped cubic overshoot both occur.
vtkSmartPointer<vtkImageData> MakeVolume(int scalarType, unsigned seed) {
  auto volume = vtkSmartPointer<vtkImageData>::New();
  volume->SetExtent(2, 37, -3, 30, 1, 24);
  volume->SetSpacing(0.5, 0.45, 0.8);
  volume->SetOrigin(-3.0, 1.25, 7.5);
  volume->AllocateScalars(scalarType, 1);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> noise(0, 600);
  const vtkIdType count = volume->GetNumberOfPoints();
  for (vtkIdType i = 0; i < count; ++i) {
    int value = static_cast<int>(i % 4000) + noise(random) - (scalarType == VTK_SHORT ? 300 : 0);
    if (i % 97 == 0) value = scalarType == VTK_SHORT ? 32767 : 65535;
    volume->GetPointData()->GetScalars()->SetTuple1(i, value);
  }
  return volume;
}

struct ResliceCase {
  const char* Name;
  int ScalarType;
  QlmImageSampler::Interpolation Mode;
  double Angles[3];  // degrees about x, y, z after translating to the centre
  double Shift[3];
};

void PrintTo(const ResliceCase& c, std::ostream* os) { *os << c.Name; }

// Each case on the vector path (where the processor has one) and on the portable one.
class QlmImageSamplerMatchesReslice : public ::testing::TestWithParam<std::tuple<ResliceCase, QlmPortablePaths::Path>> {
};

TEST_P(QlmImageSamplerMatchesReslice, VoxelForVoxel) {
  const ResliceCase& c = std::get<0>(GetParam());
  const QlmPortablePaths path(std::get<1>(GetParam()));
  vtkSmartPointer<vtkImageData> volume = MakeVolume(c.ScalarType, 7);

  vtkNew<vtkTransform> transform;
  transform->Translate(5.0 + c.Shift[0], 8.5 + c.Shift[1], 17.0 + c.Shift[2]);
  transform->RotateY(c.Angles[1]);
  transform->RotateZ(c.Angles[2]);
  transform->RotateX(c.Angles[0]);
  const double spacing[3] = {0.5, 0.45, 0.8};
  const double origin[3] = {-9.0, -7.25, 0.0};
  const int extent[6] = {-4, 40, 3, 45, 0, 0};

  vtkNew<vtkImageReslice> reslice;
  reslice->SetInputData(volume);
  reslice->SetResliceTransform(transform);
  reslice->SetOutputSpacing(spacing);
  reslice->SetOutputOrigin(origin);
  reslice->SetOutputExtent(extent);
  reslice->SetBackgroundLevel(0);
  if (c.Mode == QlmImageSampler::Interpolation::Linear) {
    reslice->SetInterpolationModeToLinear();
  } else {
    reslice->SetInterpolationModeToCubic();
  }
  reslice->Update();

  QlmImageSampler sampler(volume, c.Mode);
  ASSERT_TRUE(sampler.IsValid());
  const QlmImageSampler::Plane plane = sampler.MakePlane(transform->GetMatrix(), spacing, origin);
  int mismatches = 0;
  int inside = 0;
  std::vector<uint16_t> row(extent[1] - extent[0] + 1);
  for (int y = extent[2]; y <= extent[3]; ++y) {
    sampler.SampleRow(plane, y, extent[0], extent[1], row.data());
    for (int x = extent[0]; x <= extent[1]; ++x) {
      const auto expected =
          static_cast<uint16_t>(*static_cast<int16_t*>(reslice->GetOutput()->GetScalarPointer(x, y, 0)));
      const uint16_t actual = row[x - extent[0]];
      inside += expected != 0;
      if (actual != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << "): " << actual << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(inside, 200) << "the plane should cut through the volume";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QlmImageSamplerMatchesReslice,
    ::testing::Combine(
        ::testing::Values(
            ResliceCase{"LinearOblique", VTK_SHORT, QlmImageSampler::Interpolation::Linear, {90, 0, -57.3}, {0, 0, 0}},
            ResliceCase{"LinearTilted", VTK_SHORT, QlmImageSampler::Interpolation::Linear, {31, 12, 200}, {1, -2, 0.3}},
            ResliceCase{
                "LinearUnsigned", VTK_UNSIGNED_SHORT, QlmImageSampler::Interpolation::Linear, {90, 0, 33}, {0, 0, 0}},
            ResliceCase{
                "LinearAxisAligned", VTK_SHORT, QlmImageSampler::Interpolation::Linear, {90, 0, 90}, {0.25, 0, 0}},
            ResliceCase{"LinearHalfVoxel", VTK_SHORT, QlmImageSampler::Interpolation::Linear, {0, 0, 0}, {0.25, 0, 0}},
            ResliceCase{"CubicOblique", VTK_SHORT, QlmImageSampler::Interpolation::Cubic, {90, 0, -57.3}, {0, 0, 0}},
            ResliceCase{"CubicUnsignedTilted",
                        VTK_UNSIGNED_SHORT,
                        QlmImageSampler::Interpolation::Cubic,
                        {31, 12, 200},
                        {1, -2, 0.3}}),
        QlmPortablePaths::Paths()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + testing::PrintToString(std::get<1>(info.param));
    });

// Rows at one volume height (a plane in index space whose x axis is level)
// take the vector path where the processor has one; it must give the voxels of
// the one-sample path: on and between slices, on the first and last slice,
// beyond the volume's ends and sides, with ties and zero fractions, row by row
// and with many rows in one call (where a row reuses the slice sums of the row
// before, going up or down the volume). Cubic rows likewise, their slices'
// sums kept for the rows after; the first and last columns and rows reach
// past the volume's sides and ends, where the neighbourhoods are clamped.
struct LevelRowCase {
  const char* Name;
  int ScalarType;
  QlmImageSampler::Interpolation Mode;
  double Origin[3];
  double XAxis[2];
  double ZStep;  // per row
  int Columns[2];
};

constexpr auto Linear = QlmImageSampler::Interpolation::Linear;
constexpr auto Cubic = QlmImageSampler::Interpolation::Cubic;

void PrintTo(const LevelRowCase& c, std::ostream* os) { *os << c.Name; }

class QlmImageSamplerLevelRows : public ::testing::TestWithParam<LevelRowCase> {};

TEST_P(QlmImageSamplerLevelRows, VectorPathGivesTheVoxelsOfTheOneSamplePath) {
  const LevelRowCase& c = GetParam();
  vtkSmartPointer<vtkImageData> volume = MakeVolume(c.ScalarType, 11);
  const QlmImageSampler sampler(volume, c.Mode);
  const QlmImageSampler::Plane plane{
      {c.Origin[0], c.Origin[1], c.Origin[2]}, {c.XAxis[0], c.XAxis[1], 0.0}, {0.0, 0.0, c.ZStep}};
  const int count = c.Columns[1] - c.Columns[0] + 1;
  // From below the first slice (z 1) to above the last (z 24), or back down.
  const int rows = static_cast<int>((c.ZStep > 0 ? 26 - c.Origin[2] : c.Origin[2] + 1) / std::abs(c.ZStep)) + 1;
  std::vector<uint16_t> single(static_cast<size_t>(rows) * count);
  {
    const QlmPortablePaths portable(QlmPortablePaths::Path::Portable);
    sampler.SampleRows(plane, 0, rows - 1, c.Columns[0], c.Columns[1], single.data(), count);
  }
  std::vector<uint16_t> byRow(single.size()), together(single.size());
  std::vector<QlmImageSampler::RowTotals> totals(rows);
  for (int y = 0; y < rows; ++y) {
    sampler.SampleRow(plane, y, c.Columns[0], c.Columns[1], &byRow[static_cast<size_t>(y) * count]);
  }
  sampler.SampleRows(plane, 0, rows - 1, c.Columns[0], c.Columns[1], together.data(), count);
  sampler.SumRows(plane, 0, rows - 1, c.Columns[0], c.Columns[1], totals.data());

  int mismatches = 0;
  int inside = 0;
  for (int y = 0; y < rows; ++y) {
    uint64_t sum = 0;
    uint16_t maximum = 0;
    for (int i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(y) * count + i;
      sum += single[at];
      maximum = std::max(maximum, single[at]);
      inside += single[at] != 0;
      if ((byRow[at] != single[at] || together[at] != single[at]) && ++mismatches <= 5) {
        ADD_FAILURE() << "row " << y << ", column " << c.Columns[0] + i << ": " << byRow[at] << " by row, "
                      << together[at] << " in one call, instead of " << single[at];
      }
    }
    EXPECT_EQ(totals[y].Sum, sum) << "row " << y;
    EXPECT_EQ(totals[y].Maximum, maximum) << "row " << y;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(inside, 100) << "the rows should cross the volume";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QlmImageSamplerLevelRows,
    ::testing::Values(
        LevelRowCase{"BetweenSlices", VTK_SHORT, Linear, {-6.2, 4.7, -0.9}, {0.83, 0.55}, 0.7, {-3, 57}},
        LevelRowCase{"OnSlices", VTK_SHORT, Linear, {-6.2, 4.7, -1.0}, {0.83, 0.55}, 1.0, {-3, 57}},
        LevelRowCase{"DownBetweenSlices", VTK_SHORT, Linear, {-6.2, 4.7, 25.3}, {0.83, 0.55}, -0.7, {-3, 57}},
        LevelRowCase{"DownOnSlices", VTK_SHORT, Linear, {-6.2, 4.7, 25.0}, {0.83, 0.55}, -1.0, {-3, 57}},
        // Rows two slices apart share no slice.
        LevelRowCase{"SkippingSlices", VTK_SHORT, Linear, {-6.2, 4.7, -0.6}, {0.83, 0.55}, 2.3, {-3, 57}},
        // Rows inside the volume to their ends, whose last four columns are two or three.
        LevelRowCase{"EndingInside", VTK_SHORT, Linear, {4.3, -1.2, -0.9}, {0.83, 0.55}, 0.7, {0, 33}},
        LevelRowCase{"UnsignedEndingInside", VTK_UNSIGNED_SHORT, Linear, {4.3, -1.2, 0.2}, {0.83, 0.55}, 1.0, {0, 34}},
        LevelRowCase{
            "UnsignedBetweenSlices", VTK_UNSIGNED_SHORT, Linear, {40.3, -5.1, 0.2}, {-0.61, 0.79}, 0.45, {0, 62}},
        LevelRowCase{"UnsignedOnSlices", VTK_UNSIGNED_SHORT, Linear, {40.3, -5.1, 0.0}, {-0.61, 0.79}, 1.0, {0, 62}},
        LevelRowCase{"UnsignedDown", VTK_UNSIGNED_SHORT, Linear, {40.3, -5.1, 25.9}, {-0.61, 0.79}, -0.45, {0, 62}},
        // Whole x positions: zero fractions up to the last column.
        LevelRowCase{"WholeColumns", VTK_SHORT, Linear, {0.0, 7.0, 0.5}, {1.0, 0.0}, 0.5, {-1, 41}},
        // Half-way positions: ties in the rounding.
        LevelRowCase{"HalfColumns", VTK_SHORT, Linear, {1.5, 29.5, 0.75}, {0.5, -0.5}, 0.25, {-2, 70}},
        LevelRowCase{"CubicBetweenSlices", VTK_SHORT, Cubic, {-6.2, 4.7, -0.9}, {0.83, 0.55}, 0.7, {-3, 57}},
        LevelRowCase{"CubicDownOnSlices", VTK_SHORT, Cubic, {-6.2, 4.7, 25.0}, {0.83, 0.55}, -1.0, {-3, 57}},
        LevelRowCase{"CubicSkippingSlices", VTK_SHORT, Cubic, {-6.2, 4.7, -0.6}, {0.83, 0.55}, 2.3, {-3, 57}},
        LevelRowCase{"CubicUnsignedDown", VTK_UNSIGNED_SHORT, Cubic, {40.3, -5.1, 25.9}, {-0.61, 0.79}, -0.45, {0, 62}},
        LevelRowCase{"CubicWholeColumns", VTK_SHORT, Cubic, {0.0, 7.0, 0.5}, {1.0, 0.0}, 0.5, {-1, 41}},
        LevelRowCase{"CubicHalfColumns", VTK_SHORT, Cubic, {1.5, 29.5, 0.75}, {0.5, -0.5}, 0.25, {-2, 70}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(QlmImageSampler, RejectsWhatItCannotSample) {
  EXPECT_FALSE(QlmImageSampler(nullptr, QlmImageSampler::Interpolation::Linear).IsValid());
  vtkNew<vtkImageData> floats;
  floats->SetDimensions(4, 4, 4);
  floats->AllocateScalars(VTK_FLOAT, 1);
  EXPECT_FALSE(QlmImageSampler(floats, QlmImageSampler::Interpolation::Linear).IsValid());
  vtkNew<vtkImageData> rgb;
  rgb->SetDimensions(4, 4, 4);
  rgb->AllocateScalars(VTK_UNSIGNED_SHORT, 3);
  EXPECT_FALSE(QlmImageSampler(rgb, QlmImageSampler::Interpolation::Linear).IsValid());
  vtkNew<vtkImageData> empty;
  EXPECT_FALSE(QlmImageSampler(empty, QlmImageSampler::Interpolation::Linear).IsValid());
}

}  // namespace
