// Series found in folders, DICOMDIR files and single files; expectations
// from pydicom's reading of its own test files and from the series the
// set-up writes.
#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmPlainCd.h"
#include "QlmPlantedFault.h"
#include "QlmPydicomFiles.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomFileHeader.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomText.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gdcmReader.h>
#include <gdcmSequenceOfItems.h>
#include <gdcmWriter.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>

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
           // the memory limit.
           "A imagem " + f + "SC_rgb_jpeg.dcm é colorida (RGB) e foi ignorada.",
       })
    EXPECT_TRUE(Said(messages, skipped)) << skipped;
}

// Pixels stored in what the reading does not read are said so, never as
// damage: pydicom's CT slice in JPEG 2000 (by gdcmconv) labelled with a
// transfer syntax that neither the DICOM library nor the reading knows (JPEG
// XL's, its file meta information rewritten, its group length too), and its
// pixels as Float and Double Float Pixel Data (PS3.3 C.7.6.24).
TEST(DicomScanner, names_the_transfer_syntax_or_pixel_kind_it_does_not_read_never_calling_it_damaged) {
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const std::string j2k = folder.File("j2k.dcm");
  QlmCommandOutput("gdcmconv --j2k '" + QlmPydicomFiles::Path("CT_small.dcm") + "' '" + j2k + "'");
  QlmCommandOutput(R"(/usr/bin/python3 -c '
import struct, sys
import numpy
from pydicom import dcmread
folder, j2k, ct = sys.argv[1:4]
stored = open(j2k, "rb").read()
start = stored.index(b"\x02\x00\x10\x00UI")
length = struct.unpack("<H", stored[start + 6:start + 8])[0]
group = stored.index(b"\x02\x00\x00\x00UL\x04\x00")
for uid in ("110",):
    value = b"1.2.840.10008.1.2.4." + uid.encode() + b"\x00"
    size = struct.unpack("<I", stored[group + 8:group + 12])[0] + len(value) - length
    out = stored[:group + 8] + struct.pack("<I", size) + stored[group + 12:start + 6] + struct.pack("<H", len(value))
    open(folder + "/ht" + uid + ".dcm", "wb").write(out + value + stored[start + 8 + length:])
for name, keyword, kind in (("float", "FloatPixelData", numpy.float32), ("double", "DoubleFloatPixelData", numpy.float64)):
    ds = dcmread(ct)
    values = ds.pixel_array.astype(kind)
    del ds.PixelData
    ds.BitsAllocated = 8 * values.itemsize
    setattr(ds, keyword, values.tobytes())
    ds.save_as(folder + "/" + name + ".dcm")
' ')" + folder.Path().string() + "' '" + j2k + "' '" + QlmPydicomFiles::Path("CT_small.dcm") + "'");
  fs::remove(j2k);
  QlmDicomMessages messages;
  EXPECT_TRUE(QlmDicomScanner().Scan({folder.Path().string()}, messages).empty());
  std::vector<std::string> said = messages.GetItems();
  std::sort(said.begin(), said.end());

  EXPECT_EQ(said, (std::vector<std::string>{
                      "A imagem " + folder.File("double.dcm") +
                          " tem pixels de ponto flutuante (Double Float Pixel Data), que não podem ser lidos, e foi "
                          "ignorada.",
                      "A imagem " + folder.File("float.dcm") +
                          " tem pixels de ponto flutuante (Float Pixel Data), que não podem ser lidos, e foi ignorada.",
                      "O arquivo " + folder.File("ht110.dcm") +
                          " está na sintaxe de transferência 1.2.840.10008.1.2.4.110, que não pode ser decodificada, e "
                          "foi ignorado.",
                  }));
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

// What is no regular file is never opened: a FIFO would stall the reading
// until its limit, a device never end.
TEST(DicomScanner, says_which_inputs_are_missing_or_no_files) {
  QlmTempDir folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  QlmDicomMessages messages;
  EXPECT_TRUE(QlmDicomScanner().Scan({"/nao/existe", fifo, "/dev/zero"}, messages).empty());
  EXPECT_EQ(messages.GetItems(), (std::vector<std::string>{
                                     "A entrada /nao/existe não foi encontrada.",
                                     "O arquivo " + fifo + " não é um arquivo DICOM legível e foi ignorado.",
                                     "O arquivo /dev/zero não é um arquivo DICOM legível e foi ignorado.",
                                 }));
}

// A signal that the reading did not send (a SIGKILL, the system's when out
// of memory; a SIGTERM) at each reading of a file stops the scan saying so,
// never calling the file damaged or losing it from its series.
TEST(DicomScanner, stops_saying_that_a_files_reading_was_stopped_from_outside_each_time) {
  const std::string file = QlmJawRegion::Series("plain") + "/slice00.dcm";
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  for (const int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    const QlmPlantedFault stopped([signal] { raise(signal); });
    QlmDicomMessages messages;
    try {
      QlmDicomScanner().Scan({file}, messages);
      ADD_FAILURE() << "the scan went on";
    } catch (const QlmDicomError& error) {
      EXPECT_EQ(error.what(), "A leitura do arquivo " + file +
                                  " foi interrompida de fora do programa (talvez pelo sistema, por falta de memória) a "
                                  "cada vez que foi tentada, o que não é defeito do arquivo.");
    }
    EXPECT_TRUE(messages.IsEmpty());
  }
}

// A copy of the CD of the test series in `folder`.
fs::path CopyOfTheCd(const QlmTempDir& folder) {
  const fs::path cd = folder.Path() / "CD";
  fs::copy(QlmJawRegion::Series("cd"), cd, fs::copy_options::recursive);
  return cd;
}

// A DICOMDIR's references (PS3.10: components below the file-set's folder)
// rewritten: a file missing, a FIFO, a name and a link leading out of the
// CD's folder. Each is said, and none is read.
TEST(DicomScanner, follows_a_dicomdir_to_its_regular_files_within_its_folder_only) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/cd/DICOMDIR");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const fs::path cd = CopyOfTheCd(folder);
  fs::create_directory(folder.Path() / "OUTSIDE");
  fs::copy_file(QlmJawRegion::Series("plain") + "/slice00.dcm", folder.Path() / "OUTSIDE" / "IM1");
  fs::create_symlink("../../OUTSIDE/IM1", cd / "DICOM" / "LINK");
  ASSERT_EQ(mkfifo((cd / "DICOM" / "FIFO").c_str(), 0600), 0);
  const std::string directory = (cd / "DICOMDIR").string();
  // Records 4 on are the images'; the files they named are gone.
  for (const QlmPlainCd::Renamed& renamed : QlmPlainCd::Rename(
           directory, {{"4", "DICOM/GONE"}, {"5", "DICOM/FIFO"}, {"6", "../OUTSIDE/IM1"}, {"7", "DICOM/LINK"}}))
    fs::remove(cd / renamed.Before);
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({directory}, messages);
  EXPECT_EQ(messages.GetItems(),
            (std::vector<std::string>{
                "O arquivo " + (cd / "DICOM" / "GONE").string() + ", citado no DICOMDIR " + directory + ", não foi encontrado.",
                "O DICOMDIR " + directory + " cita o arquivo ..\\OUTSIDE\\IM1, que fica fora da sua pasta e foi ignorado.",
                "O DICOMDIR " + directory + " cita o arquivo DICOM\\LINK, que fica fora da sua pasta e foi ignorado.",
                "O arquivo " + (cd / "DICOM" / "FIFO").string() + " não é um arquivo DICOM legível e foi ignorado.",
            }));
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices - 4);
}

