// Series written from the head CT by pydicom and transcoded by dcmtk and GDCM
// (scripts/make-dicom-test-data.sh) read back into the program's frame and
// values: voxel for voxel against the head CT, or against the peers' own
// decoding of the lossy syntaxes.
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmDamagedFile.h"
#include "QlmEncapsulated.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomText.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

#define QLM_REQUIRE_JAW_SERIES()                                              \
  do {                                                                        \
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm"); \
    ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());                              \
  } while (0)

QlmDicomSeries OnlySeries(const std::vector<std::string>& inputs) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(inputs, messages);
  if (series.size() != 1) ADD_FAILURE() << inputs.front() << ": " << series.size() << " series";
  return series.empty() ? QlmDicomSeries() : series.front();
}

std::string JawFile(const std::string& series, const std::string& name) {
  return QlmJawRegion::Series(series) + "/" + name;
}

std::string Refusal(const QlmDicomSeries& series, int first = 0, int last = -1) {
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

// The head CT's HU + 1024 as each series stores it.
int Plain(int hu) { return std::clamp(hu + 1024, 0, 65535); }
int Twelve(int hu) { return std::clamp(hu + 1024, 0, 4095); }
int Eight(int hu) { return std::clamp((hu + 1024) / 16, 0, 255) * 16; }

void ExpectJawGeometry(const QlmDicomVolume& volume) {
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(volume.Spacing[a], QlmTestData::CraniumSpacing[a], 1e-4) << "axis " << a;
    EXPECT_NEAR(volume.Origin[a], QlmTestData::JawOrigin[a], 1e-3) << "axis " << a;
  }
}

// Counts the voxels that differ from expected(HU) by more than `tolerance`,
// printing the first: the volume's slices are the head CT's region slices
// `first`, `first` + `step`, ...
void ExpectVoxels(const QlmDicomVolume& volume, const std::function<int(int)>& expected, int tolerance = 0,
                  int first = 0, int step = 1) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  const int slices = volume.Dimensions[2];
  ASSERT_EQ(volume.Dimensions[0], 256);
  ASSERT_EQ(volume.Dimensions[1], 256);
  ASSERT_LT(first + (slices - 1) * step, QlmTestData::JawSlices);
  size_t wrong = 0;
  for (int z = 0; z < slices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int want = expected(region.At(x, y, first + z * step));
        if (std::abs(volume.At(x, y, z) - want) <= tolerance) continue;
        if (wrong++ == 0) ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected " << want;
      }
  EXPECT_EQ(wrong, 0u);
}

struct Lossless {
  const char* Series;
  int (*Expected)(int);
};

class LosslessSeries : public testing::TestWithParam<Lossless> {};

TEST_P(LosslessSeries, read_back_is_the_head_ct_voxel_for_voxel_in_lps) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries(GetParam().Series);
  ExpectJawGeometry(volume);
  EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
  ExpectVoxels(volume, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Syntaxes, LosslessSeries,
    testing::Values(Lossless{"plain", Plain}, Lossless{"implicit", Plain}, Lossless{"bigendian", Plain},
                    Lossless{"deflated", Plain}, Lossless{"rle", Plain}, Lossless{"jpeg-lossless", Plain},
                    Lossless{"jpegls", Plain}, Lossless{"j2k", Plain}, Lossless{"u12", Twelve},
                    Lossless{"u8", Eight}),
    [](const testing::TestParamInfo<Lossless>& info) {
      std::string name = info.param.Series;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Layouts: shuffled names without extensions under a DICOMDIR, prone,
// coronal planes, one Enhanced CT file with its frames from the top down,
// rescale slope 0.5 with MONOCHROME1 and a padding value, a scout among the
// slices (left out).
INSTANTIATE_TEST_SUITE_P(
    Layouts, LosslessSeries,
    testing::Values(Lossless{"cd", Plain}, Lossless{"prone", Plain}, Lossless{"coronal", Plain},
                    Lossless{"multiframe", Plain}, Lossless{"slope", Plain}, Lossless{"localizer", Plain}),
    [](const testing::TestParamInfo<Lossless>& info) { return std::string(info.param.Series); });

// The Enhanced CT file, its frames stored from the top down, in ranges of
// frames read side by side: one frame each, ranges that do not divide the
// file (24 frames in 5 + ... + 4), the whole file in one; stored
// uncompressed in both byte orders, and in JPEG 2000 (decoded whole).
struct Ranges {
  const char* Series;
  int Frames;  // in a range
};

class MultiFrameRanges : public testing::TestWithParam<Ranges> {};

TEST_P(MultiFrameRanges, read_back_is_the_head_ct_voxel_for_voxel) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/" + GetParam().Series + "/enhanced.dcm");
  QlmDicomVolumeReader reader;
  reader.SetRangeBytes(GetParam().Frames * 256.0 * 256.0 * 2);
  const QlmDicomVolume volume = reader.Read(OnlySeries({QlmJawRegion::Series(GetParam().Series)}));
  ExpectJawGeometry(volume);
  ExpectVoxels(volume, Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MultiFrameRanges,
    testing::Values(Ranges{"multiframe", 1}, Ranges{"multiframe", 5}, Ranges{"multiframe", QlmTestData::JawSlices},
                    Ranges{"multiframe-bigendian", 5}, Ranges{"multiframe-j2k", 5}),
    [](const testing::TestParamInfo<Ranges>& info) {
      std::string name = std::string(info.param.Series) + "_" + std::to_string(info.param.Frames);
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Lossy syntaxes read as the peer (dcmtk) decodes the same files.
struct Lossy {
  const char* Series;
  const char* PeerDecoded;
  int Tolerance;
};

class LossySeries : public testing::TestWithParam<Lossy> {};

TEST_P(LossySeries, read_back_is_what_the_peer_decodes) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries(GetParam().Series);
  const QlmDicomVolume peer = ReadSeries(GetParam().PeerDecoded);
  ExpectJawGeometry(volume);
  ASSERT_EQ(volume.Voxels.size(), peer.Voxels.size());
  size_t wrong = 0;
  for (size_t i = 0; i < volume.Voxels.size(); ++i)
    if (std::abs(volume.Voxels[i] - peer.Voxels[i]) > GetParam().Tolerance) ++wrong;
  EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, LossySeries,
                         testing::Values(Lossy{"jpeg-baseline", "jpeg-baseline-peer", 0},
                                         Lossy{"jpeg-12", "jpeg-12-peer", 0},
                                         Lossy{"jpegls-near", "jpegls-near-peer", 0}),
                         [](const testing::TestParamInfo<Lossy>& info) {
                           std::string name = info.param.Series;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(DicomVolumeReader, lossy_jpeg_2000_stays_near_the_head_ct) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries("j2k-lossy");
  ExpectJawGeometry(volume);
  const QlmJawRegion& region = QlmJawRegion::Get();
  double squares = 0;
  for (int z = 0; z < QlmTestData::JawSlices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) squares += std::pow(volume.At(x, y, z) - Plain(region.At(x, y, z)), 2);
  // Encoded for a peak signal-to-noise ratio of 80 dB over the 16-bit range:
  // a root mean square error of 65535 / 10^4, about 6.6; twice that allowed.
  EXPECT_LT(std::sqrt(squares / volume.Voxels.size()), 2 * 65535 * std::pow(10.0, -80.0 / 20));
}

}  // namespace

namespace {

// Test series `series` without the slices `missing`, copied into `folder`.
QlmDicomSeries SeriesWithout(const QlmTempDir& folder, const std::string& series, const std::vector<int>& missing) {
  for (int k = 0; k < QlmTestData::JawSlices; ++k) {
    const std::string name = "slice" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".dcm";
    if (std::find(missing.begin(), missing.end(), k) == missing.end())
      fs::copy_file(JawFile(series, name), folder.Path() / name);
  }
  return OnlySeries({folder.Path().string()});
}

// Counts the voxels of the volume that differ from what the stepped series
// holds (QlmSteppedSeries::Expected): any difference for a slice read, more
// than half a unit of rounding for a slice filled; in as many planes as the
// volume has of the series'. Prints the first.
void ExpectStepped(const QlmDicomVolume& volume, const QlmSteppedSeries& series) {
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, series.Planes()}));
  ASSERT_EQ(volume.Dimensions[0] * volume.Dimensions[1], 256 * 256);
  size_t wrong = 0;
  for (int z = 0; z < std::min(volume.Dimensions[2], series.Planes()); ++z) {
    const bool read = series.Read(z);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const double want = series.Expected(x, y, z);
        if (std::abs(volume.At(x, y, z) - want) > (read ? 0 : 0.5) && wrong++ == 0)
          ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected " << want;
      }
  }
  EXPECT_EQ(wrong, 0u);
}

