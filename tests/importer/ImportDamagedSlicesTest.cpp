// QuorvantileImport on series with damaged slices (dcmodify, cut files,
// codestreams cut short, lying pixel descriptions, rescales beyond the
// project's values): each slice left out naming the file and why, its
// place filled and said; a file that cannot be read at all refused, named.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ImportCommandTest.h"
#include "QlmCommandOutput.h"
#include "QlmEncapsulated.h"
#include "QlmSteppedSeries.h"
#include "dicom/QlmDicomText.h"

using namespace ImportRun;
namespace fs = std::filesystem;

namespace {

// Changes a slice file of a copied series.
using SliceChange = std::function<void(const std::string& file)>;

// The file changed by dcmodify's `arguments` ("-m '(0028,1053)=0'").
SliceChange Modified(const std::string& arguments) {
  return [arguments](const std::string& file) { QlmCommandOutput("dcmodify -nb " + arguments + " '" + file + "'"); };
}

// One slice of a series damaged, and why the import says it is.
struct DamagedSlice {
  const char* Slice;
  SliceChange Change;
  std::string Why;
};

// Test series `name` with the slices of `cases` damaged: each is left out
// naming the file and why, and the project is the other slices', the gaps
// they leave filled and said, naming the file left out.
void ExpectLeftOutNaming(const QlmTempDir& folder, const std::string& name, const std::vector<DamagedSlice>& cases) {
  const std::string series = folder.File(name + "-damaged");
  fs::copy(Series(name), series);
  for (const DamagedSlice& c : cases) c.Change(series + "/slice" + c.Slice + ".dcm");
  const std::string output = folder.File(name + ".qlm");
  const QlmProgramRun run = Import({series, "-o", output});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  const std::vector<std::string> said = Lines(run.Errors);
  for (const DamagedSlice& c : cases) {
    const std::string file = series + "/slice" + c.Slice + ".dcm";
    EXPECT_EQ(std::count(said.begin(), said.end(), "O arquivo " + file + " está danificado (" + c.Why + ") e foi ignorado."), 1)
        << run.Errors;
  }
  for (const DamagedSlice& c : cases) {
    const std::string gap = ": falta 1 imagem (" + series + "/slice" + c.Slice + ".dcm ficou de fora), interpolada entre as duas.";
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [&gap](const std::string& line) { return line.ends_with(gap); }), 1)
        << run.Errors;
  }
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
}

}  // namespace

// Slices of the series each with a value no scanner writes (dcmodify):
// each is left out naming the file and why, and the project is the other
// slices', the gaps they leave filled and said, naming the file left out
// where its position places it. The project's notes say it all.
TEST_F(ImportCommandTest, LeavesOutSlicesWithValuesNoScannerWritesNamingThem) {
  const struct {
    int Slice;
    const char* Modification;
    const char* Why;
    bool Placed;  // by a sound position
  } cases[] = {
      {2, "(0020,0032)=1e308\\0\\0", "a posição da imagem, 1e+308 mm, está fora do que um aparelho grava", false},
      {5, "(0020,0032)=-122\\1e12\\-29.5", "a posição da imagem, 1e+12 mm, está fora do que um aparelho grava", false},
      {8, "(0028,1053)=0", "a escala dos valores, 0, está fora do que um aparelho grava", true},
      {11, "(0028,1053)=1e308", "a escala dos valores, 1e+308, está fora do que um aparelho grava", true},
      {14, "(0028,1052)=-inf", "o deslocamento dos valores \"-inf\" não é um número", true},
      {17, "(0028,0103)=2", "a representação dos pixels, 2, não é 0, sem sinal, nem 1, com sinal", true},
  };
  const std::string series = this->Folder.File("series");
  fs::copy(Series("plain"), series);
  for (const auto& c : cases)
    QlmCommandOutput(std::string("dcmodify -nb -m '") + c.Modification + "' '" +
                     QlmSteppedSeries::File(series, c.Slice) + "'");
  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  const std::vector<std::string> said = Lines(run.Errors);
  std::vector<std::string> notes = Lines(project.Notes.Str());
  for (std::string& line : notes)
    if (line.ends_with('\r')) line.pop_back();
  const auto z = [](int slice) { return QlmDicomText::Number(QlmTestData::JawOrigin[2] + slice * 1.5, 2); };
  for (const auto& c : cases) {
    const std::string file = QlmSteppedSeries::File(series, c.Slice);
    const std::string left = "O arquivo " + file + " está danificado (" + c.Why + ") e foi ignorado.";
    const std::string gap = "Intervalo de 3,00 mm entre as imagens " + QlmSteppedSeries::File(series, c.Slice - 1) +
                            " e " + QlmSteppedSeries::File(series, c.Slice + 1) + " (posições " + z(c.Slice - 1) +
                            " e " + z(c.Slice + 1) + " mm), onde as outras distam 1,50 mm: falta 1 imagem" +
                            (c.Placed ? " (" + file + " ficou de fora)" : "") + ", interpolada entre as duas.";
    EXPECT_EQ(std::count(said.begin(), said.end(), left), 1) << run.Errors;
    EXPECT_EQ(std::count(said.begin(), said.end(), gap), 1) << run.Errors;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Leitura: " + left), 1) << project.Notes.Str();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Leitura: " + gap), 1) << project.Notes.Str();
  }
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
}