// An image's record names its file (PS3.3 F.5, Referenced File ID): records
// of images whose reference is left out or empty, or names the DICOMDIR
// itself (in any case, as a CD's names are matched), are damaged, each named
// by its place in the Directory Record Sequence; the other images are read.
TEST(DicomScanner, names_the_records_of_images_that_name_no_image_file) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/cd/DICOMDIR");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const fs::path cd = CopyOfTheCd(folder);
  const std::string directory = (cd / "DICOMDIR").string();
  // Records 4 on are the images'; the files they named are gone.
  for (const QlmPlainCd::Renamed& renamed :
       QlmPlainCd::Rename(directory, {{"4", std::nullopt}, {"5", ""}, {"6", "DICOMDIR"}, {"7", "dicomdir"}}))
    fs::remove(cd / renamed.Before);
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({directory}, messages);
  const std::string record = "O registro ", of = " do DICOMDIR " + directory + " está danificado (";
  const std::string noFile = "é de uma imagem e não cita o seu arquivo) e foi ignorado.";
  const std::string itself = "cita o próprio DICOMDIR como seu arquivo) e foi ignorado.";
  EXPECT_EQ(messages.GetItems(), (std::vector<std::string>{record + "4" + of + noFile, record + "5" + of + noFile,
                                                           record + "6" + of + itself, record + "7" + of + itself}));
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices - 4);
}