// The stepped series written into `folder` by pydicom, read back.
QlmDicomVolume ReadWritten(const QlmSteppedSeries& series, const QlmTempDir& folder) {
  EXPECT_TRUE(series.Write(folder.Path().string()));
  return QlmDicomVolumeReader().Read(OnlySeries({folder.Path().string()}));
}

TEST(DicomVolumeReader, missing_slice_is_filled_between_its_neighbours_and_said) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries("gap");
  ExpectJawGeometry(volume);
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_EQ(volume.Warnings[0], "Intervalo de 3,00 mm entre as imagens " + JawFile("gap", "slice08.dcm") + " e " +
                                    JawFile("gap", "slice10.dcm") +
                                    " (posições -25,00 e -22,00 mm), onde as outras distam 1,50 mm: falta 1 imagem, "
                                    "interpolada entre as duas.");
  // Linear interpolation: the slices read stay as they are, the missing one
  // is the mean of its neighbours.
  QlmSteppedSeries written;
  written.Missing = {9};
  ExpectStepped(volume, written);
}

// Thin slices as scanners write their positions, one or two of them
// missing: to 2 decimals (0.625 mm apart from -36.99: written 0.62 or 0.63
// apart, their span a hair short of its whole steps), to 1 decimal (steps of
// 0.6 and 0.7, several pairs of slices 0.6 mm a step apart), or to 0.01 or 0.001 mm
// after a jitter, off equal steps by up to their precision. Each file read
// has a slice of the volume, the top one too, with its own pixels; only the
// missing slices are filled, between their neighbours; the volume spans the
// files' positions.
struct Gap {
  const char* Name;
  QlmSteppedSeries Series;
  const char* Said;
};

class GapSeries : public testing::TestWithParam<Gap> {};

TEST_P(GapSeries, fills_only_the_missing_slices_and_keeps_every_slice_read_as_it_is) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries& series = GetParam().Series;
  QlmTempDir folder;
  const QlmDicomVolume volume = ReadWritten(series, folder);
  ExpectStepped(volume, series);
  const double written = 0.5 * std::pow(10.0, -series.Decimals) + series.Jitter;
  EXPECT_NEAR(volume.Spacing[2], series.Step, written / 10);
  EXPECT_NEAR(volume.Origin[2], std::stod(series.Z(0)), written);
  EXPECT_NEAR(volume.Origin[2] + (QlmTestData::JawSlices - 1) * volume.Spacing[2],
              std::stod(series.Z(QlmTestData::JawSlices - 1)), written);
  ASSERT_EQ(volume.Warnings.size(), 1u);
  const std::string around = QlmSteppedSeries::File(folder.Path().string(), series.Missing.front() - 1) + " e " +
                             QlmSteppedSeries::File(folder.Path().string(), series.Missing.back() + 1);
  EXPECT_EQ(volume.Warnings[0].rfind("Intervalo de ", 0), 0u) << volume.Warnings[0];
  EXPECT_NE(volume.Warnings[0].find(around), std::string::npos) << volume.Warnings[0];
  EXPECT_TRUE(volume.Warnings[0].ends_with(GetParam().Said)) << volume.Warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Written, GapSeries,
    testing::Values(Gap{"ct_0625_to_2_decimals",
                        {-36.99, 0.625, 2, 0, {9}},
                        "onde as outras distam 0,625 mm: falta 1 imagem, interpolada entre as duas."},
                    Gap{"ct_0625_two_missing",
                        {-36.99, 0.625, 2, 0, {9, 10}},
                        "onde as outras distam 0,625 mm: faltam 2 imagens, interpoladas entre as duas."},
                    Gap{"ct_0625_to_1_decimal_two_missing",
                        {-36.845, 0.625, 1, 0, {4, 5}},
                        "onde as outras distam 0,625 mm: faltam 2 imagens, interpoladas entre as duas."},
                    Gap{"ct_02_to_2_decimals",
                        {-36.995, 0.2, 2, 0.004, {15}},
                        "onde as outras distam 0,200 mm: falta 1 imagem, interpolada entre as duas."},
                    Gap{"cone_beam_0076_jittered",
                        {-36.9995, 0.076, 3, 0.0004, {12}},
                        "onde as outras distam 0,076 mm: falta 1 imagem, interpolada entre as duas."},
                    Gap{"cone_beam_005_two_missing",
                        {-36.9995, 0.05, 3, 0.0004, {4, 5}},
                        "onde as outras distam 0,050 mm: faltam 2 imagens, interpoladas entre as duas."}),
    [](const testing::TestParamInfo<Gap>& info) { return std::string(info.param.Name); });