// Pixel descriptions no scanner writes (dcmodify): Bits Stored 0 (its High
// Bit 15 would read the overlay bit above the values) or above Bits
// Allocated, and for a CT a High Bit other than Bits Stored - 1 (PS3.3
// C.8.2.1); Rows that leave pixel data a frame longer than they take (PS3.5
// 8.1.1).
TEST_F(ImportCommandTest, LeavesOutSlicesWhosePixelDescriptionLiesNamingThem) {
  const std::string beyond = "está fora do que um aparelho grava";
  ExpectLeftOutNaming(
      this->Folder, "plain",
      {
          {"02", Modified("-m '(0028,0101)=0'"),
           "a descrição dos pixels, 16 bits alocados, 0 armazenados e o mais alto o 15, " + beyond},
          {"05", Modified("-m '(0028,0101)=17'"),
           "a descrição dos pixels, 16 bits alocados, 17 armazenados e o mais alto o 15, " + beyond},
          {"08", Modified("-m '(0028,0101)=12' -m '(0028,0102)=15'"),
           "a descrição dos pixels, 16 bits alocados, 12 armazenados e o mais alto o 15, " + beyond},
          {"11", Modified("-m '(0028,0010)=128'"),
           "os dados de pixel têm 131072 bytes, e não os 65536 que o cabeçalho descreve"},
      });
}

// A file cut short is damaged, and said so: cut inside its header, before
// its Rows (it ends without the Pixel Data an image must hold, PS3.3
// C.7.6.3), or a JPEG lossless slice cut inside its pixel data, its
// fragment declaring more bytes than the file holds (PS3.5 A.4), which
// dcmdjpeg refuses too.
TEST_F(ImportCommandTest, LeavesOutSlicesCutShortNamingThem) {
  const SliceChange beforeItsRows = [](const std::string& file) {
    QlmBytes::Bytes bytes = QlmBytes::ReadFile(file);
    const QlmBytes::Bytes rows = {0x28, 0x00, 0x10, 0x00, 'U', 'S'};
    bytes.resize(static_cast<size_t>(std::search(bytes.begin(), bytes.end(), rows.begin(), rows.end()) - bytes.begin()));
    QlmBytes::WriteFile(file, bytes);
  };
  const SliceChange halved = [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); };
  ExpectLeftOutNaming(this->Folder, "plain", {{"05", beforeItsRows, "termina sem os dados de pixel"}});
  ExpectLeftOutNaming(this->Folder, "jpeg-lossless",
                      {{"05", halved, "os dados de pixel declaram mais bytes do que o arquivo guarda"}});
  const std::string cut = this->Folder.File("jpeg-lossless-damaged/slice05.dcm");
  EXPECT_EQ(QlmCommandOutput("dcmdjpeg '" + cut + "' '" + this->Folder.File("decoded.dcm") + "' >/dev/null 2>&1 || echo refused"),
            "refused\n");
}

// A JPEG-LS slice whose codestream is cut short within a fragment whose
// length is its own (pydicom) passes the scan and is found damaged where it
// is decoded, as dcmdjpls finds it: left out naming it and why, its place
// filled as a gap naming it, both said on standard error and in the
// project's notes.
TEST_F(ImportCommandTest, LeavesOutASliceDamagedWhereItIsDecodedNamingIt) {
  const std::string series = this->Folder.File("series");
  fs::copy(Series("jpegls"), series);
  const std::string file = QlmSteppedSeries::File(series, 5);
  QlmEncapsulated::Write({{Series("jpegls") + "/slice05.dcm", file}}, 1, QlmEncapsulated::Table::Empty, 0);
  EXPECT_EQ(QlmCommandOutput("dcmdjpls '" + file + "' '" + this->Folder.File("decoded.dcm") + "' >/dev/null 2>&1 || echo refused"),
            "refused\n");
  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  const std::string left = "O arquivo " + file +
                           " está danificado: a imagem comprimida termina antes do seu fim (o marcador EOI); ele ficou "
                           "fora do volume.";
  const std::string gap = ": falta 1 imagem (" + file + " ficou de fora), interpolada entre as duas.";
  std::vector<std::string> notes = Lines(project.Notes.Str());
  for (std::string& line : notes)
    if (line.ends_with('\r')) line.pop_back();
  for (const auto& [lines, prefix] : {std::pair{Lines(run.Errors), std::string()}, std::pair{notes, std::string("Leitura: ")}}) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), prefix + left), 1) << run.Errors << project.Notes.Str();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(prefix) && line.ends_with(gap); }),
              1)
        << run.Errors << project.Notes.Str();
  }
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
}
// Native pixel data hold exactly rows x columns x frames x bytes (PS3.5
// 8.1.1): a multi-frame file whose Rows say 1 (dcmodify) is damaged, so is
// one whose frames are 0 columns wide: neither is listed nor becomes a
// volume, and both are named.
TEST_F(ImportCommandTest, RefusesAMultiFrameFileWhosePixelDescriptionLiesNamingIt) {
  const struct {
    const char* Modification;
    const char* Why;
  } cases[] = {
      {"(0028,0010)=1", "os dados de pixel têm 3145728 bytes, e não os 12288 que o cabeçalho descreve"},
      {"(0028,0011)=0", "o tamanho da imagem, 0 × 256 pixels, está fora do que um aparelho grava"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Modification);
    fs::remove(this->Output);
    const std::string file = this->Folder.File("stacked.dcm");
    fs::copy_file(Series("stacked") + "/stacked.dcm", file, fs::copy_options::overwrite_existing);
    QlmCommandOutput(std::string("dcmodify -nb -m '") + c.Modification + "' '" + file + "'");
    const std::string said = "O arquivo " + file + " está danificado (" + c.Why + ") e foi ignorado.";
    const QlmProgramRun list = Import({"--list", file});
    EXPECT_EQ(list.Output, "");
    EXPECT_EQ(FirstLine(list.Errors), said);
    const QlmProgramRun run = Import({file, "-o", this->Output});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(FirstLine(run.Errors), said);
    EXPECT_FALSE(fs::exists(this->Output));
  }
}

