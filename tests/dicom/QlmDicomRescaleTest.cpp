// How the stored values of each slice become HU (PS3.3 C.11.1, C.8.2.1,
// C.7.6.16.2.9): by the slice's own rescale, whatever the others' is; by a
// Modality LUT Sequence in place of a rescale; a CT slice or frame without
// the rescale it must have is damaged. Series written by pydicom from the
// head CT (QlmRescaledSeries); expectations from the standard's
// transformation of the stored values.
#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmRescaledSeries.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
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

// The series found in `inputs`, and the scan's messages.
std::vector<QlmDicomSeries> Scanned(const std::vector<std::string>& inputs, QlmDicomMessages& messages) {
  return QlmDicomScanner().Scan(inputs, messages);
}

// Counts the voxels of `volume` (24 slices of 256 x 256) farther than half
// a unit of rounding from expected(x, y, z), printing the first.
size_t VoxelsOtherThan(const QlmDicomVolume& volume, const std::function<double(int, int, int)>& expected) {
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
  if (volume.Dimensions != std::array<int, 3>{256, 256, QlmTestData::JawSlices}) return volume.Voxels.size();
  size_t wrong = 0;
  for (int z = 0; z < QlmTestData::JawSlices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if (std::abs(volume.At(x, y, z) - expected(x, y, z)) > 0.5 && wrong++ == 0)
          ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected "
                        << expected(x, y, z);
  return wrong;
}

int HeadCT(int x, int y, int z) { return QlmJawRegion::Get().At(x, y, z) + 1024; }

std::string Slice(const QlmTempDir& folder, int k) { return QlmSteppedSeries::File(folder.Path().string(), k); }

// The rescale of a slice is the file's word: HU = slope x stored + intercept
// (PS3.3 C.11.1.1.2). The same HU stored under another intercept (-2000,
// the stored values 976 higher: three slices in a row) are the head CT;
// a slice whose intercept is 0 where the others' is -1024, its stored values
// as theirs, is 1024 HU above them, as its file says; a slice whose
// intercept takes its bone beyond the project's is clamped there, as a
// series' would be. Where most slices share a rescale, the others are named;
// a series whose every slice has its own needs no word.
TEST(DicomRescale, each_slice_is_read_by_its_own_rescale_and_named_where_the_others_share_another) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const auto named = [&folder](const std::vector<int>& slices, const std::string& rescale, const std::string& others) {
    std::vector<std::string> files;
    for (int k : slices) files.push_back(Slice(folder, k));
    const bool one = files.size() == 1;
    return std::string(one ? "A imagem " : "As imagens ") + QlmDicomText::Files(files) + (one ? " tem " : " têm ") +
           rescale + ", onde as outras imagens da série têm " + others + (one ? ", e foi lida assim." : ", e foram lidas assim.");
  };
  std::vector<std::pair<int, int>> ownEach;
  for (int k = 0; k < QlmTestData::JawSlices; ++k) ownEach.emplace_back(-1024 - k, 1024 + k);
  size_t bone = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) bone += HeadCT(x, y, 5) + 64000 > 65535;
  const struct {
    const char* Case;
    std::vector<std::pair<int, int>> Rescales;
    std::function<std::vector<std::string>()> Said;
    std::function<double(int, int, int)> Expected;
  } cases[] = {
      {"the same HU under another intercept", QlmRescaledSeries::Rescales({-1024, 1024}, {10, 11, 12}, {-2000, 2000}),
       [&] { return std::vector<std::string>{named({10, 11, 12}, "a escala dos valores 1 e o deslocamento -2000", "1 e -1024")}; },
       HeadCT},
      {"an intercept of 0 among -1024", QlmRescaledSeries::Rescales({-1024, 1024}, {7}, {0, 1024}),
       [&] { return std::vector<std::string>{named({7}, "a escala dos valores 1 e o deslocamento 0", "1 e -1024")}; },
       [](int x, int y, int z) { return HeadCT(x, y, z) + (z == 7 ? 1024.0 : 0.0); }},
      {"bone beyond the project's", QlmRescaledSeries::Rescales({0, 0}, {5}, {64000, 0}),
       [&] {
         return std::vector<std::string>{
             named({5}, "a escala dos valores 1 e o deslocamento 64000", "1 e 0"),
             std::to_string(bone) + " dos valores lidos (" +
                 QlmDicomText::Number(100.0 * bone / (256.0 * 256 * QlmTestData::JawSlices), 1) + " %), do arquivo " +
                 Slice(folder, 5) + ", estavam acima de 64511 HU, o maior valor que o projeto guarda, e ficaram nele."};
       },
       [](int x, int y, int z) { return std::min(HeadCT(x, y, z) + (z == 5 ? 64000.0 : 0.0), 65535.0); }},
      {"a rescale for each slice", ownEach, [] { return std::vector<std::string>(); }, HeadCT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    fs::remove_all(folder.Path());
    ASSERT_TRUE(QlmRescaledSeries::Write(folder.Path().string(), c.Rescales));
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> series = Scanned({folder.Path().string()}, messages);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_TRUE(messages.IsEmpty()) << messages.GetItems().front();
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
    EXPECT_EQ(volume.Warnings, c.Said());
    EXPECT_EQ(VoxelsOtherThan(volume, c.Expected), 0u);
  }
}

