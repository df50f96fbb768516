#include "ct/CQlmCTPanFilter.h"

#include "CTFilterFixtures.h"
#include "QlmPinnedCores.h"
#include "QlmPortablePaths.h"
#include "QlmThreadLimit.h"
#include "QlmWorkersMeet.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "libconvert/CQlmObserver.h"

#include <gtest/gtest.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Records what the filter reports, and on which thread.
class RecordingObserver : public CQlmObserver {
public:
  void SetText(CString text) override { this->Texts.push_back(text.Str()); }
  std::vector<std::string> Texts;
  std::vector<std::pair<long, unsigned>> Steps;
  bool OnCallingThread = true;

protected:
  void Execute() override {
    this->Steps.emplace_back(*this->Current, *this->Total);
    this->OnCallingThread &= std::this_thread::get_id() == this->Caller;
  }

private:
  std::thread::id Caller = std::this_thread::get_id();
};

struct PanoramicCase {
  const char* Name;
  int Dims[3];
  double Spacing[3];
  int ScalarType;
  int Flip;
  int Thick;
  float Thickness;
  int Mode;
  int Threads;  // of the sampling pool
};

void PrintTo(const PanoramicCase& c, std::ostream* os) { *os << c.Name; }

// Each case on the vector path (where the processor has one) and on the portable one.
class PanoramicMatchesReference
    : public ::testing::TestWithParam<std::tuple<PanoramicCase, QlmPortablePaths::Path>> {};

TEST_P(PanoramicMatchesReference, VoxelForVoxel) {
  const PanoramicCase& c = std::get<0>(GetParam());
  const QlmPortablePaths path(std::get<1>(GetParam()));
  const QlmThreadLimit threads(c.Threads);
  // The threads that sample the thin strips meet (each run may take other
  // helpers of the pool); the thick slabs are another path.
  std::optional<QlmWorkersMeet> workers;
  if (!c.Thick && c.Threads > 1) workers.emplace(c.Threads);
  vtkSmartPointer<vtkImageData> volume =
      PatternVolume(c.Dims[0], c.Dims[1], c.Dims[2], c.Spacing[0], c.Spacing[1], c.Spacing[2], c.ScalarType);
  DefaultArch arch;
  CQlmCTPanFilter filter;
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  filter.SetFlipY(c.Flip);
  filter.SetThickness(c.Thickness);
  filter.SetThickMode(c.Mode);
  filter.SetThick(c.Thick);
  filter.Update();

  const ReferencePanoramic reference = c.Thick ? ReferenceThick(volume, arch.Calc, c.Flip, c.Thickness, c.Mode)
                                               : ReferenceThin(volume, arch.Calc, c.Flip);
  EXPECT_EQ(VoxelDifference(filter.GetOutput(), reference.Image), "");
  if (workers) EXPECT_GE(workers->Threads(), c.Threads) << "threads that sampled strips";
  EXPECT_EQ(filter.GetOutput()->GetScalarType(), c.ScalarType);
  EXPECT_DOUBLE_EQ(filter.GetOutput()->GetSpacing()[1], static_cast<float>(c.Spacing[1]));
  if (c.Thick) {
    int expected[6], actual[6];
    reference.Image->GetExtent(expected);
    filter.GetThickResult()->GetExtent(actual);
    EXPECT_EQ(std::vector<int>(actual, actual + 6), std::vector<int>(expected, expected + 6));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanoramicMatchesReference,
    ::testing::Combine(
        ::testing::Values(
            PanoramicCase{"ThinFlipped", {200, 176, 24}, {0.5, 0.5, 0.6}, VTK_SHORT, 1, 0, 22, 2, 1},
            PanoramicCase{"ThinUnflippedUnsigned", {200, 176, 24}, {0.5, 0.5, 0.6}, VTK_UNSIGNED_SHORT, 0, 0, 22, 2, 1},
            PanoramicCase{"ThinOnTwoThreads", {512, 512, 24}, {0.3, 0.3, 0.3}, VTK_SHORT, 1, 0, 22, 2, 2},
            PanoramicCase{"ThickMappedMean", {200, 176, 24}, {0.5, 0.5, 0.6}, VTK_SHORT, 1, 1, 22, 0, 1},
            PanoramicCase{"ThickMaximum", {200, 176, 24}, {0.5, 0.5, 0.6}, VTK_SHORT, 1, 1, 15, 1, 1},
            PanoramicCase{"ThickBothUnflipped", {200, 176, 24}, {0.5, 0.5, 0.6}, VTK_SHORT, 0, 1, 22, 2, 1},
            PanoramicCase{"ThickOnTwoThreads", {512, 512, 24}, {0.3, 0.3, 0.3}, VTK_SHORT, 1, 1, 22, 0, 2},
            PanoramicCase{"ThickAt03mm", {512, 512, 5}, {0.3, 0.3, 0.3}, VTK_SHORT, 1, 1, 22, 2, 1}),
        QlmPortablePaths::Paths()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + testing::PrintToString(std::get<1>(info.param));
    });

TEST(CQlmCTPanFilter, ThinStripsAndSlabOfTheDefaultArchAt03mm) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(512, 512, 4, 0.3, 0.3, 0.3, VTK_SHORT);
  DefaultArch arch;
  CQlmCTPanFilter filter;
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  filter.SetFlipY(1);
  const ReferencePanoramic thin = ReferenceThin(volume, arch.Calc, true);
  EXPECT_EQ(thin.StripWidths, (std::vector<int>{76, 59, 43, 32, 32, 43, 59, 77}));
  EXPECT_EQ(filter.GetOutput()->GetDimensions()[0], 421);
  EXPECT_EQ(VoxelDifference(filter.GetOutput(), thin.Image), "");
  const ReferencePanoramic thick = ReferenceThick(volume, arch.Calc, true, 22.0f, 2);
  EXPECT_EQ(thick.SlabFirst, 219);
  EXPECT_EQ(thick.SlabLast, 293);
}

