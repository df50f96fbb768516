/*
 * Checks CQlmCTCrossFilter9, which samples nine cross sections of a volume along an arch, against
 * sections that a separate reference pipeline samples from the same volume. Between position
 * changes the tests alter the volume, so slices that were only moved keep old values while freshly
 * sampled ones match the reference; this separates scrolling from resampling. Further tests cover
 * flipping, single-section mode, spacing changes, holding sampling until Update, sampling on two
 * threads, the clamping of bad indices, spacings and widths, and the shape of the output.
 */
#include <gtest/gtest.h>
#include <vtkImageData.h>
#include <vtkNew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "CTFilterFixtures.h"
#include "QlmThreadLimit.h"
#include "QlmWorkersMeet.h"
#include "ct/CQlmCTCrossFilter9.h"

namespace {

// 0.6 mm voxels around the default arch, sections 16 mm wide.
class CrossSections : public ::testing::Test {
protected:
  void SetUp() override {
    this->Volume = PatternVolume(160, 120, 12, 0.6, 0.6, 0.6, VTK_SHORT);
    this->Filter.SetInput(this->Volume);
    this->Filter.SetCalc(&this->Arch.Calc);
    this->Filter.SetWidth(16.0f);
  }

  // Slice k of the filter's output as it is now.
  std::vector<uint16_t> Slice(int k) {
    int dims[3];
    this->Filter.GetOutput()->GetDimensions(dims);
    // Copies one dims[0] by dims[1] plane as unsigned 16-bit values, so it can be compared after
    // the filter has overwritten its buffer.
    const auto* voxels = static_cast<const uint16_t*>(this->Filter.GetOutput()->GetScalarPointer(0, 0, k));
    return std::vector<uint16_t>(voxels, voxels + dims[0] * dims[1]);
  }

  // Changes every voxel, so a section sampled afterwards differs from one sampled before.
  void ChangeVolume() {
    auto* voxels = static_cast<int16_t*>(this->Volume->GetScalarPointer());
    // Maps each value v to 4010 minus v. Doing this twice restores the volume, which does no harm
    // because every check builds Reference() from the volume as it is at that moment.
    std::transform(voxels, voxels + this->Volume->GetNumberOfPoints(), voxels,
                   [](int16_t v) { return static_cast<int16_t>(4010 - v); });
  }

  // The nine sections as a fresh reference pipeline samples them now.
  vtkSmartPointer<vtkImageData> Reference() {
    // Takes the filter's current flip, spacing and first index, so the reference follows every
    // setting a test changed.
    return ReferenceSections(this->Volume, this->Arch.Calc, this->Filter.GetFlipY(), 16.0f,
                             this->Filter.GetSectionSpacing(), this->Filter.GetFirstIndex());
  }

  std::vector<uint16_t> ReferenceSlice(vtkImageData* reference, int k) {
    int dims[3];
    reference->GetDimensions(dims);
    // Plane k starts k times dims[0] times dims[1] values past the first voxel.
    const auto* voxels = static_cast<const uint16_t*>(reference->GetScalarPointer()) + k * dims[0] * dims[1];
    return std::vector<uint16_t>(voxels, voxels + dims[0] * dims[1]);
  }