// How far the written positions of the stepped series lie, at most, from the
// line of equal steps that keeps its farthest position nearest: that line
// runs along the step between two of them (it touches three, two on one
// side), so each pair's step is tried.
double FarthestFromEqualSteps(const QlmSteppedSeries& series) {
  std::vector<double> z;
  for (int k = 0; k < QlmTestData::JawSlices; ++k) z.push_back(std::stod(series.Z(k)));
  double nearest = HUGE_VAL;
  for (size_t i = 0; i < z.size(); ++i)
    for (size_t j = i + 1; j < z.size(); ++j) {
      const double step = (z[j] - z[i]) / static_cast<double>(j - i);
      double low = HUGE_VAL, high = -HUGE_VAL;
      for (size_t k = 0; k < z.size(); ++k) {
        low = std::min(low, z[k] - step * static_cast<double>(k));
        high = std::max(high, z[k] - step * static_cast<double>(k));
      }
      nearest = std::min(nearest, (high - low) / 2);
    }
  return nearest;
}

// Thin slices whose positions are written to 1 or 2 decimals, after a
// scanner's jitter of up to 0.002 mm: a line of equal steps places each
// within half a unit of its last decimal and the jitter (the rule the import
// holds them to), though the least-squares line strays farther from some.
// Each file is a slice of the volume, read as it is, without a word.
struct Even {
  const char* Name;
  QlmSteppedSeries Series;
};

class EvenSeries : public testing::TestWithParam<Even> {};

TEST_P(EvenSeries, keeps_every_slice_as_it_is_read_without_a_word) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries& series = GetParam().Series;
  const double written = 0.5 * std::pow(10.0, -series.Decimals) + 0.002;
  ASSERT_LE(FarthestFromEqualSteps(series), written);
  QlmTempDir folder;
  const QlmDicomVolume volume = ReadWritten(series, folder);
  EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
  ExpectStepped(volume, series);
  EXPECT_NEAR(volume.Spacing[2], series.Step, written / 10);
  EXPECT_NEAR(volume.Origin[2], std::stod(series.Z(0)), written);
}

INSTANTIATE_TEST_SUITE_P(
    Written, EvenSeries,
    testing::Values(
        Even{"ct_0625_to_1_decimal", {.First = -37.0, .Step = 0.625, .Decimals = 1}},
        Even{"ct_045_to_1_decimal", {.First = -36.9, .Step = 0.45, .Decimals = 1}},
        Even{"ct_0625_to_2_decimals_jittered", {.First = -36.88304, .Step = 0.625, .Decimals = 2, .Jitter = 0.002}},
        Even{"ct_03_to_2_decimals_jittered", {.First = -36.96345, .Step = 0.3, .Decimals = 2, .Jitter = 0.002}},
        Even{"ct_025_to_2_decimals_jittered", {.First = -36.96345, .Step = 0.25, .Decimals = 2, .Jitter = 0.002}},
        Even{"ct_04_to_2_decimals_jittered", {.First = -36.95614, .Step = 0.4, .Decimals = 2, .Jitter = 0.002}}),
    [](const testing::TestParamInfo<Even>& info) { return std::string(info.param.Name); });

// Steps that change along the series on purpose: finer over the jaws than
// at both ends, where most steps are (7 at each end), written to 2
// decimals. Every file lies on whole steps of the finest step, which
// dcm2niix keeps (its equalised volume): the volume takes that step, each
// file a slice as it is read, the places between the files of the coarser
// steps filled between them, each stretch said once.
class StretchSeries : public testing::TestWithParam<Even> {};

TEST_P(StretchSeries, keeps_every_file_on_the_finest_step_filling_between_the_coarser_ones) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries& series = GetParam().Series;
  QlmTempDir folder;
  const QlmDicomVolume volume = ReadWritten(series, folder);
  ExpectStepped(volume, series);
  EXPECT_NEAR(volume.Spacing[2], series.Step, 1e-3);
  EXPECT_NEAR(volume.Origin[2], std::stod(series.Z(0)), 0.005);
  const int last = QlmTestData::JawSlices - 1, ends = series.EndSteps;
  const int filled = ends * static_cast<int>(std::lround(series.EndStep / series.Step) - 1);
  const auto stretch = [&](int below, int above) {
    return "Entre as imagens " + QlmSteppedSeries::File(folder.Path().string(), below) + " e " +
           QlmSteppedSeries::File(folder.Path().string(), above) + " (posições " +
           QlmDicomText::Number(std::stod(series.Z(below)), 3) + " e " +
           QlmDicomText::Number(std::stod(series.Z(above)), 3) + " mm) os cortes distam " +
           QlmDicomText::Number(series.EndStep, 3) + " mm, onde os mais próximos distam " +
           QlmDicomText::Number(series.Step, 3) + " mm: o volume tem um corte a cada " +
           QlmDicomText::Number(series.Step, 3) + " mm, e os " + std::to_string(filled) +
           " cortes entre essas imagens foram interpolados.";
  };
  EXPECT_EQ(volume.Warnings, (std::vector<std::string>{stretch(0, ends), stretch(last - ends, last)}));
}

INSTANTIATE_TEST_SUITE_P(
    Written, StretchSeries,
    testing::Values(Even{"ct_05_with_10_at_the_ends",
                         {.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 1.0, .EndSteps = 7}},
                    Even{"ct_0625_with_125_at_the_ends",
                         {.First = -37.0, .Step = 0.625, .Decimals = 2, .EndStep = 1.25, .EndSteps = 7}}),
    [](const testing::TestParamInfo<Even>& info) { return std::string(info.param.Name); });

// Steps that change where no step holds every file on whole steps of it
// (0.5 and 0.8 mm), or where the finest (0.5 mm, and 2 mm at the ends) would
// fill more places than there are files: resampled on equal steps from the
// first slice to the last, both kept as they are read, saying why once.
TEST(DicomVolumeReader, steps_that_change_off_whole_steps_are_resampled_saying_how_far_apart_the_slices_are) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries cases[] = {{.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 0.8, .EndSteps = 7},
                                    {.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 2.0, .EndSteps = 9}};
  for (const QlmSteppedSeries& series : cases) {
    SCOPED_TRACE(std::to_string(series.Step) + " and " + std::to_string(series.EndStep));
    QlmTempDir folder;
    const QlmDicomVolume volume = ReadWritten(series, folder);
    const int last = QlmTestData::JawSlices - 1;
    const double bottom = std::stod(series.Z(0)), top = std::stod(series.Z(last)), step = (top - bottom) / last;
    ASSERT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
    EXPECT_NEAR(volume.Spacing[2], step, 1e-6);
    EXPECT_EQ(volume.Warnings, std::vector<std::string>{"Os cortes distam de " + QlmDicomText::Number(series.Step, 3) +
                                                        " a " + QlmDicomText::Number(series.EndStep, 3) +
                                                        " mm uns dos outros; a série foi reamostrada em intervalos "
                                                        "iguais de " +
                                                        QlmDicomText::Number(step, step < 1 ? 3 : 2) + " mm."});
    size_t wrong = 0;
    for (const int slice : {0, last})
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) wrong += volume.At(x, y, slice) != Plain(QlmJawRegion::Get().At(x, y, slice));
    EXPECT_EQ(wrong, 0u);
  }
}