struct ReduceCase {
  uint64_t Sum;
  int Count;
  uint16_t Maximum;
  int Mode;
  uint16_t Stored;
};

TEST(CQlmCTPanFilter, SlabRowsReduceThroughTheMappedMean) {
  for (const ReduceCase& c : {
           ReduceCase{600 * 75, 75, 900, 0, 0},     // mean 600: bottom of the window
           ReduceCase{601 * 75, 75, 900, 0, 2},     // 2.56
           ReduceCase{2799, 2, 900, 0, 2047},       // mean 1399.5: 4095 / 2
           ReduceCase{2199 * 3, 3, 900, 0, 4095},   // top of the window
           ReduceCase{30000 * 3, 3, 900, 0, 4095},  // far above
           ReduceCase{1981, 2, 3000, 2, 2000},      // mapped 1000.06 and maximum 3000
           ReduceCase{10, 1, 60000, 1, 60000},      // the maximum is stored raw
           ReduceCase{0, 75, 0, 2, 0},
       }) {
    EXPECT_EQ(CQlmCTPanFilter::ReduceRow(c.Sum, c.Count, c.Maximum, c.Mode), c.Stored)
        << "sum " << c.Sum << " of " << c.Count << ", mode " << c.Mode;
  }
}

TEST(CQlmCTPanFilter, KeptThickResultIsReusedUntilMarkedDirty) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
  DefaultArch arch;
  RecordingObserver observer;
  CQlmCTPanFilter filter;
  filter.SetProgressObserver(&observer);
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  EXPECT_TRUE(observer.Steps.empty()) << "the thin panoramic reports nothing";

  filter.SetThick(1);
  filter.Update();
  EXPECT_EQ(filter.GetDirty(), 0);
  ASSERT_EQ(observer.Texts, (std::vector<std::string>{"Calculando Espessura Panorâmica", "Pronto"}));
  EXPECT_TRUE(observer.OnCallingThread);
  const int slabs = filter.GetThickResult()->GetDimensions()[0];
  const int rows = filter.GetThickResult()->GetDimensions()[1];
  ASSERT_EQ(observer.Steps.size(), static_cast<size_t>(slabs + rows + 1));
  EXPECT_EQ(observer.Steps.front(), (std::pair<long, unsigned>{0, 125}));
  EXPECT_EQ(observer.Steps[slabs - 1], (std::pair<long, unsigned>{124, 125}));
  EXPECT_EQ(observer.Steps[slabs + rows - 1], (std::pair<long, unsigned>{rows - 1, rows - 1}));
  EXPECT_EQ(observer.Steps.back(), (std::pair<long, unsigned>{-1, 1})) << "the bar goes back to 0";

  // Neither an update nor a flip recomputes a kept result: the changed voxels stay unseen.
  const std::string before = VoxelDifference(filter.GetOutput(), filter.GetThickResult());
  EXPECT_EQ(before, "");
  std::fill_n(static_cast<int16_t*>(volume->GetScalarPointer()), volume->GetNumberOfPoints(), int16_t{4000});
  observer.Steps.clear();
  filter.Update();
  filter.SetFlipY(1);
  EXPECT_TRUE(observer.Steps.empty());
  auto centre = [&] {
    return static_cast<uint16_t*>(filter.GetOutput()->GetScalarPointer())[(rows / 2) * slabs + slabs / 2];
  };
  EXPECT_NE(centre(), 4000);

  filter.SetDirty(1);
  filter.Update();
  EXPECT_EQ(centre(), 4047) << "mapped 4095 and maximum 4000";
}