// The CD's DICOMDIR grown to `records` records by records of images that
// name files of a folder DISC2 that the CD lacks, as the DICOMDIR of a set
// of discs does (GDCM writes it: pydicom takes minutes).
void GrowTheDicomdir(const std::string& dicomdir, size_t records) {
  gdcm::Reader reader;
  reader.SetFileName(dicomdir.c_str());
  ASSERT_TRUE(reader.Read());
  gdcm::DataSet& ds = reader.GetFile().GetDataSet();
  gdcm::DataElement element = ds.GetDataElement(gdcm::Tag(0x0004, 0x1220));
  const gdcm::SmartPointer<gdcm::SequenceOfItems> items = element.GetValueAsSQ();
  ASSERT_TRUE(items);
  items->SetLengthToUndefined();
  const gdcm::Item image = items->GetItem(items->GetNumberOfItems());
  for (size_t k = items->GetNumberOfItems(); k < records; ++k) {
    gdcm::Item more = image;
    gdcm::DataElement reference(gdcm::Tag(0x0004, 0x1500));
    reference.SetVR(gdcm::VR::CS);
    const std::string text = "DISC2\\IM" + std::to_string(100000 + k);
    reference.SetByteValue(text.data(), static_cast<uint32_t>(text.size()));
    more.GetNestedDataSet().Replace(reference);
    items->AddItem(more);
  }
  element.SetValue(*items);
  ds.Replace(element);
  gdcm::Writer writer;
  writer.SetFile(reader.GetFile());
  writer.SetFileName(dicomdir.c_str());
  ASSERT_TRUE(writer.Write());
}

// A DICOMDIR of 20,000 records (4 MB) is read within the memory a
// header's child may take, by the sanitized build's allocator too, whose
// quarantine holds the blocks freed.
TEST(DicomScanner, follows_a_dicomdir_of_twenty_thousand_records) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/cd/DICOMDIR");
  QlmTempDir folder;
  const fs::path cd = CopyOfTheCd(folder);
  GrowTheDicomdir((cd / "DICOMDIR").string(), 20000);
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({(cd / "DICOMDIR").string()}, messages);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
  ASSERT_EQ(messages.GetItems().size(), 20000u - 3 - QlmTestData::JawSlices);
  EXPECT_EQ(messages.GetItems().back(), "O arquivo " + (cd / "DISC2" / "IM119999").string() + ", citado no DICOMDIR " +
                                            (cd / "DICOMDIR").string() + ", não foi encontrado.");
}

