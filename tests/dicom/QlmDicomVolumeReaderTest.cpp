// Series written from the head CT by pydicom and transcoded by dcmtk and GDCM
// (scripts/make-dicom-test-data.sh) read back into the program's frame and
// values: voxel for voxel against the head CT, or against the peers' own
// decoding of the lossy syntaxes.
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmDamagedFile.h"
#include "QlmEncapsulated.h"
#include "QlmEnhancedCT.h"
#include "QlmJawReadBack.h"
#include "QlmPlantedFault.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomText.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>

using namespace QlmJawReadBack;
namespace fs = std::filesystem;

namespace {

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
                    Lossless{"jpegls", Plain}, Lossless{"j2k", Plain}, Lossless{"htj2k", Twelve},
                    Lossless{"htj2k-rpcl", Twelve}, Lossless{"u12", Twelve}, Lossless{"u8", Eight}),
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

// Lossy syntaxes read as the peer (dcmtk; OpenJPH's ojph_expand for HTJ2K)
// decodes the same files: HTJ2K's irreversible wavelet within a unit, as
// its two decoders round its real values apart.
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
                                         Lossy{"jpegls-near", "jpegls-near-peer", 0},
                                         Lossy{"htj2k-lossy", "htj2k-lossy-peer", 1}),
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

// Two Legacy Converted CT files of 24 frames each (RLE, by dcmcrle), one
// above the other, one's Rows damaged to 1 (dcmodify): as many frames of
// one size as of the other, so the header alone cannot say which size is
// the series'. The damaged file's frames do not decode at the size it says:
// it is left out naming it, and the sound file read, whichever lies first.
TEST(DicomVolumeReader, frames_of_two_sizes_as_many_of_each_leave_out_the_file_that_does_not_decode) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/stacked/stacked.dcm");
  QlmTempDir folder;
  fs::create_directories(folder.Path() / "made");
  const std::string made = QlmEnhancedCT::WithoutPositions(folder.File("made"), QlmEnhancedCT::LegacyConvertedEnhancedCTStorage,
                                                           false, {"(0018,0088)=1.5"});
  for (const bool damagedBelow : {false, true}) {
    SCOPED_TRACE(damagedBelow ? "damaged below" : "damaged above");
    const fs::path series = folder.Path() / (damagedBelow ? "below" : "above");
    fs::create_directories(series);
    const std::string sound = (series / "sound.dcm").string(), damaged = (series / "damaged.dcm").string();
    QlmCommandOutput("dcmcrle '" + made + "' '" + sound + "' && cp '" + sound + "' '" + damaged + "'");
    const std::string above = damagedBelow ? sound : damaged;
    QlmCommandOutput("dcmodify -nb -gin -m '(5200,9229)[0].(0020,9113)[0].(0020,0032)=-122\\-98.5\\10' '" + above +
                     "' && dcmodify -nb -gin -m '(0028,0010)=1' '" + damaged + "'");
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({series.string()}));
    EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, 24}));
    std::vector<std::string> damagedSaid;
    std::copy_if(volume.Warnings.begin(), volume.Warnings.end(), std::back_inserter(damagedSaid),
                 [](const std::string& warning) { return warning.find("danificad") != std::string::npos; });
    ASSERT_EQ(damagedSaid.size(), 1u) << testing::PrintToString(volume.Warnings);
    EXPECT_THAT(damagedSaid.front(), testing::HasSubstr(damaged));
    EXPECT_THAT(damagedSaid.front(), testing::Not(testing::HasSubstr(sound)));
  }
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

// A byte of each HTJ2K codestream's SIZ marker segment (ISO/IEC 15444-1
// A.5.1: its width, Xsiz, 4 bytes from its start, its one component's Ssiz,
// 38) set to `value`.
FileDamage HighThroughputSize(size_t at, uint8_t value) {
  return [at, value](QlmDamagedFile& file) {
    return file.Rewrite([at, value](QlmBytes::Bytes& bytes) {
      const uint8_t siz[] = {0xFF, 0x4F, 0xFF, 0x51};
      const auto found = std::search(bytes.begin(), bytes.end(), std::begin(siz), std::end(siz));
      if (found != bytes.end()) *(found + 4 + static_cast<std::ptrdiff_t>(at)) = value;
    });
  };
}