// The arch with its point `moved` shifted by 1.5 mm in x and -2 mm in y, its geometry recomputed.
void MoveArchPoint(DefaultArch& arch, int moved) {
  vtkPoints* points = arch.Line.GetLinePolyData()->GetPoints();
  std::vector<float> xyz;
  for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
    const double* p = points->GetPoint(i);
    xyz.insert(xyz.end(), {static_cast<float>(p[0] + (i == moved ? 1.5 : 0.0)),
                           static_cast<float>(p[1] - (i == moved ? 2.0 : 0.0)), static_cast<float>(p[2])});
  }
  ASSERT_TRUE(arch.Line.SetPoints(static_cast<int>(points->GetNumberOfPoints()), xyz.data()));
  arch.Calc.Update();
}

// A thick filter of the default arch over `volume`, its slabs worked out.
void ShowThick(CQlmCTPanFilter& filter, DefaultArch& arch, vtkImageData* volume) {
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  filter.SetFlipY(1);
  filter.SetThick(1);
  filter.Update();
}

// Edited arches: the slabs whose sections moved are worked out anew (on two
// threads), the others kept, and the picture is the reference's of the new arch.
TEST(CQlmCTPanFilter, AfterAnArchEditThePictureIsThatOfTheNewArch) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(200, 176, 24, 0.5, 0.5, 0.6, VTK_SHORT);
  const QlmPinnedCores pinned(2);
  ASSERT_TRUE(pinned.IsPinned());
  for (int moved : {-1, 0, 4, 8}) {
    DefaultArch arch;
    CQlmCTPanFilter filter;
    ShowThick(filter, arch, volume);
    filter.SetArchEdited();
    MoveArchPoint(arch, moved);
    filter.Update();
    EXPECT_FALSE(filter.GetArchEdited());
    EXPECT_EQ(VoxelDifference(filter.GetOutput(), ReferenceThick(volume, arch.Calc, true, 22.0f, 2).Image), "")
        << "point " << moved << " moved";
  }
}

// Slabs begun on the helpers while the caller draws give the picture and the
// progress of an Update once finished; a setting changed meanwhile finishes
// them first and counts for the next Update.
TEST(CQlmCTPanFilter, SlabsBegunWhileTheCallerDrawsGiveWhatAnUpdateGives) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(200, 176, 24, 0.5, 0.5, 0.6, VTK_SHORT);
  for (int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const QlmThreadLimit limit(threads);
    RecordingObserver updated;
    RecordingObserver begun;
    DefaultArch arch;
    CQlmCTPanFilter update;
    CQlmCTPanFilter start;
    for (auto [filter, observer] : {std::pair{&update, &updated}, std::pair{&start, &begun}}) {
      ShowThick(*filter, arch, volume);
      filter->SetArchEdited();
      filter->SetProgressObserver(observer);
    }
    MoveArchPoint(arch, 4);
    update.Update();
    start.StartUpdate();
    EXPECT_EQ(begun.Texts, (std::vector<std::string>{"Calculando Espessura Panorâmica"}));
    EXPECT_TRUE(begun.Steps.empty()) << "progress is reported by the calling thread, at the finish";
    start.FinishUpdate();
    EXPECT_FALSE(start.GetArchEdited());
    EXPECT_EQ(VoxelDifference(start.GetOutput(), update.GetOutput()), "");
    EXPECT_EQ(VoxelDifference(start.GetOutput(), ReferenceThick(volume, arch.Calc, true, 22.0f, 2).Image), "");
    EXPECT_EQ(begun.Texts, updated.Texts);
    EXPECT_EQ(begun.Steps, updated.Steps);
    EXPECT_TRUE(begun.OnCallingThread);

    start.SetArchEdited();
    MoveArchPoint(arch, 6);
    start.StartUpdate();
    start.SetThickness(10.0f);
    EXPECT_EQ(start.GetDirty(), 1);
    start.Update();
    EXPECT_EQ(VoxelDifference(start.GetOutput(), ReferenceThick(volume, arch.Calc, true, 10.0f, 2).Image), "");
  }
}

