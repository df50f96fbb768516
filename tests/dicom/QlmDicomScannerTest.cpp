// Series found in folders, DICOMDIR files and single files; expectations
// from pydicom's reading of its own test files and from the series the
// set-up writes.
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomFileHeader.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Said(const QlmDicomMessages& messages, const std::string& text) {
  const auto& items = messages.GetItems();
  return std::find(items.begin(), items.end(), text) != items.end();
}

const QlmDicomSeries* Find(const std::vector<QlmDicomSeries>& series, const std::string& uid) {
  for (const QlmDicomSeries& one : series)
    if (one.SeriesInstanceUid == uid) return &one;
  return nullptr;
}

TEST(DicomScanner, lists_the_image_series_of_pydicoms_files_and_says_what_it_skips) {
  QLM_REQUIRE_PYDICOM();
  const std::string f = QlmPydicomFiles::Path("");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(
      {f + "CT_small.dcm", f + "test-SR.dcm", f + "rtplan.dcm", f + "README.txt", f + "SC_rgb_rle.dcm", f + "JPEG2000.dcm",
       f + "dicomdirtests/DICOMDIR-nooffset", f + "SC_rgb_jpeg.dcm", f + "MR_small.dcm"},
      messages);

  // CT_small.dcm as pydicom reads it.
  const QlmDicomSeries* ct = Find(series, "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322");
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->PatientName, "CompressedSamples CT1");
  EXPECT_EQ(ct->StudyDate, "20040119");
  EXPECT_EQ(ct->Modality, "CT");
  EXPECT_EQ(ct->Institution, "JFK IMAGING CENTER");
  EXPECT_EQ(ct->Manufacturer, "GE MEDICAL SYSTEMS");
  EXPECT_EQ(ct->Model, "RHAPSODE");
  EXPECT_EQ(ct->Columns, 128);
  EXPECT_EQ(ct->Rows, 128);
  EXPECT_EQ(ct->Slices, 1);
  EXPECT_DOUBLE_EQ(ct->VoxelSize[0], 0.661468);
  EXPECT_EQ(ct->TransferSyntax, "Explicit VR Little Endian");
  EXPECT_EQ(ct->Files, std::vector<std::string>{QlmPydicomFiles::Path("CT_small.dcm")});

  EXPECT_EQ(series.size(), 2u);
  for (const std::string& skipped : {
           // Comprehensive SR and RT Plan, said in a user's words.
           "O arquivo " + f + "test-SR.dcm não é uma imagem (relatório estruturado) e foi ignorado.",
           "O arquivo " + f + "rtplan.dcm não é uma imagem (dados de radioterapia) e foi ignorado.",
           "O arquivo " + f + "README.txt não é um arquivo DICOM legível e foi ignorado.",
           "A imagem " + f + "SC_rgb_rle.dcm é colorida (RGB) e foi ignorada.",
           "A imagem " + f + "JPEG2000.dcm não diz sua posição e orientação no paciente e foi ignorada.",
           // The DICOM library aborts on this one: only its child process ends.
           "O arquivo " + f + "dicomdirtests/DICOMDIR-nooffset está danificado (sua leitura falhou) e foi ignorado.",
           // A damaged length of 1.3 GB in a file of 4 kB: left unread under
           // the memory limit; the sanitizer's allocator ends the child.
#ifdef QLM_SANITIZE
           "O arquivo " + f + "SC_rgb_jpeg.dcm está danificado (sua leitura falhou) e foi ignorado.",
#else
           "A imagem " + f + "SC_rgb_jpeg.dcm é colorida (RGB) e foi ignorada.",
#endif
       })
    EXPECT_TRUE(Said(messages, skipped)) << skipped;
}