// Slices 12 on written 0.9 mm higher: 2.4 mm from slice 11, where the
// others are 1.5 mm apart, is no whole number of steps. The series is
// resampled on equal steps from its first slice to its last, both kept as
// they are.
TEST(DicomVolumeReader, uneven_slices_are_resampled_from_the_first_slice_to_the_last) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  const QlmThreadLimit threads(2);
  QlmSteppedSeries series;
  series.Lift = 0.9;
  series.LiftFrom = 12;
  QlmTempDir folder;
  const QlmDicomVolume volume = ReadWritten(series, folder);
  const int last = QlmTestData::JawSlices - 1;
  // Two steps across the 2.4 mm.
  ASSERT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, last + 2}));
  const double bottom = std::stod(series.Z(0)), top = std::stod(series.Z(last)), step = (top - bottom) / (last + 1);
  EXPECT_NEAR(volume.Origin[2], bottom, 1e-6);
  EXPECT_NEAR(volume.Spacing[2], step, 1e-6);
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_EQ(volume.Warnings[0], "Intervalo de 2,40 mm entre as imagens " +
                                    QlmSteppedSeries::File(folder.Path().string(), 11) + " e " +
                                    QlmSteppedSeries::File(folder.Path().string(), 12) +
                                    " (posições -20,50 e -18,10 mm), onde as outras distam 1,50 mm; a série foi "
                                    "reamostrada em intervalos iguais de " +
                                    QlmDicomText::Number(step, 2) + " mm.");
  size_t wrong = 0;
  for (const auto [plane, slice] : {std::pair{0, 0}, std::pair{last + 1, last}})
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) wrong += volume.At(x, y, plane) != series.Expected(x, y, slice);
  EXPECT_EQ(wrong, 0u);
}

// A multi-frame CT file whose frames have no positions, only the image
// plane of the file (written by pydicom, changed by dcmodify): stacked along
// its normal by the Spacing Between Slices, else by the Slice Thickness, and
// said; refused without either.
// A cone-beam field of view (scripts/make-dicom-test-data.py): outside a
// circle of 100 pixels about the slice's centre the stored values are
// -3024 HU, the Pixel Padding Value (PS3.3 C.7.5.1.1.2), air in the volume.
// Without the Pixel Padding Value (removed by dcmodify) they are values
// below -1024 HU, clamped and counted, naming the files that held them;
// so are values above 64511 HU (a Rescale Intercept of 64000 puts the head
// CT's bone above it).
TEST(DicomVolumeReader, values_beyond_the_programs_are_clamped_and_counted_padding_is_air) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/padded/slice00.dcm");
  const QlmJawRegion& region = QlmJawRegion::Get();
  QlmTempDir folder;
  const auto outsideTheField = [](int x, int y) { return std::pow(x - 127.5, 2) + std::pow(y - 127.5, 2) > 100.0 * 100.0; };
  size_t outside = 0, bone = 0;
  std::vector<std::string> every, withBone;
  for (int z = 0; z < QlmTestData::JawSlices; ++z) {
    const size_t before = bone;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        outside += outsideTheField(x, y);
        bone += region.At(x, y, z) + 64000 > 64511;
      }
    every.push_back(folder.File("copy/slice" + std::string(z < 10 ? "0" : "") + std::to_string(z) + ".dcm"));
    if (bone > before) withBone.push_back(every.back());
  }
  const double all = 256.0 * 256.0 * QlmTestData::JawSlices;
  const auto said = [all](size_t count, const std::vector<std::string>& files, const char* beyond) {
    return std::to_string(count) + " dos valores lidos (" + QlmDicomText::Number(100.0 * count / all, 1) + " %), dos arquivos " +
           QlmDicomText::Files(files) + ", estavam " + beyond + " valor que o projeto guarda, e ficaram nele.";
  };
  const struct {
    const char* Series;
    const char* Modifications;
    std::vector<std::string> Said;
    std::function<int(int, int, int)> Expected;
  } cases[] = {
      {"padded", "", {}, [&](int x, int y, int z) { return outsideTheField(x, y) ? 0 : Plain(region.At(x, y, z)); }},
      {"padded", "-e '(0028,0120)'", {said(outside, every, "abaixo de -1024 HU, o menor")},
       [&](int x, int y, int z) { return outsideTheField(x, y) ? 0 : Plain(region.At(x, y, z)); }},
      {"plain", "-m '(0028,1052)=64000'", {said(bone, withBone, "acima de 64511 HU, o maior")},
       [&](int x, int y, int z) { return std::min(region.At(x, y, z) + 64000 + 1024, 65535); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Series) + " " + c.Modifications);
    const fs::path copy = folder.Path() / "copy";
    fs::remove_all(copy);
    fs::copy(QlmJawRegion::Series(c.Series), copy);
    QlmCommandOutput(std::string("dcmodify -nb ") + c.Modifications + " '" + copy.string() + "'/*.dcm");
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({copy.string()}));
    EXPECT_EQ(volume.Warnings, c.Said);
    size_t wrong = 0;
    for (int z = 0; z < QlmTestData::JawSlices; ++z)
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) wrong += volume.At(x, y, z) != c.Expected(x, y, z);
    EXPECT_EQ(wrong, 0u);
  }
}

// Up to 2 slices missing in a row are resampled; a wider gap is refused,
// naming the files on both sides, for the slices of one side to be read.
TEST(DicomVolumeReader, a_gap_of_more_than_two_slices_is_refused_naming_the_files_around_it) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir two, five;
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(SeriesWithout(two, "plain", {8, 9}));
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_NE(volume.Warnings[0].find("slice07.dcm e " + two.File("slice10.dcm")), std::string::npos) << volume.Warnings[0];
  EXPECT_NE(volume.Warnings[0].find("onde as outras distam 1,50 mm: faltam 2 imagens"), std::string::npos)
      << volume.Warnings[0];
  EXPECT_EQ(volume.Dimensions[2], QlmTestData::JawSlices);
  EXPECT_EQ(Refusal(SeriesWithout(five, "plain", {8, 9, 10, 11, 12})),
            "Entre as imagens " + five.File("slice07.dcm") + " e " + five.File("slice13.dcm") +
                " há um intervalo de 9,00 mm, onde as outras distam 1,50 mm: faltam 5 imagens, mais que as 2 que a "
                "leitura preenche. Importe os cortes de um dos lados do intervalo.");
}