// While the arch is edited, each edit puts the slabs it moved aside on the
// helpers, unreported; the next edit's thin panoramic stops them where they
// are, and the thick panoramic that comes back takes the last ones and is
// that of the last arch. The volume is tall enough for a stop to find slabs
// under way.
TEST(CQlmCTPanFilter, SlabsPutAsideDuringEditsGiveThePictureOfTheLastArch) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(200, 176, 160, 0.5, 0.5, 0.6, VTK_SHORT);
  for (int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const QlmThreadLimit limit(threads);
    DefaultArch arch;
    CQlmCTPanFilter filter;
    ShowThick(filter, arch, volume);
    RecordingObserver observer;
    filter.SetProgressObserver(&observer);
    filter.SetThick(0);
    filter.SetArchEdited();
    // The last point's edit moves only the slabs near the end: the others keep what the first edit's gave.
    for (int moved : {2, 8}) {
      MoveArchPoint(arch, moved);
      filter.Update();
      filter.PrepareThick();
    }
    EXPECT_TRUE(observer.Texts.empty());
    EXPECT_TRUE(observer.Steps.empty());
    EXPECT_TRUE(filter.GetArchEdited());

    filter.SetThick(1);
    filter.StartUpdate();
    filter.FinishUpdate();
    EXPECT_EQ(VoxelDifference(filter.GetOutput(), ReferenceThick(volume, arch.Calc, true, 22.0f, 2).Image), "");
    EXPECT_EQ(observer.Texts, (std::vector<std::string>{"Calculando Espessura Panorâmica", "Pronto"}));
    EXPECT_FALSE(filter.GetArchEdited());
  }
}

// A thin Update stops the slabs put aside where they are and keeps those
// finished: the thick panoramic after it samples only the slabs left, so that
// the stop wastes less than the sampling done before it.
TEST(CQlmCTPanFilter, AStoppedPrepareKeepsTheSlabsItFinished) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(200, 176, 160, 0.5, 0.5, 0.6, VTK_SHORT);
  const QlmThreadLimit limit(2);
  DefaultArch arch;
  CQlmCTPanFilter whole;
  ShowThick(whole, arch, volume);
  const long long total = whole.GetSampledSlabRows();
  ASSERT_GT(total, 0);

  CQlmCTPanFilter filter;
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  filter.SetFlipY(1);
  filter.SetArchEdited();
  filter.PrepareThick();  // every slab, as the filter is dirty
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (filter.GetSampledSlabRows() < total * 3 / 4) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the slabs put aside do not go on";
    std::this_thread::yield();
  }
  filter.Update();
  const long long beforeStop = filter.GetSampledSlabRows();
  filter.SetThick(1);
  filter.Update();
  const long long again = filter.GetSampledSlabRows() - beforeStop;
  EXPECT_EQ(VoxelDifference(filter.GetOutput(), whole.GetOutput()), "");
  EXPECT_LT(beforeStop + again - total, beforeStop) << again << " of " << total << " slab rows sampled again";
}