TEST(DicomScanner, finds_a_cd_through_its_dicomdir_once_and_in_a_stable_order) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/cd/DICOMDIR");
  const std::string cd = QlmJawRegion::Series("cd");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> byDirectory = QlmDicomScanner().Scan({cd + "/DICOMDIR"}, messages);
  EXPECT_TRUE(messages.IsEmpty()) << messages.GetItems().front();
  ASSERT_EQ(byDirectory.size(), 1u);
  const QlmDicomSeries& series = byDirectory.front();
  EXPECT_EQ(series.Slices, QlmTestData::JawSlices);
  EXPECT_EQ(series.Files.size(), static_cast<size_t>(QlmTestData::JawSlices));
  EXPECT_EQ(series.PatientName, "Conceição Maria");
  EXPECT_EQ(series.Institution, "Clínica São Lucas");
  EXPECT_EQ(series.Model, "Tomógrafo 16");
  EXPECT_EQ(series.SeriesDescription, "DICOM");
  EXPECT_EQ(series.VoxelSize, (std::array<double, 3>{0.9570312, 0.9570312, 1.5}));
  // Sorted by position, whatever the names and instance numbers say.
  for (size_t k = 1; k < series.Frames.size(); ++k)
    EXPECT_NEAR(series.Frames[k].Position[2] - series.Frames[k - 1].Position[2], 1.5, 1e-6);

  // The folder with its DICOMDIR, and a folder of other series before it: the
  // CD's files once, the series in the same order whatever the inputs' order.
  const std::vector<QlmDicomSeries> both = QlmDicomScanner().Scan({cd, QlmJawRegion::Series("prone"), cd + "/DICOMDIR"}, messages);
  const std::vector<QlmDicomSeries> reversed = QlmDicomScanner().Scan({QlmJawRegion::Series("prone"), cd}, messages);
  ASSERT_EQ(both.size(), 2u);
  ASSERT_EQ(reversed.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(both[i].SeriesInstanceUid, reversed[i].SeriesInstanceUid);
    EXPECT_EQ(both[i].Slices, QlmTestData::JawSlices);
  }
}

TEST(DicomScanner, says_which_inputs_are_missing) {
  QlmDicomMessages messages;
  EXPECT_TRUE(QlmDicomScanner().Scan({"/nao/existe"}, messages).empty());
  EXPECT_EQ(messages.GetItems(), std::vector<std::string>{"A entrada /nao/existe não foi encontrada."});
}

// Names decoded through their Specific Character Set as pydicom decodes
// them, shown as people read them: the first component group, components
// between blanks.
TEST(DicomScanner, decodes_names_through_their_character_set) {
  QLM_REQUIRE_TEST_DATA("dicom/charset/chrRuss.dcm");
  const struct {
    const char* File;
    const char* Name;
  } cases[] = {
      {"chrArab.dcm", "قباني لنزار"},  {"chrFren.dcm", "Buc Jérôme"},      {"chrFrenMulti.dcm", "Buc Jérôme"},
      {"chrGerm.dcm", "Äneas Rüdiger"}, {"chrGreek.dcm", "Διονυσιος"},       {"chrH31.dcm", "Yamada Tarou"},
      {"chrH32.dcm", "ﾔﾏﾀﾞ ﾀﾛｳ"},       {"chrHbrw.dcm", "שרון דבורה"},       {"chrI2.dcm", "Hong Gildong"},
      {"chrJapMulti.dcm", "やまだ たろう"}, {"chrJapMultiExplicitIR6.dcm", "やまだ たろう"},
      {"chrKoreanMulti.dcm", "김희중"},  {"chrRuss.dcm", "Люкceмбypг"},       {"chrX1.dcm", "Wang XiaoDong"},
      {"chrX2.dcm", "Wang XiaoDong"},
  };
  for (const auto& c : cases) {
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> series =
        QlmDicomScanner().Scan({QlmTestData::Path(std::string("dicom/charset/") + c.File).string()}, messages);
    ASSERT_EQ(series.size(), 1u) << c.File;
    EXPECT_EQ(series.front().PatientName, c.Name) << c.File;
    EXPECT_TRUE(series.front().CharacterWarnings.empty()) << c.File;
  }
}

}  // namespace

// A multi-frame file's header is read without its frames, which are as large
// as the volume: here 24 frames of 256 x 256 (3 MB) in a child that may
// allocate 1 MB more. Only where the build sets such a limit: a sanitized
// one's shadow memory could not take it.
#ifndef QLM_SANITIZE
TEST(DicomScanner, reads_a_multi_frame_files_header_without_its_frames) {
  const std::string file = std::string(QlmTestData::JawSeries) + "/multiframe/enhanced.dcm";
  QLM_REQUIRE_TEST_DATA(file);
  QlmDicomLibrary::Initialize();
  std::string frames;
  QlmDicomIsolation::Run(
      1,
      [&file](int) {
        QlmDicomIsolation::LimitMemory(1 << 20);
        const QlmDicomFileHeader header = QlmDicomFileHeader::Read(QlmTestData::Path(file).string());
        return header.Reason.empty() ? std::to_string(header.Series.Frames.size()) : header.Reason;
      },
      [&frames](int, QlmDicomIsolation::Status status, std::string& bytes) {
        frames = status == QlmDicomIsolation::Status::Done ? bytes : "status " + std::to_string(static_cast<int>(status));
      });
  EXPECT_EQ(frames, std::to_string(QlmTestData::JawSlices));
}
#endif