// The padded series (a field of view outside which its values are -3024
// HU) without its Pixel Padding Value, as pydicom writes it again: the
// others under intercept -1024, slices 10 to 12 storing the same HU under
// intercept -2000, slice 7 its values under intercept 0 (1024 HU above, as
// its file says). More than half of each slice is padding below -1024 HU,
// which no rescale of the slice's own puts there: each slice is read by the
// standard's rescale, the padding clamped at -1024 HU and counted, as
// dcm2niix reads the values.
TEST(DicomRescale, a_slice_more_padding_than_values_is_read_by_its_own_rescale) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/padded/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  std::vector<std::pair<int, int>> rescales = QlmRescaledSeries::Rescales({-1024, 1024}, {10, 11, 12}, {-2000, 2000});
  rescales[7] = {0, 1024};
  ASSERT_TRUE(QlmRescaledSeries::Write(folder.Path().string(), rescales, "padded"));
  QlmCommandOutput("dcmodify -nb -e '(0028,0120)' '" + folder.Path().string() + "'/*.dcm");
  const auto outsideTheField = [](int x, int y) { return std::pow(x - 127.5, 2) + std::pow(y - 127.5, 2) > 100.0 * 100.0; };
  size_t outside = 0;
  std::vector<std::string> every;
  for (int z = 0; z < QlmTestData::JawSlices; ++z) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) outside += outsideTheField(x, y);
    every.push_back(Slice(folder, z));
  }
  ASSERT_GT(2 * outside, 256u * 256 * QlmTestData::JawSlices);
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = Scanned({folder.Path().string()}, messages);
  ASSERT_EQ(series.size(), 1u);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
  const std::string others = ", onde as outras imagens da série têm 1 e -1024";
  EXPECT_EQ(volume.Warnings,
            (std::vector<std::string>{
                "As imagens " + QlmDicomText::Files({Slice(folder, 10), Slice(folder, 11), Slice(folder, 12)}) +
                    " têm a escala dos valores 1 e o deslocamento -2000" + others + ", e foram lidas assim.",
                "A imagem " + Slice(folder, 7) + " tem a escala dos valores 1 e o deslocamento 0" + others +
                    ", e foi lida assim.",
                std::to_string(outside) + " dos valores lidos (" +
                    QlmDicomText::Number(100.0 * outside / (256.0 * 256 * QlmTestData::JawSlices), 1) +
                    " %), dos arquivos " + QlmDicomText::Files(every) +
                    ", estavam abaixo de -1024 HU, o menor valor que o projeto guarda, e ficaram nele."}));
  EXPECT_EQ(VoxelsOtherThan(volume, [&](int x, int y, int z) {
              return outsideTheField(x, y) ? 0.0 : HeadCT(x, y, z) + (z == 7 ? 1024.0 : 0.0);
            }),
            0u);
}