// A slice whose header, damaged by dcmodify, puts it in another series
// (another Series Instance UID), another acquisition (an Acquisition Number
// of its own) or another stack (its orientation or pixel spacing): it forms
// no volume with the others, and the gap it leaves names it, beside what
// the series' notes say of it.
TEST(DicomVolumeReader, a_gap_names_the_slice_whose_header_puts_it_in_another_series) {
  QLM_REQUIRE_JAW_SERIES();
  const std::string uid = OnlySeries({QlmJawRegion::Series("plain")}).SeriesInstanceUid;
  std::string otherUid = uid;
  otherUid.back() = otherUid.back() == '1' ? '2' : '1';
  QlmTempDir folder;
  const std::string slice = folder.File("plain/slice09.dcm");
  const std::string odd =
      "A imagem " + slice + " difere das outras 23 imagens da série em tamanho ou orientação e ficou fora do volume.";
  const struct {
    const char* Case;
    std::string Modification;
    std::string Said;
  } cases[] = {
      {"series", "(0020,000e)=" + otherUid,
       "A imagem " + slice + " está entre as imagens da série " + uid + ", mas seu cabeçalho a põe em outra série, " +
           otherUid + "; ela ficou fora do volume."},
      {"acquisition", "(0020,0012)=7",
       "A imagem " + slice + " está entre as imagens da série " + uid +
           ", mas seu cabeçalho lhe dá outro número de aquisição (7); ela ficou fora do volume."},
      {"orientation", "(0020,0037)=1\\0\\0\\0\\0.99\\0.14106736", odd},
      {"pixel spacing", "(0028,0030)=0.5\\0.5", odd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    fs::remove_all(folder.Path() / "plain");
    fs::copy(QlmJawRegion::Series("plain"), folder.Path() / "plain");
    QlmCommandOutput("dcmodify -nb -i '" + c.Modification + "' '" + slice + "'");
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> found = QlmDicomScanner().Scan({(folder.Path() / "plain").string()}, messages);
    const auto most =
        std::max_element(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Slices < b.Slices; });
    ASSERT_NE(most, found.end());
    EXPECT_EQ(most->LeftOut, std::vector<std::string>{c.Said});
    EXPECT_NE(std::find(messages.GetItems().begin(), messages.GetItems().end(), c.Said), messages.GetItems().end());
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(*most);
    EXPECT_EQ(volume.Warnings,
              std::vector<std::string>{"Intervalo de 3,00 mm entre as imagens " + folder.File("plain/slice08.dcm") +
                                       " e " + folder.File("plain/slice10.dcm") +
                                       " (posições -25,00 e -22,00 mm), onde as outras distam 1,50 mm: falta 1 imagem (" +
                                       slice + " ficou de fora), interpolada entre as duas."});
  }
}

TEST(DicomVolumeReader, frames_without_positions_are_stacked_by_the_spacing_the_file_declares) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/stacked/stacked.dcm");
  QlmTempDir folder;
  const std::string file = folder.File("stacked.dcm");
  const struct {
    const char* Case;
    const char* Modifications;
    std::string Said;
  } cases[] = {
      {"spacing between slices", "", "o espaçamento entre os cortes"},
      {"slice thickness", "-e '(0018,0088)' -m '(0018,0050)=1.5'", "a espessura do corte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    fs::copy_file(JawFile("stacked", "stacked.dcm"), file, fs::copy_options::overwrite_existing);
    QlmCommandOutput(std::string("dcmodify -nb ") + c.Modifications + " '" + file + "'");
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({file}));
    ExpectJawGeometry(volume);
    ExpectVoxels(volume, Plain);
    EXPECT_EQ(volume.Warnings, std::vector<std::string>{"Os 24 quadros do arquivo " + file +
                                                        " não dizem suas posições: foram empilhados a 1,5 mm um do outro, " +
                                                        c.Said + " que o arquivo declara."});
  }
  QlmCommandOutput("dcmodify -nb -e '(0018,0050)' '" + file + "'");
  QlmDicomMessages messages;
  EXPECT_TRUE(QlmDicomScanner().Scan({file}, messages).empty());
  EXPECT_EQ(messages.GetItems(),
            std::vector<std::string>{"A imagem " + file + " tem 24 quadros sem a posição de cada um, nem o espaçamento "
                                     "entre os cortes ou a espessura do corte e foi ignorada."});
}

// Planes sampled from the head CT linearly between its voxels, read back
// linearly between planes: each voxel of the volume (every third column)
// lies within the range of the head CT around its point, `reach` voxels
// each way along each axis (0: the voxel the point is on), where the planes
// reach. Counts the voxels compared, and prints the first outside.
void ExpectWithinTheHeadCTAround(const QlmDicomVolume& volume, const std::array<int, 3>& reach, size_t least) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  const std::array<int, 3> size{256, 256, QlmTestData::JawSlices};
  size_t compared = 0, outside = 0;
  for (int z = 0; z < volume.Dimensions[2]; ++z)
    for (int y = 0; y < volume.Dimensions[1]; ++y)
      for (int x = 0; x < volume.Dimensions[0]; x += 3) {
        if (volume.At(x, y, z) == 0) continue;
        const std::array<int, 3> voxel{x, y, z};
        std::array<int, 3> from{}, to{};
        bool inside = true;
        for (int a = 0; a < 3; ++a) {
          const double c = (volume.Origin[a] + voxel[a] * volume.Spacing[a] - QlmTestData::JawOrigin[a]) /
                           QlmTestData::CraniumSpacing[a];
          from[a] = reach[a] ? static_cast<int>(std::floor(c)) - reach[a] + 1 : static_cast<int>(std::lround(c));
          to[a] = reach[a] ? static_cast<int>(std::floor(c)) + reach[a] : from[a];
          inside = inside && from[a] >= 0 && to[a] < size[a];
        }
        if (!inside) continue;
        int low = 65535, high = 0;
        for (int k = from[2]; k <= to[2]; ++k)
          for (int j = from[1]; j <= to[1]; ++j)
            for (int i = from[0]; i <= to[0]; ++i) {
              low = std::min(low, Plain(region.At(i, j, k)));
              high = std::max(high, Plain(region.At(i, j, k)));
            }
        ++compared;
        if ((volume.At(x, y, z) < low - 1 || volume.At(x, y, z) > high + 1) && outside++ == 0)
          ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", outside " << low
                        << " .. " << high;
      }
  EXPECT_GE(compared, least);
  EXPECT_EQ(outside, 0u);
}

// On two threads of resampling, and two DICOM children.
TEST(DicomVolumeReader, gantry_tilt_is_resampled_upright_and_said) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmThreadLimit threads(2);
  const QlmDicomVolume volume = ReadSeries("tilted");
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_EQ(volume.Warnings[0], "Inclinação do gantry de 15,0°: a série foi reamostrada em um volume reto.");
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(volume.Spacing[a], QlmTestData::CraniumSpacing[a], 1e-4) << "axis " << a;
  EXPECT_EQ(volume.Dimensions[0], 256);
  // The planes tilted about x: the same columns, a voxel around in y, two slices in z.
  ExpectWithinTheHeadCTAround(volume, {0, 2, 3}, 100000);
}