// Voxels changed in place and marked modified (a reader filling the volume
// anew) are sampled anew at the next arch edit, whether they changed before
// the edit or after its slabs were put aside: no slab of the voxels as they
// were is kept.
TEST(CQlmCTPanFilter, AVolumeModifiedInPlaceKeepsNoSlabOfItsOldVoxels) {
  const QlmThreadLimit limit(2);
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "changed after the slabs were put aside" : "changed before the edit");
    vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
    DefaultArch arch;
    CQlmCTPanFilter filter;
    ShowThick(filter, arch, volume);
    const auto change = [&] {
      std::fill_n(static_cast<int16_t*>(volume->GetScalarPointer()), volume->GetNumberOfPoints(), int16_t{4000});
      volume->Modified();
    };
    if (!prepared) change();
    filter.SetThick(0);
    filter.SetArchEdited();
    MoveArchPoint(arch, 8);
    filter.Update();
    filter.PrepareThick();
    filter.Update();
    if (prepared) change();
    filter.SetThick(1);
    filter.Update();
    EXPECT_EQ(VoxelDifference(filter.GetOutput(), ReferenceThick(volume, arch.Calc, true, 22.0f, 2).Image), "");
  }
}

// The slabs begun hold what they sample: their volume gone meanwhile and
// another given, they give the picture of the first; the next Update marked
// dirty gives that of the second.
TEST(CQlmCTPanFilter, SlabsBegunHoldWhatTheySample) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const QlmThreadLimit limit(threads);
    vtkSmartPointer<vtkImageData> volume = PatternVolume(200, 176, 24, 0.5, 0.5, 0.6, VTK_SHORT);
    DefaultArch arch;
    CQlmCTPanFilter filter;
    ShowThick(filter, arch, volume);
    filter.SetArchEdited();
    MoveArchPoint(arch, 4);
    const vtkSmartPointer<vtkImageData> first = ReferenceThick(volume, arch.Calc, true, 22.0f, 2).Image;
    filter.StartUpdate();
    volume = nullptr;
    vtkSmartPointer<vtkImageData> second = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
    filter.SetInput(second);
    EXPECT_EQ(VoxelDifference(filter.GetThickResult(), first), "");
    filter.SetDirty(1);
    filter.Update();
    EXPECT_EQ(VoxelDifference(filter.GetOutput(), ReferenceThick(second, arch.Calc, true, 22.0f, 2).Image), "");
  }
}

// Moving the arch's last point moves only the sections near its end: the
// slabs before them keep their pixels, voxels changed since unseen.
TEST(CQlmCTPanFilter, AnArchEditKeepsTheSlabsItDoesNotMove) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
  DefaultArch arch;
  CQlmCTPanFilter filter;
  ShowThick(filter, arch, volume);
  vtkNew<vtkImageData> before;
  before->DeepCopy(filter.GetThickResult());
  std::fill_n(static_cast<int16_t*>(volume->GetScalarPointer()), volume->GetNumberOfPoints(), int16_t{4000});
  filter.SetArchEdited();
  MoveArchPoint(arch, 8);
  filter.Update();

  vtkPoints* points = arch.Line.GetLinePolyData()->GetPoints();
  const vtkIdType last = points->GetNumberOfPoints() - 1;
  auto segmentLength = [&](vtkIdType i) {
    double a[3], b[3];
    points->GetPoint(i, a);
    points->GetPoint(i + 1, b);
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  };
  // Along the arch, the sections turn from one segment's direction to the next
  // over the second half of a segment: the last point's move turns those
  // beyond the middle of the segment before the last.
  const double movedFrom = arch.Calc.GetArchLength() - segmentLength(last - 1) - segmentLength(last - 2) / 2;
  const double step = volume->GetSpacing()[0];
  const int rows = before->GetDimensions()[1];
  const int slabsBefore = before->GetDimensions()[0];
  const int slabs = filter.GetThickResult()->GetDimensions()[0];
  ASSERT_EQ(filter.GetThickResult()->GetDimensions()[1], rows);
  const auto* now = static_cast<const uint16_t*>(filter.GetThickResult()->GetScalarPointer());
  const auto* then = static_cast<const uint16_t*>(before->GetScalarPointer());
  int kept = 0, renewed = 0, sameBefore = 0, movedAfter = 0;
  for (int j = 0; j < std::min(slabs, slabsBefore); ++j) {
    const uint16_t centre = now[static_cast<size_t>(rows / 2) * slabs + j];
    const bool same = centre == then[static_cast<size_t>(rows / 2) * slabsBefore + j];
    // A step's margin on either side of the segment's start, for the arc lengths' rounding.
    if (j * step < movedFrom - step) {
      ++sameBefore;
      kept += same;
    } else if (j * step > movedFrom + step) {
      ++movedAfter;
      renewed += !same;
    }
  }
  EXPECT_GT(sameBefore, slabs / 2);
  EXPECT_EQ(kept, sameBefore);
  EXPECT_GT(movedAfter, 0);
  EXPECT_EQ(renewed, movedAfter);
}