// A slice damaged where it is decoded, whose file the scan finds sound (a
// JPEG-LS or HTJ2K codestream cut short within a fragment whose length is
// its own; an RLE fragment two bytes short, which dcmdrle decodes "filling
// remaining pixels"; an HTJ2K codestream 512 pixels wide, or of 24-bit
// samples): left out, named with why, and its place filled between its
// neighbours, as a gap the scan leaves.
struct DamagedAtDecoding {
  const char* Name;
  const char* Series;
  int Slice;
  FileDamage Change;
  std::string Why;
};

class SliceDamagedAtDecoding : public testing::TestWithParam<DamagedAtDecoding> {};

TEST_P(SliceDamagedAtDecoding, is_left_out_naming_it_and_its_place_filled) {
  QLM_REQUIRE_JAW_SERIES();
  const DamagedAtDecoding& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(
    Codestreams, SliceDamagedAtDecoding,
    testing::Values(
        DamagedAtDecoding{"jpegls_cut", "jpegls", 9, CutInItsFragment,
                          "a imagem comprimida termina antes do seu fim (o marcador EOI)"},
        DamagedAtDecoding{"rle_segment_short", "rle", 12, [](QlmDamagedFile& f) { return f.CutPixelData(0.99999); },
                          "o segmento RLE 2 não decodifica os 65536 bytes (256 × 256 pixels) que o cabeçalho descreve"},
        DamagedAtDecoding{
            "htj2k_cut", "htj2k", 9, CutInItsFragment,
            "não foi possível decodificar a imagem (High-Throughput JPEG 2000 Image Compression (Lossless Only))"},
        DamagedAtDecoding{"htj2k_wider", "htj2k-rpcl", 5, HighThroughputSize(6, 0x02),
                          "as dimensões da imagem comprimida não conferem com o cabeçalho"},
        DamagedAtDecoding{"htj2k_24_bit", "htj2k", 14, HighThroughputSize(38, 0x97),
                          "a imagem decodificada tem 196608 bytes, e não os 131072 que o cabeçalho descreve"}),
    [](const testing::TestParamInfo<DamagedAtDecoding>& info) { return std::string(info.param.Name); });

// The first slice left out leaves the volume a slice shorter, the others
// read as they are.
TEST(DicomVolumeReader, a_first_slice_damaged_at_decoding_leaves_the_volume_a_slice_shorter) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(SeriesDamaged(folder, "jpegls", {0}, CutInItsFragment));
  EXPECT_EQ(volume.Warnings, std::vector<std::string>{CutJpegLs(folder.File("slice00.dcm"))});
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices - 1}));
  EXPECT_NEAR(volume.Origin[2], QlmTestData::JawOrigin[2] + 1.5, 1e-3);
  ExpectVoxels(volume, Plain, 0, 1);
}

// The top slice damaged where it is decoded, three slices missing below it:
// the gap alone refuses the series, but the damaged file beside it is left
// out and named first, and the slices below it read as they are.
TEST(DicomVolumeReader, a_slice_damaged_at_decoding_beside_a_gap_too_wide_is_left_out_and_the_others_read) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder;
  const int top = QlmTestData::JawSlices - 1;
  const std::string file = QlmSteppedSeries::File(folder.Path().string(), top);
  fs::copy(QlmJawRegion::Series("jpegls"), folder.Path(), fs::copy_options::recursive);
  for (int slice = top - 3; slice < top; ++slice) fs::remove(QlmSteppedSeries::File(folder.Path().string(), slice));
  QlmDamagedFile damaged(QlmBytes::ReadFile(file));
  ASSERT_TRUE(CutInItsFragment(damaged));
  QlmBytes::WriteFile(file, damaged.Stored());
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(OnlySeries({folder.Path().string()}));
  EXPECT_EQ(volume.Warnings, std::vector<std::string>{CutJpegLs(file)});
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, top - 3}));
  EXPECT_NEAR(volume.Origin[2], QlmTestData::JawOrigin[2], 1e-3);
  ExpectVoxels(volume, Plain);
}