// A CT slice's rescale is Type 1 (PS3.3 C.8.2.1, CT Image Module): a slice
// without its Rescale Intercept or Slope is damaged, left out naming it and
// what it lacks, its gap filled and said naming it; a series whose every
// slice lacks it is no series, each file named. In a Secondary Capture
// image (a cone-beam exported so) the Modality LUT Module is optional: its
// absence is the identity, the stored values read as they are.
TEST(DicomRescale, a_ct_slice_without_its_rescale_is_damaged_and_other_images_read_the_identity) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QlmTempDir folder;
  fs::copy(QlmJawRegion::Series("plain"), folder.Path() / "ct");
  const std::string ct = (folder.Path() / "ct").string();
  QlmCommandOutput("dcmodify -nb -e '(0028,1052)' '" + QlmSteppedSeries::File(ct, 6) + "'");
  QlmCommandOutput("dcmodify -nb -e '(0028,1053)' '" + QlmSteppedSeries::File(ct, 15) + "'");
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = Scanned({ct}, messages);
  const auto damaged = [](const std::string& file, const std::string& lacks) {
    return "O arquivo " + file + " está danificado (não tem " + lacks + ", que uma imagem de CT deve ter) e foi ignorado.";
  };
  EXPECT_EQ(messages.GetItems(), (std::vector<std::string>{damaged(QlmSteppedSeries::File(ct, 6), "o deslocamento dos valores"),
                                                           damaged(QlmSteppedSeries::File(ct, 15), "a escala dos valores")}));
  ASSERT_EQ(series.size(), 1u);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
  ASSERT_EQ(volume.Warnings.size(), 2u);
  for (int k : {6, 15}) {
    const std::string file = QlmSteppedSeries::File(ct, k);
    EXPECT_EQ(std::count_if(volume.Warnings.begin(), volume.Warnings.end(),
                            [&file](const std::string& w) {
                              return w.ends_with("falta 1 imagem (" + file + " ficou de fora), interpolada entre as duas.");
                            }),
              1);
  }
  EXPECT_EQ(VoxelsOtherThan(volume,
                            [](int x, int y, int z) {
                              if (z != 6 && z != 15) return HeadCT(x, y, z) + 0.0;
                              return (HeadCT(x, y, z - 1) + HeadCT(x, y, z + 1)) / 2.0;
                            }),
            0u);

  QlmCommandOutput("dcmodify -nb -imt -e '(0028,1052)' '" + ct + "'/*.dcm");
  messages = QlmDicomMessages();
  EXPECT_TRUE(Scanned({ct}, messages).empty());
  ASSERT_EQ(messages.GetItems().size(), static_cast<size_t>(QlmTestData::JawSlices));
  EXPECT_EQ(messages.GetItems().back(),
            damaged(QlmSteppedSeries::File(ct, QlmTestData::JawSlices - 1), "o deslocamento dos valores"));
  EXPECT_EQ(messages.GetItems()[15], damaged(QlmSteppedSeries::File(ct, 15), "a escala e o deslocamento dos valores"));

  const std::string secondary = (folder.Path() / "secondary").string();
  fs::copy(QlmJawRegion::Series("plain"), secondary);
  QlmCommandOutput("dcmodify -nb -m '(0008,0016)=1.2.840.10008.5.1.4.1.1.7' -e '(0028,1052)' -e '(0028,1053)' -e "
                   "'(0028,1054)' '" + secondary + "'/*.dcm");
  messages = QlmDicomMessages();
  series = Scanned({secondary}, messages);
  EXPECT_TRUE(messages.IsEmpty()) << messages.GetItems().front();
  ASSERT_EQ(series.size(), 1u);
  const QlmDicomVolume identity = QlmDicomVolumeReader().Read(series.front());
  EXPECT_TRUE(identity.Warnings.empty()) << identity.Warnings.front();
  EXPECT_EQ(VoxelsOtherThan(identity, HeadCT), 0u);
}