// A slice whose rescale differs from the others' (dcmodify: a slope of 1e6,
// an intercept of 999999, both within what a file may hold) and puts its
// values beyond the project's is left out naming it, the gap filled and
// said naming it, nothing clamped. Where the rescale of every slice does (an
// intercept of 64000 puts the head CT's bone above 64511 HU), the values
// are clamped and the files that held them named.
TEST_F(ImportCommandTest, LeavesOutASliceWhoseOwnRescaleTakesItsValuesBeyondTheProjectsNamingIt) {
  const std::string series = this->Folder.File("series");
  fs::copy(Series("plain"), series);
  QlmCommandOutput("dcmodify -nb -m '(0028,1053)=1e6' '" + series + "/slice05.dcm'");
  QlmCommandOutput("dcmodify -nb -m '(0028,1052)=999999' '" + series + "/slice11.dcm'");
  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  const std::vector<std::string> said = Lines(run.Errors);
  ASSERT_EQ(said.size(), 5u) << run.Errors;
  EXPECT_EQ(said[0], "A imagem " + series + "/slice05.dcm tem a escala dos valores 1e+06 e o deslocamento 0, onde as "
                     "outras imagens da série têm 1 e 0, o que põe 65422 dos seus valores fora do que o projeto guarda; "
                     "ela ficou fora do volume.");
  EXPECT_EQ(said[1], "A imagem " + series + "/slice11.dcm tem a escala dos valores 1 e o deslocamento 999999, onde as "
                     "outras imagens da série têm 1 e 0, o que põe 65536 dos seus valores fora do que o projeto guarda; "
                     "ela ficou fora do volume.");
  for (const std::string slice : {"05", "11"})
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const std::string& line) {
                              return line.ends_with(": falta 1 imagem (" + series + "/slice" + slice +
                                                    ".dcm ficou de fora), interpolada entre as duas.");
                            }),
              1)
        << run.Errors;
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
  const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer());
  EXPECT_EQ(std::count(voxels, voxels + volume->GetNumberOfPoints(), 65535), 0);

  const std::string all = ModifiedCopy(this->Folder, "plain", {"-m", "(0028,1052)=64000"});
  const QlmProgramRun clamped = Import({all, "--slices", "5:8", "-o", this->Folder.File("clamped.qlm")});
  ASSERT_EQ(clamped.Status, 0) << clamped.Errors;
  const QlmJawRegion& region = QlmJawRegion::Get();
  size_t above = 0;
  for (int z = 4; z < 8; ++z) {
    size_t inSlice = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) inSlice += region.At(x, y, z) + 64000 > 64511;
    ASSERT_GT(inSlice, 0u) << "slice " << z << " holds no bone";
    above += inSlice;
  }
  char percent[16];
  std::snprintf(percent, sizeof percent, "%.1f", 100.0 * above / (4 * 256 * 256));
  std::replace(percent, percent + std::strlen(percent), '.', ',');
  EXPECT_EQ(FirstLine(clamped.Errors),
            std::to_string(above) + " dos valores lidos (" + percent + " %), dos arquivos " + all + "/slice04.dcm, " + all +
                "/slice05.dcm, " + all + "/slice06.dcm e " + all +
                "/slice07.dcm, estavam acima de 64511 HU, o maior valor que o projeto guarda, e ficaram nele.")
      << clamped.Errors;
}