// How many bytes file `path` holds: each decoding in a child adds one.
uintmax_t Decodings(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// What a child runs at each decoding to add a byte to file `path`.
std::function<void()> CountDecoding(const std::string& path) {
  return [path] {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = write(fd, "d", 1);
    close(fd);
  };
}

// A first or last slice damaged at decoding leaves the volume a slice
// shorter: each file is decoded once, the slices kept where they now lie,
// and the progress reaches its end only when the decoding has.
TEST(DicomVolumeReader, a_damaged_first_or_last_slice_decodes_each_file_once) {
  QLM_REQUIRE_JAW_SERIES();
  for (const int slice : {0, QlmTestData::JawSlices - 1}) {
    SCOPED_TRACE(slice);
    QlmTempDir folder;
    const QlmDicomSeries series = SeriesDamaged(folder, "jpegls", {slice}, CutInItsFragment);
    const std::string decodings = folder.File("decodings");
    const QlmPlantedFault counted(CountDecoding(decodings), QlmDicomIsolation::Seam::Decoding);
    std::vector<std::pair<double, uintmax_t>> progress;  // each part reported, with the decodings done then
    QlmDicomVolumeReader reader;
    reader.SetProgress([&](double part) { progress.emplace_back(part, Decodings(decodings)); });
    const QlmDicomVolume volume = reader.Read(series);
    EXPECT_EQ(volume.Warnings,
              std::vector<std::string>{CutJpegLs(QlmSteppedSeries::File(folder.Path().string(), slice))});
    EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices - 1}));
    ExpectVoxels(volume, Plain, 0, slice == 0 ? 1 : 0);
    EXPECT_EQ(Decodings(decodings), static_cast<uintmax_t>(QlmTestData::JawSlices));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(1.0, static_cast<uintmax_t>(QlmTestData::JawSlices)));
    for (size_t k = 1; k < progress.size(); ++k) EXPECT_GT(progress[k].first, progress[k - 1].first);
  }
}

// Slices 0, 1 and 5 left, slice 5 damaged where it is decoded: the gap
// below it refuses them, the frames beside it decoded find it damaged, and
// the two left are too few, which decodes all of them; none is decoded twice.
TEST(DicomVolumeReader, frames_found_sound_beside_a_refusal_are_decoded_once) {
  QLM_REQUIRE_JAW_SERIES();
  QlmTempDir folder, counts;
  const auto file = [&folder](int slice) { return QlmSteppedSeries::File(folder.Path().string(), slice); };
  fs::copy(QlmJawRegion::Series("jpegls"), folder.Path(), fs::copy_options::recursive);
  for (int slice = 2; slice < QlmTestData::JawSlices; ++slice)
    if (slice != 5) fs::remove(file(slice));
  QlmDamagedFile damaged(QlmBytes::ReadFile(file(5)));
  ASSERT_TRUE(CutInItsFragment(damaged));
  QlmBytes::WriteFile(file(5), damaged.Stored());
  const std::string decodings = counts.File("decodings");
  const QlmPlantedFault counted(CountDecoding(decodings), QlmDicomIsolation::Seam::Decoding);
  EXPECT_EQ(Refusal(OnlySeries({folder.Path().string()})),
            CutJpegLs(file(5)) + " A série tem 2 imagens (" + file(0) + " e " + file(1) +
                "); um volume precisa de ao menos 3.");
  EXPECT_EQ(Decodings(decodings), 3u);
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