TEST(CQlmCTPanFilter, SamplesTheVoxelsAsTheyAreAtEachUpdate) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
  DefaultArch arch;
  CQlmCTPanFilter filter;
  filter.SetInput(volume);
  filter.SetCalc(&arch.Calc);
  volume->AllocateScalars(VTK_SHORT, 1);  // a reader filling the volume anew
  std::fill_n(static_cast<int16_t*>(volume->GetScalarPointer()), volume->GetNumberOfPoints(), int16_t{1234});
  filter.Update();
  const int* dims = filter.GetOutput()->GetDimensions();
  EXPECT_EQ(static_cast<int16_t*>(filter.GetOutput()->GetScalarPointer())[dims[1] / 2 * dims[0] + dims[0] / 2], 1234);
}

TEST(CQlmCTPanFilter, SlabSettingsFromFilesAreKeptInTheDialogRange) {
  CQlmCTPanFilter filter;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float Given, Kept;
    int Dirty;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{-5, 1, 0}, Case{nan, 1, 0}, Case{80, 50, 1}, Case{7.5f, 7.5f, 1}}) {
    filter.SetDirty(0);
    filter.SetThickness(c.Given);
    EXPECT_EQ(filter.GetThickness(), c.Kept) << c.Given;
    EXPECT_EQ(filter.GetDirty(), c.Dirty) << c.Given;
  }
  for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{-1, 0}, {7, 2}, {1, 1}}) {
    filter.SetThickMode(given);
    EXPECT_EQ(filter.GetThickMode(), kept) << given;
  }
  filter.SetDirty(0);
  filter.SetThickMode(1);
  EXPECT_EQ(filter.GetDirty(), 0) << "an unchanged mode keeps the result";
}

TEST(CQlmCTPanFilter, CurveOffsetIsTheSignedDistanceFromTheArch) {
  DefaultArch arch;
  CQlmCTPanFilter filter;
  EXPECT_EQ(filter.GetCurveOffset(), 0.0f);
  filter.SetCalc(&arch.Calc);
  arch.Calc.SetCurveSpacing(0.5f);
  arch.Calc.SetNumberOfCurves(17);
  arch.Calc.SetCurrentCurve(10);
  ASSERT_EQ(arch.Calc.GetMiddleCurve(), 8);
  EXPECT_FLOAT_EQ(filter.GetCurveOffset(), 1.0f);
}

TEST(CQlmCTFilter, HandsVolumeAndGeometryToTheThreeFilters) {
  vtkSmartPointer<vtkImageData> volume = PatternVolume(160, 120, 10, 0.6, 0.6, 0.6, VTK_SHORT);
  DefaultArch arch;
  CQlmCTFilter owner;
  owner.SetInput(&arch.Calc, volume);
  EXPECT_EQ(owner.GetAxialFilter()->GetOutput()->GetDimensions()[1], 120);
  EXPECT_EQ(owner.GetCrossFilter()->GetMaxIndex(), 54);
  vtkNew<vtkImageData> archPanoramic;
  archPanoramic->DeepCopy(owner.GetPanFilter()->GetOutput());
  EXPECT_GT(archPanoramic->GetDimensions()[0], 200);

  owner.SetParameters(20.0f, 4.0f, 2.0f, 9);
  EXPECT_EQ(owner.GetCrossFilter()->GetSectionWidth(), 20.0f);
  EXPECT_EQ(owner.GetCrossFilter()->GetSectionSpacing(), 4.0f);
  EXPECT_EQ(arch.Calc.GetCurveSpacing(), 2.0f);
  EXPECT_EQ(arch.Calc.GetCurveCount(), 8);

  owner.SetCurrentCurve(8);
  EXPECT_FLOAT_EQ(owner.GetPanFilter()->GetCurveOffset(), 8.0f);
  EXPECT_NE(VoxelDifference(owner.GetPanFilter()->GetOutput(), archPanoramic), "") << "the curve 8 mm outside";
}

}  // namespace