  vtkSmartPointer<vtkImageData> Volume;
  DefaultArch Arch;
  CQlmCTCrossFilter9 Filter;
};

TEST_F(CrossSections, NineSectionsMatchTheReferenceWithAndWithoutFlip) {
  // With the default arch and 2 mm spacing, 54 is the largest valid first index;
  // PositionsOutsideTheArchAreIgnored relies on the same bound.
  EXPECT_EQ(this->Filter.GetMaxIndex(), 54);
  this->Filter.SetPosition(20);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
  this->Filter.SetFlipY(1);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
  const float* positions = this->Filter.GetSectionPositions();
  // At first index 20 the sections lie 2 mm apart, from 40 to 56 mm along the arch. Section k sits
  // at (20 + k) × 2 mm, so the centre section 4 is at 48 mm.
  EXPECT_FLOAT_EQ(positions[0], 40.0f);
  EXPECT_FLOAT_EQ(positions[8], 56.0f);
  EXPECT_FLOAT_EQ(this->Filter.GetCentreArc(), 48.0f);
}

TEST_F(CrossSections, NineSectionsSampledOnTwoThreadsMatchTheReference) {
  const QlmThreadLimit threads(2);
  const QlmWorkersMeet workers;
  this->Filter.SetPosition(20);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
  EXPECT_GE(workers.Threads(), 2) << "threads that sampled sections";
  // Moving to 23 samples again under the same two-thread limit, and the result must also match the
  // reference.
  this->Filter.SetPosition(23);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
}

TEST_F(CrossSections, ScrollingByOneMovesEightSlicesAndSamplesOne) {
  this->Filter.SetPosition(10);
  const std::vector<uint16_t> before[9] = {this->Slice(0), this->Slice(1), this->Slice(2),
                                           this->Slice(3), this->Slice(4), this->Slice(5),
                                           this->Slice(6), this->Slice(7), this->Slice(8)};
  this->ChangeVolume();
  this->Filter.SetPosition(11);
  EXPECT_EQ(this->Filter.GetStep(), 1);
  // Slices 0 to 7 must hold what slices 1 to 8 held at position 10, values taken before
  // ChangeVolume, which shows they were shifted and not resampled.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(this->Slice(k), before[k + 1]) << "slice " << k << " moved, not sampled";
  vtkSmartPointer<vtkImageData> reference = this->Reference();
  // Only slice 8 is new: at first index 11 it lies at (11 + 8) × 2 = 38 mm and must match the
  // changed volume.
  EXPECT_EQ(this->Slice(8), this->ReferenceSlice(reference, 8)) << "section 8 sampled at arc length 38";

  this->Filter.SetPosition(9);
  // Moving from 11 back to 9 puts new data in slice 0, which must match the current volume.
  EXPECT_EQ(this->Slice(0), this->ReferenceSlice(this->Reference(), 0)) << "scrolling back samples section 0";

  this->Filter.SetPosition(20);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "") << "a jump samples all nine";
}

TEST_F(CrossSections, AfterTheFlipTheNextPositionChangeSamplesAllNine) {
  this->Filter.SetPosition(10);
  this->Filter.SetFlipY(1);
  this->ChangeVolume();
  this->Filter.SetPosition(11);
  // The position moved by one, yet after the flip the step is 0 and all nine sections are
  // resampled.
  EXPECT_EQ(this->Filter.GetStep(), 0);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
  this->ChangeVolume();
  this->Filter.SetPosition(12);
  // The next move by one is an ordinary scroll again.
  EXPECT_EQ(this->Filter.GetStep(), 1) << "the stale mark was cleared";
}

TEST_F(CrossSections, PositionsOutsideTheArchAreIgnored) {
  this->Filter.SetPosition(30);
  for (int i : {55, -1, 30}) {
    this->Filter.SetPosition(i);
    // 55 is past the maximum of 54 and -1 is below 0, so both leave the first index at 30.
    EXPECT_EQ(this->Filter.GetFirstIndex(), 30) << i;
  }
  this->Filter.SetPosition(54);
  // 54, the maximum itself, is accepted.
  EXPECT_EQ(this->Filter.GetFirstIndex(), 54);
}

TEST_F(CrossSections, SingleSectionSamplesOnlyTheCentre) {
  this->Filter.SetPosition(10);
  const std::vector<uint16_t> corner = this->Slice(0);
  this->Filter.SetSingleSection(1);
  this->ChangeVolume();
  this->Filter.SetPosition(11);
  // Slice 0 keeps its value from position 10 although the volume changed and the position moved.
  EXPECT_EQ(this->Slice(0), corner) << "only the centre is sampled";
  EXPECT_EQ(this->Slice(4), this->ReferenceSlice(this->Reference(), 4));
  this->Filter.SetSingleSection(0);
  // Turning single-section mode off samples all nine at once, with no further position change.
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
}

TEST_F(CrossSections, ASpacingChangeKeepsTheRelativePosition) {
  this->Filter.SetPosition(27);
  this->Filter.SetSpacing(4.0f);
  EXPECT_EQ(this->Filter.GetMaxIndex(), 23);
  // At spacing 4 the maximum becomes 23 and the first index 11, so the centre lies at (11 + 4) × 4
  // = 60 mm.
  EXPECT_EQ(this->Filter.GetFirstIndex(), 11);
  EXPECT_FLOAT_EQ(this->Filter.GetCentreArc(), 60.0f);
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
}

