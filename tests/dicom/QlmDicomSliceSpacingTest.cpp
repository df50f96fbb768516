// The slices of a series placed along its normal: gaps filled, steps that
// change kept or resampled, frames stacked without positions, tilted and
// oblique planes resampled upright, positions rounded as scanners write them.
#include "QlmCommandOutput.h"
#include "QlmJawReadBack.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmThreadLimit.h"
#include "QlmWorkersMeet.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomText.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

using namespace QlmJawReadBack;
namespace fs = std::filesystem;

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

// Three files left at 0, 1.5 and 2.5 mm from the first: no two of them one
// step apart, their steps (1.5 and 1.0 mm) whole multiples of 0.5 mm only.
// The volume takes 0.5 mm, each file a slice as it is read at its place,
// the 3 places between them filled between their neighbours, and said:
// once for the stretch; or, where a file at 0.5 mm is left out (a pixel
// description no scanner writes, by dcmodify), for the gap it stands in,
// naming it, and for the rest, each with the slices it fills.
TEST(DicomVolumeReader, files_no_two_a_step_apart_take_the_coarsest_step_of_whose_multiples_they_all_lie) {
  QLM_REQUIRE_JAW_SERIES();
  QLM_REQUIRE_PYDICOM();
  for (const bool leftOut : {false, true}) {
    SCOPED_TRACE(leftOut ? "a file left out" : "no file left out");
    QlmSteppedSeries series{.First = -37.0, .Step = 0.5, .Decimals = 1, .Missing = {1, 2, 4}};
    QlmTempDir folder;
    const std::string written = folder.File("written");
    ASSERT_TRUE(series.Write(written));
    const auto file = [&written](int k) { return QlmSteppedSeries::File(written, k); };
    for (int k = 6; k < QlmTestData::JawSlices; ++k) fs::remove(file(k));
    if (leftOut) {
      fs::copy_file(QlmJawRegion::Series("plain") + "/slice01.dcm", file(1));
      QlmCommandOutput("dcmodify -nb -m '(0020,0032)=-122\\-98.5\\-36.5' -m '(0028,0101)=20' '" + file(1) + "'");
    }
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({written}));
    ExpectStepped(volume, series, 6);
    EXPECT_NEAR(volume.Spacing[2], 0.5, 1e-9);
    EXPECT_NEAR(volume.Origin[2], -37.0, 1e-9);
    const std::string every = ": o volume tem um corte a cada 0,500 mm, e ";
    const std::vector<std::string> said =
        leftOut ? std::vector<std::string>{"Intervalo de 1,50 mm entre as imagens " + file(0) + " e " + file(3) +
                                               " (posições -37,00 e -35,50 mm), onde as outras distam 1,00 mm: falta 1 "
                                               "imagem (" + file(1) + " ficou de fora); o volume tem um corte a cada "
                                               "0,500 mm, e os 2 cortes entre as duas foram interpolados.",
                                           "Entre as imagens " + file(3) + " e " + file(5) +
                                               " (posições -35,500 e -34,500 mm) os cortes distam 1,000 mm" + every +
                                               "1 corte entre essas imagens foi interpolado."}
                : std::vector<std::string>{"Entre as imagens " + file(0) + " e " + file(5) +
                                           " (posições -37,000 e -34,500 mm) os cortes distam de 1,000 a 1,500 mm" +
                                           every + "os 3 cortes entre essas imagens foram interpolados."};
    EXPECT_EQ(volume.Warnings, said);
  }
}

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