// Planes written by pydicom turned from the axial plane, stepped along their
// normal: resampled upright, saying the angles they were written at.
TEST(DicomVolumeReader, oblique_planes_are_resampled_upright_saying_their_angles) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/oblique-turned/slice00.dcm");
  const struct {
    const char* Series;
    const char* Said;
  } cases[] = {
      // Parallel to an occlusal plane: turned 12 degrees about the left-right axis.
      {"oblique-occlusal", "Imagens oblíquas, inclinadas 12,0° em relação ao plano axial: a série foi reamostrada em um volume reto."},
      // Turned 10 degrees in the axial plane.
      {"oblique-turned", "Imagens oblíquas, giradas 10,0° no plano axial: a série foi reamostrada em um volume reto."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Series);
    const QlmDicomVolume volume = ReadSeries(c.Series);
    EXPECT_EQ(volume.Warnings, std::vector<std::string>{c.Said});
    ExpectWithinTheHeadCTAround(volume, {2, 2, 3}, 20000);
  }
}

// Cone-beam voxels of 0.078 and 0.05 mm, their positions written to 0.001 mm
// after a jitter of up to 0.001 mm (scripts/make-dicom-test-data.py): even,
// read voxel for voxel; a slice missing among them is still a gap.
TEST(DicomVolumeReader, positions_rounded_and_jittered_as_scanners_write_them_are_evenly_spaced) {
  QLM_REQUIRE_JAW_SERIES();
  for (const auto& [series, voxel] : {std::pair{"cone-beam-078", 0.078125}, std::pair{"cone-beam-050", 0.05}}) {
    SCOPED_TRACE(series);
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/" + series + "/slice00.dcm");
    const QlmDicomVolume volume = ReadSeries(series);
    EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
    EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(volume.Spacing[a], voxel, 1e-4) << "axis " << a;
    ExpectVoxels(volume, Plain);
  }
  QlmTempDir folder;
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(SeriesWithout(folder, "cone-beam-050", {9}));
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_NE(volume.Warnings[0].find("slice08.dcm e " + folder.File("slice10.dcm")), std::string::npos) << volume.Warnings[0];
  EXPECT_NE(volume.Warnings[0].find("onde as outras distam 0,050 mm: falta 1 imagem"), std::string::npos)
      << volume.Warnings[0];
}

}  // namespace

namespace {


// A series of the plain files named, with one frame of another series among them.
QlmDicomSeries PlainWith(const std::string& series, const std::string& file) {
  QlmDicomSeries plain = OnlySeries({JawFile("plain", "slice00.dcm"), JawFile("plain", "slice01.dcm"),
                                     JawFile("plain", "slice02.dcm")});
  plain.Frames.push_back(OnlySeries({JawFile(series, file)}).Frames.front());
  return plain;
}

TEST(DicomVolumeReader, series_that_form_no_volume_are_refused_naming_the_files) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  for (const char* name : {"slice03.dcm", "slice04.dcm", "slice05.dcm"})
    fs::copy_file(JawFile("plain", name), folder.Path() / name);
  fs::copy_file(JawFile("plain", "slice04.dcm"), folder.Path() / "copia");
  const QlmDicomSeries plain = OnlySeries({QlmJawRegion::Series("plain")});
  const struct {
    const char* Case;
    std::string Refusal;
    std::string Expected;
  } cases[] = {
      {"two slices", Refusal(plain, 0, 1),
       "A série tem 2 imagens (" + JawFile("plain", "slice00.dcm") + " e " + JawFile("plain", "slice01.dcm") +
           "); um volume precisa de ao menos 3."},
      {"slices beyond the series", Refusal(plain, 20, 30), "As imagens 21 a 31 não existem: a série tem 24 imagens."},
      {"duplicated position", Refusal(OnlySeries({folder.Path().string()})),
       "A série tem imagens na mesma posição: " + folder.File("copia") + " e " + folder.File("slice04.dcm") + "."},
      {"another size", Refusal(PlainWith("coronal", "slice100.dcm")),
       "As imagens da série não têm todas o mesmo tamanho: " + JawFile("coronal", "slice100.dcm") +
           " difere das outras 3 imagens (256 × 256 pixels de 0,957 × 0,957 mm)."},
      {"another orientation", Refusal(PlainWith("prone", "slice10.dcm")),
       "As imagens da série não têm todas a mesma orientação: " + JawFile("prone", "slice10.dcm") +
           " difere das outras 3 imagens."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Refusal, c.Expected) << c.Case;
}

// The acquisitions of one series found apart, each read as the slices it
// holds: interleaved (the even and the odd slices), and two stacks apart
// (slices 0 to 9 and 16 to 23; scripts/make-dicom-test-data.py).
TEST(DicomVolumeReader, reads_each_acquisition_of_a_series_apart) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/acquisitions/slice00.dcm");
  for (const char* name : {"acquisitions", "acquisitions-apart"}) {
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({QlmJawRegion::Series(name)}, messages);
    ASSERT_EQ(series.size(), 2u) << name;
    const bool interleaved = std::string(name) == "acquisitions";
    for (int a = 0; a < 2; ++a) {
      SCOPED_TRACE(std::string(name) + ", acquisition " + std::to_string(a + 1));
      EXPECT_EQ(series[a].Acquisition, a + 1);
      const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series[a]);
      EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
      EXPECT_EQ(volume.Dimensions[2], interleaved ? 12 : a ? 8 : 10);
      EXPECT_NEAR(volume.Spacing[2], interleaved ? 3.0 : 1.5, 1e-4);
      ExpectVoxels(volume, Plain, 0, interleaved ? a : 16 * a, interleaved ? 2 : 1);
    }
  }
}

TEST(DicomVolumeReader, reads_the_slices_asked_reports_progress_and_stops_when_cancelled) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomSeries series = OnlySeries({QlmJawRegion::Series("plain")});
  QlmDicomVolumeReader reader;
  reader.SetSlices(4, 9);
  std::vector<double> parts;
  reader.SetProgress([&parts](double part) { parts.push_back(part); });
  const QlmDicomVolume volume = reader.Read(series);
  EXPECT_EQ(volume.Dimensions[2], 6);
  EXPECT_NEAR(volume.Origin[2], QlmTestData::JawOrigin[2] + 4 * 1.5, 1e-3);
  EXPECT_EQ(volume.At(100, 120, 0), Plain(QlmJawRegion::Get().At(100, 120, 4)));
  ASSERT_FALSE(parts.empty());
  EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
  EXPECT_EQ(parts.back(), 1.0);

  std::atomic<bool> cancel{false};
  reader.SetSlices(0, -1);
  reader.SetCancel(&cancel);
  reader.SetProgress([&cancel](double part) { cancel = part > 0.2; });
  EXPECT_THROW(reader.Read(series), QlmDicomError);
}

}  // namespace