// A DICOMDIR's records stand below their series' record (PS3.3 F.5): what
// is said of a damaged image record goes into its series, whose notes name
// it; an image left out whose Instance Number (a key its record holds,
// F.5.18) lies between those of two neighbouring files stands in the gap
// between them, which names it. The first slice's record names no file,
// the 13th's a file missing.
TEST(DicomScanner, carries_a_dicomdirs_damaged_records_into_their_series) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const QlmPlainCd::DamagedRecords cd = QlmPlainCd::WriteWithDamagedRecords(folder.Path().string());
  ASSERT_FALSE(cd.Dicomdir.empty());
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({cd.Dicomdir}, messages);
  EXPECT_EQ(messages.GetItems(), cd.Said);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().LeftOut, cd.Said);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
  EXPECT_EQ(volume.Dimensions[2], QlmTestData::JawSlices - 1);
  ASSERT_EQ(volume.Warnings.size(), 1u);
  EXPECT_TRUE(
      volume.Warnings[0].ends_with(": falta 1 imagem (" + cd.Missing + " ficou de fora), interpolada entre as duas."))
      << volume.Warnings[0];
}

// A DICOMDIR whose record of slice 5 names slice 6's file names that file
// twice and slice 5's never: both are said, and the file no record names,
// beside the series' files, is read, as it is of the same series; the
// volume is whole, its notes say it all.
TEST(DicomScanner, names_a_file_a_dicomdir_names_twice_and_reads_the_one_it_never_names) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const std::string dicomdir = QlmPlainCd::Write(folder.Path().string());
  ASSERT_FALSE(dicomdir.empty());
  const std::vector<QlmPlainCd::Renamed> places = QlmPlainCd::Rename(dicomdir, {{"IM05", "DICOM/IM06"}});
  ASSERT_EQ(places.size(), 1u);
  const fs::path files = fs::path(dicomdir).parent_path() / "DICOM";
  const std::vector<std::string> said = {
      "O DICOMDIR " + dicomdir + " cita o arquivo " + (files / "IM06").string() + " em 2 registros (" +
          std::to_string(places[0].Place) + " e " + std::to_string(places[0].Place + 1) + ").",
      "O arquivo " + (files / "IM05").string() + " não é citado pelo DICOMDIR " + dicomdir +
          ", mas está na pasta das imagens da sua série e foi lido com ela."};
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({dicomdir}, messages);
  EXPECT_EQ(messages.GetItems(), said);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
  EXPECT_EQ(QlmDicomVolumeReader().Read(series.front()).Warnings, said);
}

// A CD whose DICOMDIR has no record of slice 5, whose file lies beside the
// others, with a slice of another series and a link to a copy of slice 5
// outside the CD: the file of the series that no record names is read, and
// said, as the CD's other files are, and the volume is whole; the other
// series' file and the link are not followed.
TEST(DicomScanner, reads_a_file_of_the_series_beside_its_files_that_no_dicomdir_record_names) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/prone/slice00.dcm");
  QlmTempDir folder;
  const std::string dicomdir = QlmPlainCd::Write(folder.Path().string(), {5});
  ASSERT_FALSE(dicomdir.empty());
  const fs::path files = fs::path(dicomdir).parent_path() / "DICOM";
  fs::copy_file(QlmJawRegion::Series("prone") + "/slice00.dcm", files / "PRONE00");
  fs::create_directory(folder.Path() / "OUTSIDE");
  fs::copy_file(files / "IM05", folder.Path() / "OUTSIDE" / "IM05");
  fs::create_symlink("../../OUTSIDE/IM05", files / "LINK05");
  const std::vector<std::string> said = {"O arquivo " + (files / "IM05").string() + " não é citado pelo DICOMDIR " +
                                         dicomdir + ", mas está na pasta das imagens da sua série e foi lido com ela."};
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({dicomdir}, messages);
  EXPECT_EQ(messages.GetItems(), said);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(series.front());
  EXPECT_EQ(volume.Dimensions[2], QlmTestData::JawSlices);
  EXPECT_EQ(volume.Warnings, said);
}