// Up to 2 slices missing in a row are resampled; a wider gap is refused,
// naming the files on both sides, for the slices of one side to be read.
TEST(DicomVolumeReader, a_gap_of_more_than_two_slices_is_refused_naming_the_files_around_it) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir two, five, three;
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
  // Three slices left, two 1.5 mm apart and one 7.5 mm above: no step is taken by more of them,
  // and the finest, taken by half, leaves a gap, not uneven steps to resample.
  std::vector<int> above(QlmTestData::JawSlices - 2);
  std::iota(above.begin(), above.end(), 2);
  above.erase(above.begin() + 4);
  EXPECT_EQ(Refusal(SeriesWithout(three, "plain", above)),
            "Entre as imagens " + three.File("slice01.dcm") + " e " + three.File("slice06.dcm") +
                " há um intervalo de 7,50 mm, onde as outras distam 1,50 mm: faltam 4 imagens, mais que as 2 que a "
                "leitura preenche. Importe os cortes de um dos lados do intervalo.");
  // Uneven series whose gap is still one on their finest step: the first kept
  // slices of a stepped series, the gap between slices Below and Above.
  const struct {
    const char* Case;
    QlmSteppedSeries Series;
    int Kept, Below, Above;
    const char* Interval;
    const char* Missing;
  } uneven[] = {
      {"the slice above 0.7 mm off its steps (past their precision, 0.05 mm)",
       {.Decimals = 2, .Missing = {2, 3, 4, 5}, .Lift = 0.7, .LiftFrom = 6}, 7, 1, 6, "8,20", "4"},
      {"four slices 3.13, 1.5 and 6 mm apart (the lowest 0.13 mm off the steps of the others): the finest "
       "step taken by one interval of three",
       {.Decimals = 2, .Missing = {1, 4, 5, 6}, .Lift = 0.13, .LiftFrom = 2}, 8, 3, 7, "6,00", "3"},
  };
  for (const auto& c : uneven) {
    SCOPED_TRACE(c.Case);
    QlmTempDir folder;
    const std::string path = folder.Path().string();
    ASSERT_TRUE(c.Series.Write(path));
    for (int k = c.Kept; k < QlmTestData::JawSlices; ++k) fs::remove(QlmSteppedSeries::File(path, k));
    const std::string refused = Refusal(OnlySeries({path}));
    EXPECT_EQ(refused.rfind("Entre as imagens " + QlmSteppedSeries::File(path, c.Below) + " e " +
                                QlmSteppedSeries::File(path, c.Above) + " há um intervalo de " + c.Interval + " mm",
                            0),
              0u)
        << refused;
    EXPECT_NE(refused.find(std::string(c.Missing) + " imagens, mais que as 2 que a leitura preenche"),
              std::string::npos)
        << refused;
  }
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

// A multi-frame CT file whose frames have no positions, only the image
// plane of the file (written by pydicom, changed by dcmodify): stacked along
// its normal by the Spacing Between Slices, else by the Slice Thickness, and
// said; refused without either.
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

// On two threads of resampling, both shown to work, and two DICOM children.
TEST(DicomVolumeReader, gantry_tilt_is_resampled_upright_and_said) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmThreadLimit threads(2);
  const QlmWorkersMeet workers;
  const QlmDicomVolume volume = ReadSeries("tilted");
  EXPECT_GE(workers.Threads(), 2) << "threads that resampled";
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_EQ(volume.Warnings[0], "Inclinação do gantry de -15,0°: a série foi reamostrada em um volume reto.");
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
  // Three of the tilted slices, a stack far thinner than it is wide: upright, its grid holds
  // many times the voxels of its files, as any thin stack turned does, and is no growth to refuse.
  QlmTempDir thin;
  for (const char* name : {"slice00.dcm", "slice01.dcm", "slice02.dcm"})
    fs::copy_file(JawFile("oblique-occlusal", name), thin.Path() / name);
  const QlmDicomVolume three = QlmDicomVolumeReader().Read(OnlySeries({thin.Path().string()}));
  EXPECT_EQ(three.Warnings, std::vector<std::string>{cases[0].Said});
  const std::array<int, 3>& grid = three.Dimensions;
  EXPECT_GT(static_cast<double>(grid[0]) * grid[1] * grid[2], 4.0 * 3 * 256 * 256);
}

// Rows of 65,535 pixels 100 mm apart, their rows 0.001 mm apart, turned in
// the axial plane: upright on those spacings, one axis of the grid would hold
// more places than an int counts.
TEST(DicomVolumeReader, a_grid_too_large_to_count_is_refused_as_too_oblique) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  QlmCommandOutput(R"(/usr/bin/python3 -c '
import os, sys
from pydicom import dcmread
source, target = sys.argv[1:3]
for k in range(3):
    ds = dcmread(os.path.join(source, "slice%02d.dcm" % k))
    ds.Rows, ds.Columns = 1, 65535
    ds.PixelSpacing = [0.001, 100]
    ds.ImageOrientationPatient = [0.8, 0.6, 0, -0.6, 0.8, 0]
    ds.ImagePositionPatient = [0, 0, k]
    ds.PixelData = bytes(2 * 65535)
    ds.save_as(os.path.join(target, "slice%02d.dcm" % k))
' ')" + JawFile("plain", "") + "' '" + folder.Path().string() + "'");
  EXPECT_EQ(Refusal(OnlySeries({folder.Path().string()})),
            "A orientação das imagens da série é oblíqua demais para reamostrar o volume.");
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