// An Enhanced CT image's Pixel Value Transformation is mandatory (PS3.3
// A.38, C.8.15.3.10), shared or per frame: frames 6 and 7 without one
// (neither shared nor their own, nor at the top level) are damaged, left
// out naming them, their gap filled and said naming them; a file whose
// every frame lacks it is damaged.
TEST(DicomRescale, enhanced_ct_frames_without_their_pixel_value_transformation_are_left_out_naming_them) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/multiframe/enhanced.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const std::string file = folder.File("enhanced.dcm");
  fs::copy_file(QlmJawRegion::Series("multiframe") + "/enhanced.dcm", file);
  const auto perFrame = [&file](const std::string& frames) {
    QlmCommandOutput(R"(/usr/bin/python3 -c '
import copy, sys
from pydicom import dcmread
ds = dcmread(sys.argv[1])
shared = ds.SharedFunctionalGroupsSequence[0]
transformation = shared.PixelValueTransformationSequence
del shared.PixelValueTransformationSequence
for keyword in ("RescaleSlope", "RescaleIntercept", "RescaleType"):
    if keyword in ds:
        delattr(ds, keyword)
for f, group in enumerate(ds.PerFrameFunctionalGroupsSequence):
    if str(f + 1) not in sys.argv[2].split(","):
        group.PixelValueTransformationSequence = copy.deepcopy(transformation)
ds.save_as(sys.argv[1])
' ')" + file + "' '" + frames + "'");
  };
  perFrame("6,7");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = Scanned({file}, messages);
  const std::string lacks = "(não têm a escala e o deslocamento dos valores, que uma imagem de CT deve ter)";
  EXPECT_EQ(messages.GetItems(),
            std::vector<std::string>{"Os quadros 6 e 7 do arquivo " + file + " estão danificados " + lacks +
                                     " e ficaram fora do volume."});
  ASSERT_EQ(series.size(), 1u);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_TRUE(volume.Warnings[0].ends_with(": faltam 2 imagens (" + file + " (quadro 6) e " + file +
                                           " (quadro 7) ficaram de fora), interpoladas entre as duas."))
      << volume.Warnings[0];
  // The multiframe file stores its frames from the top down: frames 6 and 7 are slices 18 and 17.
  EXPECT_EQ(VoxelsOtherThan(volume,
                            [](int x, int y, int z) {
                              if (z != 17 && z != 18) return HeadCT(x, y, z) + 0.0;
                              const double t = (z - 16) / 3.0;
                              return (1 - t) * HeadCT(x, y, 16) + t * HeadCT(x, y, 19);
                            }),
            0u);

  fs::copy_file(QlmJawRegion::Series("multiframe") + "/enhanced.dcm", file, fs::copy_options::overwrite_existing);
  std::string all;
  for (int f = 1; f <= QlmTestData::JawSlices; ++f) all += (all.empty() ? "" : ",") + std::to_string(f);
  perFrame(all);
  messages = QlmDicomMessages();
  EXPECT_TRUE(Scanned({file}, messages).empty());
  EXPECT_EQ(messages.GetItems(),
            std::vector<std::string>{"O arquivo " + file +
                                     " está danificado (não tem a escala e o deslocamento dos valores, que uma imagem "
                                     "de CT deve ter) e foi ignorado."});
}

// A Modality LUT Sequence in place of the rescale maps each stored value
// to its entry (PS3.3 C.11.1.1.1): the first entry for the values below
// the first mapped, the last for those past the last; entries of 16 bits,
// or of 8 bits two to a word or one to a word. A table whose entries are
// neither 8 nor 16 bits, or whose data are not its entries, is damaged.
TEST(DicomRescale, a_modality_lut_maps_each_stored_value_to_its_entry) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/u8/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  // The plain series stores HU signed; the u8 series (HU + 1024) / 16, unsigned.
  std::vector<int> sixteen(3000), eight(200);
  for (size_t i = 0; i < sixteen.size(); ++i) sixteen[i] = static_cast<int>(i * i / 400 + (i % 7) * 3);
  for (size_t i = 0; i < eight.size(); ++i) eight[i] = static_cast<int>(255 - i);
  const struct {
    const char* Case;
    const char* Series;
    int First;
    const std::vector<int>& Entries;
    int Bits;
    bool Packed;
    std::function<int(int)> Stored;  // of HU
  } cases[] = {
      {"16 bits", "plain", -1000, sixteen, 16, false, [](int hu) { return hu; }},
      {"8 bits packed", "u8", 20, eight, 8, true, [](int hu) { return std::clamp((hu + 1024) / 16, 0, 255); }},
      {"8 bits a word", "u8", 20, eight, 8, false, [](int hu) { return std::clamp((hu + 1024) / 16, 0, 255); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QlmTempDir folder;
    fs::copy(QlmJawRegion::Series(c.Series), folder.Path() / "series");
    const std::string series = (folder.Path() / "series").string();
    std::vector<std::string> files;
    for (int k = 0; k < QlmTestData::JawSlices; ++k) files.push_back(QlmSteppedSeries::File(series, k));
    QlmRescaledSeries::SetModalityLut(files, c.First, c.Entries, c.Bits, c.Packed);
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> found = Scanned({series}, messages);
    EXPECT_TRUE(messages.IsEmpty()) << messages.GetItems().front();
    ASSERT_EQ(found.size(), 1u);
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(found.front());
    EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
    const auto entry = [&c](int stored) {
      const int index = std::clamp(stored - c.First, 0, static_cast<int>(c.Entries.size()) - 1);
      return c.Entries[static_cast<size_t>(index)];
    };
    EXPECT_EQ(VoxelsOtherThan(volume,
                              [&](int x, int y, int z) {
                                return entry(c.Stored(QlmJawRegion::Get().At(x, y, z))) + 1024.0;
                              }),
              0u);
  }

  QlmTempDir folder;
  const std::string file = folder.File("slice.dcm");
  const struct {
    int Bits;
    bool Packed;
    const char* Why;
  } damaged[] = {
      {12, false, "tem valores de 12 bits, e não de 8 ou 16"},
      {16, true, "tem 200 bytes de dados, que não são os seus 200 valores de 16 bits"},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.Why);
    fs::copy_file(QlmJawRegion::Series("u8") + "/slice00.dcm", file, fs::copy_options::overwrite_existing);
    QlmRescaledSeries::SetModalityLut({file}, 0, eight, d.Bits, d.Packed);
    QlmDicomMessages messages;
    EXPECT_TRUE(Scanned({file}, messages).empty());
    EXPECT_EQ(messages.GetItems(),
              std::vector<std::string>{"O arquivo " + file + " está danificado (a tabela dos valores (Modality LUT "
                                       "Sequence) " + d.Why + ") e foi ignorado."});
  }
}