// A CD copied where names are not kept in upper case and a DICOMDIR whose
// File IDs go beyond PS3.10's set (a "-", nine components): every image is
// followed, without a word.
TEST(DicomScanner, follows_file_ids_as_copied_cds_and_other_writers_hold_them) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/cd/DICOMDIR");
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const fs::path cd = CopyOfTheCd(folder);
  fs::rename(cd / "DICOM", cd / "dicom");
  for (const fs::directory_entry& file : fs::directory_iterator(cd / "dicom")) {
    std::string name = file.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    fs::rename(file.path(), cd / "dicom" / name);
  }
  const std::string directory = (cd / "DICOMDIR").string();
  const std::vector<QlmPlainCd::Renamed> renamed = QlmPlainCd::Rename(directory, {{"4", "SUB-1/2/3/4/5/6/7/8/IM-1"}});
  ASSERT_EQ(renamed.size(), 1u);
  ASSERT_EQ(renamed[0].Before, "DICOM/IM230712");
  fs::create_directories(cd / "sub-1/2/3/4/5/6/7/8");
  fs::rename(cd / "dicom" / "im230712", cd / "sub-1/2/3/4/5/6/7/8/im-1");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({directory}, messages);
  EXPECT_TRUE(messages.IsEmpty()) << messages.GetItems().front();
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
}

// A scout (Image Type LOCALIZER, PS3.3 C.8.2.1.1.1) of another size and
// orientation in the series' folder: left out and said; the series is the
// axial stack.
TEST(DicomScanner, leaves_a_localizer_out_of_its_series) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/localizer/scout.dcm");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({QlmJawRegion::Series("localizer")}, messages);
  EXPECT_EQ(messages.GetItems(), std::vector<std::string>{"A imagem " + QlmJawRegion::Series("localizer") +
                                                          "/scout.dcm é um localizador e ficou fora do volume."});
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
  EXPECT_EQ(series.front().Columns, 256);
  EXPECT_EQ(series.front().Rows, 256);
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

// The acquisitions of one series (Acquisition Number 1 and 2, instance
// numbers from 1 in each): interleaved half a step apart, or two stacks far
// apart, found apart; with a number for each turn of the tube, one stack.
TEST(DicomScanner, finds_acquisitions_that_form_no_one_volume_apart) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/acquisitions/slice00.dcm");
  const struct {
    const char* Series;
    std::vector<int> Slices;
    double Spacing;
  } cases[] = {{"acquisitions", {12, 12}, 3.0}, {"acquisitions-apart", {10, 8}, 1.5}, {"rotations", {24}, 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Series);
    QlmDicomMessages messages;
    const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({QlmJawRegion::Series(c.Series)}, messages);
    EXPECT_TRUE(messages.IsEmpty());
    ASSERT_EQ(series.size(), c.Slices.size());
    for (size_t i = 0; i < series.size(); ++i) {
      const bool apart = series.size() > 1;
      EXPECT_EQ(series[i].Acquisition, apart ? std::optional<int>(static_cast<int>(i) + 1) : std::nullopt);
      EXPECT_EQ(series[i].Identifier(),
                series[i].SeriesInstanceUid + (apart ? ":" + std::to_string(i + 1) : std::string()));
      EXPECT_EQ(series[i].Slices, c.Slices[i]);
      EXPECT_NEAR(series[i].VoxelSize[2], c.Spacing, 1e-6);
    }
  }
}