TEST_F(CrossSections, AHoldSamplesNothingUntilTheUpdateWhichSamplesTheLastGeometry) {
  this->Filter.SetPosition(10);
  std::vector<std::vector<uint16_t>> before;
  for (int k = 0; k < 9; ++k) before.push_back(this->Slice(k));
  this->Filter.HoldSampling();
  this->ChangeVolume();
  this->Filter.SetSpacing(3.0f);
  this->Filter.SetPosition(12);
  this->Filter.SetFlipY(1);
  this->Filter.SetSingleSection(0);
  // Every setting changed during the hold, yet no slice changed.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(this->Slice(k), before[k]) << "slice " << k << " sampled while held";
  // The hold still records the position.
  EXPECT_EQ(this->Filter.GetFirstIndex(), 12);

  this->Filter.Update();
  // Update samples once, using the latest spacing, position, flip and mode.
  EXPECT_EQ(VoxelDifference(this->Filter.GetOutput(), this->Reference()), "");
  this->ChangeVolume();
  this->Filter.SetPosition(13);
  // A move by one after Update samples slice 8 at once, so the hold no longer applies.
  EXPECT_EQ(this->Slice(8), this->ReferenceSlice(this->Reference(), 8)) << "the update ended the hold";
}

// MaxIndex 0 or below used to be a divisor; and spacings and widths from files may be anything.
TEST(CQlmCTCrossFilter9, ShortArchesAndBadSettingsKeepTheIndexInRange) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(60, 60, 6, 0.5, 0.5, 0.5, VTK_SHORT);
  struct Case {
    float ArchLength, Spacing;
    int MaxIndex;
  };
  // Each arch is a straight line of the given length centred on the origin. The first index must
  // stay 0 even when MaxIndex is 0 or negative, and a spacing of 0 or NaN must still give a finite
  // MaxIndex.
  for (const Case& c : {Case{17.0f, 2.0f, 0}, Case{10.0f, 2.0f, -3}, Case{10.0f, 0.0f, 92},
                        Case{10.0f, std::numeric_limits<float>::quiet_NaN(), 92}, Case{10.0f, 9.0f, -6}}) {
    CQlmPolyLine line;
    line.SetStraightLine(-c.ArchLength / 2, 0.0f, c.ArchLength / 2, 0.0f);
    CQlmPanoramicCalc calc;
    calc.SetPolyLine(&line);
    CQlmCTCrossFilter9 filter;
    filter.SetInput(volume);
    filter.SetCalc(&calc);
    filter.SetSpacing(c.Spacing);
    EXPECT_EQ(filter.GetMaxIndex(), c.MaxIndex) << c.ArchLength << " / " << c.Spacing;
    EXPECT_EQ(filter.GetFirstIndex(), 0) << c.ArchLength << " / " << c.Spacing;
  }
  CQlmCTCrossFilter9 filter;
  filter.SetInput(volume);
  for (const auto& [given, kept] : std::vector<std::pair<float, float>>{
           {-4.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {250.0f, 100.0f}, {12.0f, 12.0f}}) {
    filter.SetWidth(given);
    EXPECT_EQ(filter.GetSectionWidth(), kept) << given;
  }
}

// A section across a whole volume wider than 100 mm is not cut to 100 mm.
TEST(CQlmCTCrossFilter9, WidthsUpToTheVolumesLargestExtent) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 12, 1.0, 1.0, 1.0, VTK_SHORT);
  CQlmCTCrossFilter9 filter;
  filter.SetInput(volume);
  // 160 voxels at 1 mm make 160 mm the largest extent, so 125.37 mm and 160 mm are kept and 200 mm
  // is cut to 160 mm.
  EXPECT_FLOAT_EQ(filter.GetLargestWidth(), 160.0f);
  for (const auto& [given, kept] :
       std::vector<std::pair<float, float>>{{125.37f, 125.37f}, {160.0f, 160.0f}, {200.0f, 160.0f}}) {
    filter.SetWidth(given);
    EXPECT_FLOAT_EQ(filter.GetSectionWidth(), kept) << given;
  }
  int extent[6];
  filter.GetOutput()->GetExtent(extent);
  // A 160 mm section at 1 mm spacing spans 160 columns.
  EXPECT_EQ(extent[1] + 1, 160);
}

TEST(CQlmCTCrossFilter9, SectionImageOfA512VoxelVolume) {
  CQlmCTCrossFilter9 filter;
  filter.SetInput(ShapeOnlyVolume(512, 512, 300, 0.3));
  int extent[6];
  filter.GetOutput()->GetExtent(extent);
  // The nine sections appear as z from 0 to 8 and the volume's 300 slices as y from 0 to 299, with
  // 109 columns across.
  EXPECT_EQ(std::vector<int>(extent, extent + 6), (std::vector<int>{0, 108, 0, 299, 0, 8}));
  // The spacing 0.3 is held as a float, so widened to double it reads 0.30000001192092896.
  EXPECT_DOUBLE_EQ(filter.GetOutput()->GetSpacing()[0], 0.30000001192092896);
}

}  // namespace