namespace {

// A slice cut within a Data Set Trailing Padding after its pixel data holds
// them whole, and pydicom reads them: the series is read as it is, in each
// syntax.
TEST(DicomVolumeReader, a_slice_cut_after_its_pixel_data_is_read_whole) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  std::vector<std::string> series, cut;
  for (const char* syntax : {"plain", "bigendian", "rle", "jpeg-lossless", "jpegls", "j2k", "multiframe-j2k"}) {
    series.push_back(folder.File(syntax));
    fs::copy(QlmJawRegion::Series(syntax), series.back(), fs::copy_options::recursive);
    cut.push_back(fs::begin(fs::directory_iterator(series.back()))->path().string());
    QlmDamagedFile damaged(QlmBytes::ReadFile(cut.back()));
    ASSERT_TRUE(damaged.AddTrailingPadding(256) && damaged.CutTail(100)) << syntax;
    QlmBytes::WriteFile(cut.back(), damaged.Stored());
  }
  std::string pydicom = "/usr/bin/python3 -c 'import sys, pydicom; [print(len(pydicom.dcmread(f).PixelData) > 0) for f in sys.argv[1:]]'";
  for (const std::string& file : cut) pydicom += " '" + file + "'";
  std::string whole;
  for (size_t s = 0; s < cut.size(); ++s) whole += "True\n";
  EXPECT_EQ(QlmCommandOutput(pydicom), whole);
  for (const std::string& one : series) {
    SCOPED_TRACE(one);
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({one}));
    ExpectJawGeometry(volume);
    EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
    ExpectVoxels(volume, Plain);
  }
}

}  // namespace

namespace {

// Writes each target from its source, files of a test series.
using Files = std::vector<std::pair<std::string, std::string>>;
using SeriesWriter = std::function<void(const Files& files)>;

// `command` run on each (source, target).
SeriesWriter Command(const std::string& command) {
  return [command](const Files& files) {
    for (const auto& [source, target] : files) QlmCommandOutput(command + " '" + source + "' '" + target + "'");
  };
}

SeriesWriter Pydicom(int fragments, QlmEncapsulated::Table table) {
  return [fragments, table](const Files& files) { QlmEncapsulated::Write(files, fragments, table); };
}

// `first`, then `then` on what it wrote.
SeriesWriter Then(const SeriesWriter& first, const SeriesWriter& then) {
  return [first, then](const Files& files) {
    Files firsts, thens;
    for (const auto& [source, target] : files) {
      firsts.emplace_back(source, target + ".first");
      thens.emplace_back(target + ".first", target);
    }
    first(firsts);
    then(thens);
    for (const auto& [written, target] : thens) fs::remove(written);
  };
}

// The files of test series `series` written into `folder` by `write`.
void WriteSeries(const std::string& series, const QlmTempDir& folder, const SeriesWriter& write) {
  Files files;
  for (const fs::directory_entry& file : fs::directory_iterator(QlmJawRegion::Series(series)))
    files.emplace_back(file.path().string(), folder.File(file.path().filename().string()));
  write(files);
}

// Encapsulated pixel data as PS3.5 A.4 allows them, which dcmtk and GDCM
// decode: the Enhanced CT file one fragment a frame (dcmcjpeg's way) behind
// a Basic Offset Table, an empty one or an Extended Offset Table, or each
// frame over two fragments (dcmcjpls +fs 32, pydicom) found by the tables or
// by where each codestream starts; the slices of a series over several
// fragments each. Read back the head CT voxel for voxel, the Enhanced CT
// file in ranges of 5 frames.
struct Fragmented {
  const char* Name;
  const char* Series;
  SeriesWriter Write;
};

void PrintTo(const Fragmented& fragmented, std::ostream* out) { *out << fragmented.Name; }

class FragmentedSeries : public testing::TestWithParam<Fragmented> {};

TEST_P(FragmentedSeries, read_back_is_the_head_ct_voxel_for_voxel) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/multiframe-j2k/enhanced.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  WriteSeries(GetParam().Series, folder, GetParam().Write);
  QlmDicomVolumeReader reader;
  reader.SetRangeBytes(5 * 256.0 * 256.0 * 2);
  const QlmDicomVolume volume = reader.Read(OnlySeries({folder.Path().string()}));
  ExpectJawGeometry(volume);
  EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
  ExpectVoxels(volume, Plain);
}

using QlmEncapsulated::Table;