// A Modality LUT Sequence beside a rescale, where the standard allows one
// of the two (PS3.3 C.11.1): the table is taken, and said, naming the
// slices. A table whose first mapped value lies past every stored value of
// its slice maps each to its first entry (C.11.1.1.1), a flat slice: said,
// naming it. The plain series, its HU stored signed.
TEST(DicomRescale, a_modality_lut_beside_a_rescale_or_beyond_every_value_is_said) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  std::vector<int> entries(3000);
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<int>(i * i / 400 + (i % 7) * 3 + 5);
  QlmTempDir folder;
  fs::copy(QlmJawRegion::Series("plain"), folder.Path() / "series");
  const std::string series = (folder.Path() / "series").string();
  std::vector<std::string> files;
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (k != 9) files.push_back(QlmSteppedSeries::File(series, k));
  QlmRescaledSeries::SetModalityLut(files, -1000, entries, 16, false);
  QlmRescaledSeries::SetModalityLut({QlmSteppedSeries::File(series, 9)}, 20000, entries, 16, false);
  QlmCommandOutput("dcmodify -nb -i '(0028,1052)=-1024' -i '(0028,1053)=1' '" + QlmSteppedSeries::File(series, 3) +
                   "' '" + QlmSteppedSeries::File(series, 4) + "'");
  int least = 65535, most = -65536;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      least = std::min(least, QlmJawRegion::Get().At(x, y, 9));
      most = std::max(most, QlmJawRegion::Get().At(x, y, 9));
    }
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> found = Scanned({series}, messages);
  ASSERT_EQ(found.size(), 1u);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(found.front());
  EXPECT_EQ(volume.Warnings,
            (std::vector<std::string>{
                "As imagens " + QlmSteppedSeries::File(series, 3) + " e " + QlmSteppedSeries::File(series, 4) +
                    " têm uma tabela dos valores (Modality LUT Sequence) e também uma escala e um deslocamento "
                    "(Rescale Slope e Rescale Intercept), onde só um dos dois é permitido: foram lidas pela tabela.",
                "A tabela dos valores (Modality LUT Sequence) do arquivo " + QlmSteppedSeries::File(series, 9) +
                    ", dos valores guardados 20000 a 22999, não alcança nenhum dos valores da sua imagem (de " +
                    std::to_string(least) + " a " + std::to_string(most) + "): todos foram lidos como 5 HU."}));
  EXPECT_EQ(VoxelsOtherThan(volume,
                            [&](int x, int y, int z) {
                              const int stored = QlmJawRegion::Get().At(x, y, z);
                              const int index = z == 9 ? 0 : std::clamp(stored + 1000, 0, 2999);
                              return entries[static_cast<size_t>(index)] + 1024.0;
                            }),
            0u);
}

}  // namespace