// The acquisitions of a series found apart (slices 0 to 9 and 16 to 23),
// a file left out of each: slice 05 cut short (skipped when its header is
// read), slice 20 turned out of the stack (dcmodify). Each is named in its
// own acquisition only, whose notes and gaps say it.
TEST(DicomScanner, names_a_file_left_out_in_its_own_acquisition_only) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/acquisitions-apart/slice00.dcm");
  QlmTempDir folder;
  const fs::path copy = folder.Path() / "apart";
  fs::copy(QlmJawRegion::Series("acquisitions-apart"), copy);
  const std::string cut = (copy / "slice05.dcm").string(), turned = (copy / "slice20.dcm").string();
  fs::resize_file(cut, fs::file_size(cut) / 2);
  QlmCommandOutput("dcmodify -nb -m '(0020,0037)=1\\0\\0\\0\\0.99\\0.14106736' '" + turned + "'");
  QlmDicomMessages messages;
  const std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({copy.string()}, messages);
  ASSERT_EQ(series.size(), 2u);
  // Whether a series names the file in its notes, and where it stands.
  const auto said = [](const QlmDicomSeries& one, const std::string& file) {
    return std::any_of(one.LeftOut.begin(), one.LeftOut.end(),
                       [&file](const std::string& sentence) { return sentence.find(file) != std::string::npos; });
  };
  const auto placed = [](const QlmDicomSeries& one, const std::string& file) {
    return std::any_of(one.LeftOutFrames.begin(), one.LeftOutFrames.end(),
                       [&file](const QlmDicomFrame& frame) { return frame.File == file; });
  };
  EXPECT_EQ(series[0].Acquisition, 1);
  EXPECT_TRUE(said(series[0], cut));
  EXPECT_TRUE(placed(series[0], cut));
  EXPECT_FALSE(said(series[0], turned));
  EXPECT_FALSE(placed(series[0], turned));
  EXPECT_FALSE(said(series[1], cut));
  EXPECT_FALSE(placed(series[1], cut));
  EXPECT_TRUE(said(series[1], turned));
  EXPECT_TRUE(placed(series[1], turned));
  for (const QlmDicomSeries& one : series) EXPECT_EQ(one.LeftOut.size(), 1u) << *one.Acquisition;
}

// A series of one stack and a few images of another size or orientation
// (a scout not marked as one, made so by dcmodify): the stack is the series,
// the odd image left out and named. With more of them (coronal slices given
// the axial series' UID), the series is refused naming them, never the
// slices of the stack, even when one of them is the first in order.
TEST(DicomScanner, keeps_the_stack_of_a_series_and_names_its_odd_images) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/localizer/scout.dcm");
  QlmTempDir folder;
  const fs::path unmarked = folder.Path() / "unmarked";
  fs::copy(QlmJawRegion::Series("localizer"), unmarked);
  QlmCommandOutput("dcmodify -nb -m '(0008,0008)=ORIGINAL\\PRIMARY\\AXIAL' '" + (unmarked / "scout.dcm").string() + "'");
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan({unmarked.string()}, messages);
  EXPECT_EQ(messages.GetItems(), std::vector<std::string>{"A imagem " + (unmarked / "scout.dcm").string() +
                                                          " difere das outras 24 imagens da série em tamanho ou "
                                                          "orientação e ficou fora do volume."});
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices);
  EXPECT_EQ(series.front().Columns, 256);

  const fs::path mixed = folder.Path() / "mixed";
  fs::copy(QlmJawRegion::Series("plain"), mixed);
  std::vector<std::string> coronal;
  for (int j = 0; j < 5; ++j) {
    coronal.push_back((mixed / ("a" + std::to_string(j) + ".dcm")).string());
    fs::copy_file(QlmJawRegion::Series("coronal") + "/slice00" + std::to_string(j) + ".dcm", coronal.back());
  }
  const std::string uid = QlmDicomScanner().Scan({QlmJawRegion::Series("plain")}, messages).at(0).SeriesInstanceUid;
  QlmCommandOutput("dcmodify -nb -m '(0020,000e)=" + uid + "' '" + mixed.string() + "'/a*.dcm");
  series = QlmDicomScanner().Scan({mixed.string()}, messages);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.front().Slices, QlmTestData::JawSlices + 5);
  try {
    QlmDicomVolumeReader().Read(series.front());
    ADD_FAILURE() << "no refusal";
  } catch (const QlmDicomError& error) {
    EXPECT_EQ(std::string(error.what()), "As imagens da série não têm todas o mesmo tamanho: " +
                                             QlmDicomText::Files(coronal) +
                                             " diferem das outras 24 imagens (256 × 256 pixels de 0,957 × 0,957 mm).");
  }
}

}  // namespace

// A multi-frame file's header is read without its frames, which are as large
// as the volume: here 24 frames of 256 x 256 (3 MB) in a child that may
// allocate 1 MB more.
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