INSTANTIATE_TEST_SUITE_P(
    Fragments, FragmentedSeries,
    testing::Values(
        Fragmented{"jpeg_lossless_frames_basic_table", "multiframe", Command("dcmcjpeg +e1")},
        Fragmented{"jpeg_lossless_frames_empty_table", "multiframe", Command("dcmcjpeg +e1 -ot")},
        Fragmented{"jpeg_lossless_frames_extended_table", "multiframe",
                   Then(Command("dcmcjpeg +e1"), Pydicom(1, Table::Extended))},
        Fragmented{"jpegls_frames_over_two_fragments_basic_table", "multiframe", Command("dcmcjpls +el +fs 32")},
        Fragmented{"jpegls_frames_over_two_fragments_empty_table", "multiframe", Command("dcmcjpls +el +fs 32 -ot")},
        Fragmented{"j2k_frames_over_two_fragments_basic_table", "multiframe-j2k", Pydicom(2, Table::Basic)},
        Fragmented{"j2k_frames_over_two_fragments_empty_table", "multiframe-j2k", Pydicom(2, Table::Empty)},
        Fragmented{"j2k_frames_over_two_fragments_extended_table", "multiframe-j2k", Pydicom(2, Table::Extended)},
        Fragmented{"rle_frames", "multiframe", Command("dcmcrle")},
        Fragmented{"jpeg_lossless_slices_over_fragments", "plain", Command("dcmcjpeg +e1 +fs 8")},
        Fragmented{"jpegls_slices_over_fragments", "plain", Command("dcmcjpls +el +fs 8 -ot")},
        Fragmented{"j2k_slices_over_three_fragments", "j2k", Pydicom(3, Table::Empty)}),
    [](const testing::TestParamInfo<Fragmented>& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

using FileDamage = std::function<bool(QlmDamagedFile&)>;

// Test series `series` copied into `folder`, `damage` done to the files of
// `slices`.
QlmDicomSeries SeriesDamaged(const QlmTempDir& folder, const std::string& series, const std::vector<int>& slices,
                             const FileDamage& damage) {
  fs::copy(QlmJawRegion::Series(series), folder.Path(), fs::copy_options::recursive);
  for (int slice : slices) {
    const std::string file = QlmSteppedSeries::File(folder.Path().string(), slice);
    QlmDamagedFile damaged(QlmBytes::ReadFile(file));
    EXPECT_TRUE(damage(damaged)) << file;
    QlmBytes::WriteFile(file, damaged.Stored());
  }
  return OnlySeries({folder.Path().string()});
}

// A JPEG-LS codestream cut to half, its fragment's length its own.
bool CutInItsFragment(QlmDamagedFile& file) { return file.CutPixelData(0.5); }

std::string CutJpegLs(const std::string& file) {
  return "O arquivo " + file +
         " está danificado: a imagem comprimida termina antes do seu fim (o marcador EOI); ele ficou fora do volume.";
}

std::string Z(int slice) { return QlmDicomText::Number(QlmTestData::JawOrigin[2] + 1.5 * slice, 2); }

// A slice damaged where it is decoded, whose file the scan finds sound (a
// JPEG-LS codestream cut short within a fragment whose length is its own;
// an RLE fragment two bytes short, which dcmdrle decodes "filling remaining
// pixels"): left out, named with why, and its place filled between its
// neighbours, as a gap the scan leaves; the first slice left out leaves the
// volume a slice shorter, the others read as they are.
TEST(DicomVolumeReader, a_slice_damaged_at_decoding_is_left_out_naming_it_and_its_place_filled) {
  QLM_REQUIRE_JAW_SERIES();
  const struct {
    const char* Series;
    int Slice;
    FileDamage Change;
    std::string Why;
  } cases[] = {
      {"jpegls", 9, CutInItsFragment, "a imagem comprimida termina antes do seu fim (o marcador EOI)"},
      {"rle", 12, [](QlmDamagedFile& f) { return f.CutPixelData(0.99999); },
       "o segmento RLE 2 não decodifica os 65536 bytes (256 × 256 pixels) que o cabeçalho descreve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Series);
    QlmTempDir folder;
    const QlmDicomSeries series = SeriesDamaged(folder, c.Series, {c.Slice}, c.Change);
    const auto file = [&folder](int slice) { return QlmSteppedSeries::File(folder.Path().string(), slice); };
    if (std::string(c.Series) == "rle")
      EXPECT_NE(QlmCommandOutput("{ dcmdrle '" + file(c.Slice) + "' '" + folder.File("decoded") + "' 2>&1; }")
                    .find("insufficient data"),
                std::string::npos);
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series);
    ExpectJawGeometry(volume);
    EXPECT_EQ(volume.Warnings,
              (std::vector<std::string>{
                  "O arquivo " + file(c.Slice) + " está danificado: " + c.Why + "; ele ficou fora do volume.",
                  "Intervalo de 3,00 mm entre as imagens " + file(c.Slice - 1) + " e " + file(c.Slice + 1) +
                      " (posições " + Z(c.Slice - 1) + " e " + Z(c.Slice + 1) + " mm), onde as outras distam 1,50 mm: "
                      "falta 1 imagem (" + file(c.Slice) + " ficou de fora), interpolada entre as duas."}));
    QlmSteppedSeries written;
    written.Missing = {c.Slice};
    ExpectStepped(volume, written);
  }
  QlmTempDir folder;
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(SeriesDamaged(folder, "jpegls", {0}, CutInItsFragment));
  EXPECT_EQ(volume.Warnings, std::vector<std::string>{CutJpegLs(folder.File("slice00.dcm"))});
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices - 1}));
  EXPECT_NEAR(volume.Origin[2], QlmTestData::JawOrigin[2] + 1.5, 1e-3);
  ExpectVoxels(volume, Plain, 0, 1);
}

// Three slices in a row damaged at decoding leave a gap wider than the
// reading fills: refused, naming them and the files on both sides.
TEST(DicomVolumeReader, slices_damaged_at_decoding_that_leave_a_gap_too_wide_are_refused_naming_them) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  const auto file = [&folder](int slice) { return QlmSteppedSeries::File(folder.Path().string(), slice); };
  EXPECT_EQ(Refusal(SeriesDamaged(folder, "jpegls", {8, 9, 10}, CutInItsFragment)),
            CutJpegLs(file(8)) + " " + CutJpegLs(file(9)) + " " + CutJpegLs(file(10)) + " Entre as imagens " + file(7) +
                " e " + file(11) +
                " há um intervalo de 6,00 mm, onde as outras distam 1,50 mm: faltam 3 imagens, mais que as 2 que a "
                "leitura preenche. Importe os cortes de um dos lados do intervalo.");
}

// A frame of the Enhanced CT file (JPEG 2000, frames from the top down)
// whose codestream is cut short within its own fragment is left out alone,
// naming it, and filled between its neighbours; the others read as they
// are, in ranges of 5 frames.
TEST(DicomVolumeReader, a_frame_damaged_at_decoding_is_left_out_alone_naming_it) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/multiframe-j2k/enhanced.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const std::string file = folder.File("enhanced.dcm");
  QlmEncapsulated::Write({{QlmJawRegion::Series("multiframe-j2k") + "/enhanced.dcm", file}}, 1,
                         QlmEncapsulated::Table::Basic, 10);
  QlmDicomVolumeReader reader;
  reader.SetRangeBytes(5 * 256.0 * 256.0 * 2);
  const QlmDicomVolume volume = reader.Read(OnlySeries({file}));
  ExpectJawGeometry(volume);
  // Frame 11 of 24 from the top is slice 13.
  EXPECT_EQ(volume.Warnings,
            (std::vector<std::string>{
                "O arquivo " + file +
                    " está danificado: não foi possível decodificar a imagem (JPEG 2000 Image Compression (Lossless "
                    "Only)); o quadro 11 ficou fora do volume.",
                "Intervalo de 3,00 mm entre as imagens " + file + " (quadro 12) e " + file + " (quadro 10) (posições " +
                    Z(12) + " e " + Z(14) + " mm), onde as outras distam 1,50 mm: falta 1 imagem (" + file +
                    " ficou de fora), interpolada entre as duas."}));
  QlmSteppedSeries written;
  written.Missing = {13};
  ExpectStepped(volume, written);
}

// An RLE frame holds a segment a byte of its pixels, each decoding to rows
// x columns bytes (PS3.5 G.3.1, G.5): the Enhanced CT file by dcmcrle whose
// Rows say 1 (dcmodify) is damaged, and refused naming it.
TEST(DicomVolumeReader, refuses_an_rle_file_whose_segments_hold_other_than_its_rows) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  const std::string file = folder.File("enhanced.dcm");
  QlmCommandOutput("dcmcrle '" + QlmJawRegion::Series("multiframe") + "/enhanced.dcm' '" + file + "' && dcmodify -nb -m " +
                   "'(0028,0010)=1' '" + file + "'");
  EXPECT_EQ(Refusal(OnlySeries({file})),
            "O arquivo " + file + " está danificado: o segmento RLE 1 não decodifica os 256 bytes (1 × 256 pixels) que "
                                  "o cabeçalho descreve; os quadros 1 a 24 ficaram fora do volume.");
}

}  // namespace
