// QuorvantileImport's command line on real DICOM series (written from the
// head CT by pydicom, transcoded by dcmtk and GDCM): the list, the choice of
// the series, the slices kept, the refusals, the output never replaced
// without --force. Series UIDs and positions are read by dcmdump.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "ImportCommandTest.h"
#include "QlmBytes.h"
#include "QlmEnhancedCT.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SmallDisk.h"
#include "dicom/QlmDicomText.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmRequestInfo.h"

using namespace ImportRun;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The fields of the line that --list writes for `input`.
std::vector<std::string> ListedFields(const std::string& input) {
  const QlmProgramRun list = Import({"--list", input});
  EXPECT_EQ(list.Status, 0) << list.Errors;
  return Split(list.Output, '\t');
}

}  // namespace

// Fields: UID, patient, exam date, modality, description, size, voxel size, syntax.
TEST_F(ImportCommandTest, ListsEachSeriesOnALineInOneOrderWhateverTheOrderOfTheInputs) {
  struct Expected {
    const char* Folder;
    const char* Size;
    const char* VoxelSize;
    const char* Syntax;
  };
  const Expected expected[] = {
      {"plain", "256x256x24", "0,957 x 0,957 x 1,500 mm", "Explicit VR Little Endian"},
      {"gap", "256x256x23", "0,957 x 0,957 x 1,500 mm", "Explicit VR Little Endian"},
      {"u12", "256x256x24", "0,957 x 0,957 x 1,500 mm", "Explicit VR Little Endian"},
  };
  const QlmProgramRun forward = Import({"--list", Series("plain"), Series("gap"), Series("u12")});
  const QlmProgramRun backward = Import({"--list", Series("u12"), Series("gap"), Series("plain")});
  ASSERT_EQ(forward.Status, 0) << forward.Errors;
  EXPECT_EQ(forward.Errors, "");
  EXPECT_EQ(backward.Output, forward.Output);
  const std::vector<std::string> lines = Split(forward.Output, '\n');
  ASSERT_EQ(lines.size(), 3u) << forward.Output;
  for (const Expected& series : expected) {
    const std::string uid = SeriesUid(Series(series.Folder));
    ASSERT_FALSE(uid.empty());
    const std::vector<std::string> want = {uid,  "Conceição Maria", "15/03/2024",      "CT",
                                           series.Folder, series.Size, series.VoxelSize, series.Syntax};
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return Split(line, '\t') == want; }), 1)
        << series.Folder << " in\n" << forward.Output;
  }
  for (const auto& [folder, syntax] : {std::pair{"jpegls", "JPEG-LS Lossless Image Compression"},
                                       std::pair{"j2k", "JPEG 2000 Image Compression (Lossless Only)"}}) {
    const QlmProgramRun list = Import({"--list", Series(folder)});
    ASSERT_EQ(Split(list.Output, '\n').size(), 1u) << list.Output;
    EXPECT_EQ(Split(list.Output, '\t').back(), std::string(syntax) + "\n") << folder;
  }
}

// Series that form no volume, their files changed by dcmodify: a
// multi-frame file whose Rows say 0, slices without their Pixel Spacing
// (type 1, PS3.3 C.7.6.2) and slices all at one position. The list does not
// offer them as sound: each line says in a ninth field that the series cannot
// be imported, and why in the words -o refuses it with (or, where the scan
// leaves the file out, no line lists it and the list names the file). A sound
// series listed with them keeps its eight fields.
TEST_F(ImportCommandTest, ListMarksTheSeriesThatCannotBeImportedAndSaysWhy) {
  const struct {
    const char* Name;
    std::string Series;
    const char* Size;
  } cases[] = {
      {"rows 0", ModifiedCopy(this->Folder, "multiframe", {"-m", "(0028,0010)=0"}), "256x0x24"},
      {"no pixel spacing", ModifiedCopy(this->Folder, "plain", {"-e", "(0028,0030)"}), "256x256x24"},
      {"one position", ModifiedCopy(this->Folder, "u12", {"-m", "(0020,0032)=-122\\-150\\-30"}), "256x256x24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QlmProgramRun refused = Import({c.Series, "-o", this->Output});
    EXPECT_EQ(refused.Status, 1);
    ASSERT_FALSE(refused.Errors.empty());
    const std::string why = Split(refused.Errors, '\n').back();
    const QlmProgramRun list = Import({"--list", c.Series, Series("gap")});
    ASSERT_EQ(list.Status, 0) << list.Errors;
    std::vector<std::string> marked, sound;
    for (const std::string& line : Split(list.Output, '\n')) {
      const std::vector<std::string> fields = Split(line, '\t');
      (fields[4] == "gap" ? sound : marked) = fields;
    }
    EXPECT_EQ(sound.size(), 8u) << list.Output;
    if (marked.empty()) {
      EXPECT_NE(list.Errors.find(c.Series + "/"), std::string::npos) << list.Errors;
      continue;
    }
    ASSERT_EQ(marked.size(), 9u) << list.Output;
    EXPECT_EQ(marked[5], c.Size);
    EXPECT_EQ(marked[8], "Não pode ser importada. " + why);
    EXPECT_NE(why.find(c.Series + "/"), std::string::npos) << why;
  }
}

// A scout (Image Type LOCALIZER) among the axial slices: the list gives the
// axial stack's size and spacing, and says that the scout is left out.
TEST_F(ImportCommandTest, ListsTheStackWithoutItsLocalizerAndSaysSo) {
  const QlmProgramRun run = Import({"--list", Series("localizer")});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "A imagem " + Series("localizer") + "/scout.dcm é um localizador e ficou fora do volume.\n");
  const std::vector<std::string> fields = Split(run.Output, '\t');
  ASSERT_EQ(fields.size(), 8u) << run.Output;
  EXPECT_EQ(fields[5], "256x256x24");
  EXPECT_EQ(fields[6], "0,957 x 0,957 x 1,500 mm");
}

// A series of two acquisitions interleaved half a step apart (Acquisition
// Number 1 and 2): listed apart, each chosen by the identifier the list
// gives, never merged; the series' UID alone names both.
TEST_F(ImportCommandTest, ListsTheAcquisitionsOfASeriesApartAndImportsTheOneChosen) {
  const std::string uid = SeriesUid(Series("acquisitions"));
  const QlmProgramRun list = Import({"--list", Series("acquisitions")});
  ASSERT_EQ(list.Status, 0) << list.Errors;
  const std::vector<std::string> lines = Split(list.Output, '\n');
  ASSERT_EQ(lines.size(), 2u) << list.Output;
  for (int a = 1; a <= 2; ++a) {
    const std::vector<std::string> fields = Split(lines[a - 1], '\t');
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[0], uid + ":" + std::to_string(a));
    EXPECT_EQ(fields[4], "acquisitions, aquisição " + std::to_string(a));
    EXPECT_EQ(fields[5], "256x256x12");
    EXPECT_EQ(fields[6], "0,957 x 0,957 x 3,000 mm");
  }
  CQlmProjectData project;
  this->ExpectWritten(Import({Series("acquisitions"), "--series", uid + ":2", "-o", this->Output}), project);
  EXPECT_NE(project.Notes.Str().find("Série: acquisitions, aquisição 2 (UID " + uid + ")"), std::string::npos)
      << project.Notes.Str();
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], 12);
  EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 1, 2), 0u);

  fs::remove(this->Output);
  const QlmProgramRun refused = Import({Series("acquisitions"), "--series", uid, "-o", this->Output});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Errors, "A série " + uid + " tem 2 aquisições, que não formam um só volume: escolha uma com --series " +
                                uid + ":1 ou " + uid + ":2.\n");
  EXPECT_FALSE(fs::exists(this->Output));
}

// One image of another size and orientation among the slices, not marked
// as a localizer (dcmodify): the stack is imported, the image named.
TEST_F(ImportCommandTest, ImportsTheStackOfASeriesWithAnOddImageNamingIt) {
  const std::string series = ModifiedCopy(this->Folder, "localizer", {"-m", "(0008,0008)=ORIGINAL\\PRIMARY\\AXIAL"});
  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  EXPECT_EQ(Split(run.Errors, '\n').front(), "A imagem " + series +
                                                 "/scout.dcm difere das outras 24 imagens da série em tamanho ou "
                                                 "orientação e ficou fora do volume.");
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
  EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 0), 0u);
}

// Without a Study Date (type 2, PS3.3 C.7.2.1: it may be empty), the exam
// date is the Series, Acquisition or Content Date, in that order: in the
// list and in the name of the project.
TEST_F(ImportCommandTest, TakesTheExamDateFromTheSeriesAcquisitionOrContentDateWithoutAStudyDate) {
  const struct {
    std::vector<std::string> Dates;
    const char* Listed;
    const char* Named;
  } cases[] = {
      {{"-i", "(0008,0021)=20230102", "-i", "(0008,0022)=20220304", "-i", "(0008,0023)=20210506"}, "02/01/2023", "2023-01-02"},
      {{"-i", "(0008,0022)=20220304", "-i", "(0008,0023)=20210506"}, "04/03/2022", "2022-03-04"},
      {{"-i", "(0008,0023)=20210506"}, "06/05/2021", "2021-05-06"},
  };
  for (const auto& c : cases) {
    QlmTempDir folder;
    std::vector<std::string> modifications = {"-m", "(0008,0020)="};
    modifications.insert(modifications.end(), c.Dates.begin(), c.Dates.end());
    const std::string series = ModifiedCopy(folder, "plain", modifications);
    const std::vector<std::string> fields = Split(Import({"--list", series}).Output, '\t');
    ASSERT_EQ(fields.size(), 8u) << c.Listed;
    EXPECT_EQ(fields[2], c.Listed);
    const QlmProgramRun run = Import({series, "--into", folder.Path()});
    EXPECT_EQ(run.Output, folder.File(std::string("Conceição Maria ") + c.Named + ".qlm") + "\n") << run.Errors;
  }
}

// Without --series: the CT series with the most slices, a series of another
// modality aside however many slices it has; the volume is the head CT's.
TEST_F(ImportCommandTest, TakesTheCTSeriesWithTheMostSlicesOrTheSeriesNamed) {
  const std::string mr = ModifiedCopy(this->Folder, "plain", {"-m", "(0008,0060)=MR", "-m", "(0020,000e)=1.2.3.4.5.6"});
  struct Case {
    std::vector<std::string> Arguments;
    std::string Chosen;
  };
  const Case cases[] = {
      {{Series("gap"), Series("plain")}, "plain"},
      {{Series("plain"), Series("gap")}, "plain"},
      {{mr, Series("gap")}, "gap"},
      {{Series("gap"), Series("plain"), "--series", SeriesUid(Series("gap"))}, "gap"},
  };
  for (const Case& c : cases) {
    fs::remove(this->Output);
    std::vector<std::string> arguments = c.Arguments;
    arguments.insert(arguments.end(), {"-o", this->Output});
    CQlmProjectData project;
    this->ExpectWritten(Import(arguments), project);
    EXPECT_NE(project.Notes.Str().find("(UID " + SeriesUid(Series(c.Chosen)) + ")"), std::string::npos)
        << c.Chosen << ":\n" << project.Notes.Str();
    if (c.Chosen != "plain") continue;
    vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
    EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 0), 0u);
  }
}

// Slices 5 to 12 counted from 1: the region's slices 4 to 11, the first at
// the position of its file.
TEST_F(ImportCommandTest, SlicesKeepsTheSlicesNamedFromTheirPositions) {
  CQlmProjectData project;
  this->ExpectWritten(Import({Series("plain"), "--slices", "5:12", "-o", this->Output}), project);
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], 8);
  EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 4), 0u);
  const std::vector<std::string> position = Split(DumpedValue(Series("plain") + "/slice04.dcm", "0020,0032"), '\\');
  ASSERT_EQ(position.size(), 3u);
  EXPECT_NEAR(volume->GetOrigin()[2], std::stod(position[2]), 1e-3);
  EXPECT_NE(project.Notes.Str().find("\r\nCortes mantidos: 5 a 12 dos 24 da série\r\n"), std::string::npos)
      << project.Notes.Str();
}

// A project named without an extension gets ".qlm", which the program's
// open dialog lists, as the import window's save dialog gives it.
TEST_F(ImportCommandTest, AddsTheProjectExtensionToANameWithout) {
  const std::string named = this->Folder.File("Paciente");
  CQlmProjectData project;
  const QlmProgramRun run = Import({Series("plain"), "-o", named});
  this->ExpectWritten(run, project);
  EXPECT_FALSE(fs::exists(named));
  EXPECT_EQ(run.Errors,
            "Projeto gravado em " + this->Output + ": 256 x 256 x 24 voxels de 0,957 x 0,957 x 1,500 mm.\n");
}

TEST_F(ImportCommandTest, ReplacesAnExistingFileOnlyWithForce) {
  QlmBytes::WriteFile(this->Output, {'q', 'l', 'm'});
  const QlmProgramRun refused = Import({Series("plain"), "-o", this->Output});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Errors, "O arquivo " + this->Output + " já existe; para substituí-lo, use --force.\n");
  EXPECT_EQ(QlmBytes::ReadFile(this->Output), (QlmBytes::Bytes{'q', 'l', 'm'}));

  CQlmProjectData project;
  this->ExpectWritten(Import({Series("plain"), "-o", this->Output, "--force"}), project);
  EXPECT_EQ(project.RequestTexts[CQlmRequestInfo::PatientName], "Conceição Maria");
}

// The series' Patient's Name "Conceição^Maria" and Study Date 20240315 name the
// project; a name taken gets a number, and the path written is the output.
TEST_F(ImportCommandTest, IntoAFolderNamesTheProjectAfterThePatientAndNeverReplacesOne) {
  const std::string first = this->Folder.File("Conceição Maria 2024-03-15.qlm");
  const std::string second = this->Folder.File("Conceição Maria 2024-03-15 (2).qlm");
  for (const std::string& expected : {first, second}) {
    const QlmProgramRun run = Import({Series("plain"), "--into", this->Folder.Path()});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Output, expected + "\n");
    CQlmProjectData project;
    EXPECT_TRUE(project.Open(expected));
  }
  EXPECT_NE(QlmBytes::ReadFile(first).size(), 0u);
}

// Each refusal: its exit status, its message as the last line on standard
// error, nothing on standard output and no project.
TEST_F(ImportCommandTest, RefusesWithTheReasonAndWritesNothing) {
  QLM_REQUIRE_PYDICOM();
  const std::string empty = this->Folder.File("vazia");
  fs::create_directory(empty);
  const std::string mr = ModifiedCopy(this->Folder, "plain", {"-m", "(0008,0060)=MR"});
  // Five slices missing in a row: more than a resampling fills.
  const std::string gap = this->Folder.File("gap");
  fs::copy(Series("plain"), gap);
  for (const char* name : {"slice08.dcm", "slice09.dcm", "slice10.dcm", "slice11.dcm", "slice12.dcm"})
    fs::remove(gap + "/" + name);
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  };
  const std::string output = this->Output;
  const Case cases[] = {
      {{Series("plain"), "--slices", "1:3"}, 2, "Falta o projeto de saída: -o <projeto.qlm> ou --into <pasta>."},
      {{Series("plain"), "-o", output, "--slices", "0:3"}, 2,
       "Intervalo de cortes inválido \"0:3\": use --slices <primeiro>:<último>, contando do corte 1."},
      {{Series("plain"), "-o", output, "--slices", "7"}, 2,
       "Intervalo de cortes inválido \"7\": use --slices <primeiro>:<último>, contando do corte 1."},
      {{Series("plain"), "-o", output, "--sries", "1.2"}, 2, "Opção desconhecida: --sries."},
      {{"--list", Series("plain"), "-o", output}, 2, "--list não se combina com -o, --into, --series, --slices ou --force."},
      {{Series("plain"), "--into", this->Folder.Path(), "--force"}, 2, "--into não se combina com -o ou --force."},
      {{Series("plain"), "--into", this->Folder.File("falta")}, 1,
       "A pasta " + this->Folder.File("falta") + " do projeto não existe."},
      {{Series("plain"), "-o", output, "--series", "1.2.3"}, 1,
       "A série 1.2.3 não está nesta pasta; veja as séries com --list."},
      {{Series("plain"), Series("gap"), "-o", output, "--series", "1.2.3"}, 1,
       "A série 1.2.3 não está nestas pastas; veja as séries com --list."},
      {{Series("plain"), "-o", output, "--slices", "20:30"}, 1, "A série tem 24 cortes; --slices vai de 1 a 24."},
      {{empty, "-o", output}, 1, "Nenhuma série de imagens DICOM foi encontrada nesta pasta."},
      {{QlmPydicomFiles::Path("test-SR.dcm"), "-o", output}, 1,
       "Nenhuma série de imagens DICOM foi encontrada neste arquivo."},
      {{mr, "-o", output}, 1, "A única série nesta pasta não é de tomografia (CT); escolha uma com --series <UID> (veja --list)."},
      {{Series("plain"), "-o", this->Folder.File("falta/Paciente.qlm")}, 1,
       "A pasta " + this->Folder.File("falta") + " do projeto não existe."},
      {{gap, "-o", output}, 1,
       "Entre as imagens " + gap + "/slice07.dcm e " + gap + "/slice13.dcm há um intervalo de 9,00 mm, onde as outras "
       "distam 1,50 mm: faltam 5 imagens, mais que as 2 que a leitura preenche. Importe os cortes de um dos lados do "
       "intervalo."},
  };
  for (const Case& c : cases) {
    const QlmProgramRun run = Import(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << c.Message;
    const std::vector<std::string> lines = Split(run.Errors, '\n');
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), c.Message) != lines.end()) << "got:\n" << run.Errors;
    EXPECT_EQ(run.Output, "");
    EXPECT_FALSE(fs::exists(output)) << c.Message;
  }
}

// An enhanced image keeps its Spacing Between Slices and Slice Thickness
// in its Pixel Measures, shared or per frame (PS3.3 C.7.6.16.2.1), not at
// the top level: frames without positions are stacked by them (the
// spacing, else the thickness), as dcm2niix stacks them, said, and read
// voxel for voxel the head CT. Files by dcmodify (QlmEnhancedCT).
TEST_F(ImportCommandTest, StacksAnEnhancedImageWithoutFramePositionsByItsPixelMeasures) {
  const struct {
    const char* Case;
    const char* SopClass;
    bool PerFrame;
    std::vector<std::string> Measures;
    const char* Said;
  } cases[] = {
      {"spacing and thickness shared", QlmEnhancedCT::EnhancedCTStorage, false, {"(0018,0088)=1.5", "(0018,0050)=3"},
       "o espaçamento entre os cortes"},
      {"thickness shared", QlmEnhancedCT::EnhancedCTStorage, false, {"(0018,0050)=1.5"}, "a espessura do corte"},
      {"spacing and thickness per frame", QlmEnhancedCT::LegacyConvertedEnhancedCTStorage, true,
       {"(0018,0088)=1.5", "(0018,0050)=3"}, "o espaçamento entre os cortes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QlmTempDir folder;
    const std::string file = QlmEnhancedCT::WithoutPositions(folder.Path().string(), c.SopClass, c.PerFrame, c.Measures);
    const QlmProgramRun list = Import({"--list", file});
    const std::vector<std::string> fields = Split(list.Output, '\t');
    ASSERT_EQ(fields.size(), 8u) << list.Errors;
    EXPECT_EQ(fields[5], "256x256x24");
    EXPECT_EQ(fields[6], "0,957 x 0,957 x 1,500 mm");
    const std::string output = folder.File("Paciente.qlm");
    const QlmProgramRun run = Import({file, "-o", output});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(FirstLine(run.Errors), "Os 24 quadros do arquivo " + file +
                                                   " não dizem suas posições: foram empilhados a 1,5 mm um do outro, " +
                                                   c.Said + " que o arquivo declara.");
    vtkSmartPointer<vtkImageData> volume = ProjectVolume(output);
    ASSERT_TRUE(volume);
    EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 0), 0u);
  }
}

// An enhanced image without any Plane Position, its Plane Orientation
// shared or in each frame's functional group (PS3.3 C.7.6.16.2.4, .2.2):
// its frames stacked along the normal of their orientation by the Spacing
// Between Slices of their Pixel Measures, from the patient's origin, said,
// and read voxel for voxel the head CT: turned half a turn where its rows
// run toward the patient's right and its columns toward the front.
TEST_F(ImportCommandTest, StacksAnEnhancedImageWithoutAnyPlanePositionAlongItsOrientation) {
  const struct {
    const char* Case;
    const char* SopClass;
    bool PerFrame;
    const char* Orientation;
    bool HalfTurned;
  } cases[] = {
      {"orientation shared", QlmEnhancedCT::EnhancedCTStorage, false, "1\\0\\0\\0\\1\\0", false},
      {"orientation per frame", QlmEnhancedCT::LegacyConvertedEnhancedCTStorage, true, "-1\\0\\0\\0\\-1\\0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QlmTempDir folder;
    const std::string file =
        QlmEnhancedCT::WithoutAnyPosition(folder.Path().string(), c.SopClass, c.PerFrame, c.Orientation);
    const std::string output = folder.File("Paciente.qlm");
    const QlmProgramRun run = Import({file, "-o", output});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(FirstLine(run.Errors), "Os 24 quadros do arquivo " + file +
                                         " não dizem suas posições: foram empilhados a 1,5 mm um do outro, o "
                                         "espaçamento entre os cortes que o arquivo declara.");
    vtkSmartPointer<vtkImageData> volume = ProjectVolume(output);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
    EXPECT_NEAR(volume->GetSpacing()[2], 1.5, 1e-6);
    EXPECT_NEAR(volume->GetOrigin()[2], 0, 1e-6);
    EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 0, 1, c.HalfTurned), 0u);
  }
}

// A CT of 0.625 mm slices whose positions are written to 2 decimals, one
// file missing (QlmSteppedSeries, by pydicom): listed at the spacing of its
// files, imported with a slice for each file, the top one too, holding the
// file's pixels, and the missing one filled between its neighbours.
TEST_F(ImportCommandTest, AGapKeepsEveryFileReadAndTheListGivesTheirSpacing) {
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries stepped{-36.99, 0.625, 2, 0, {9}};
  const std::string series = this->Folder.File("gap");
  ASSERT_TRUE(stepped.Write(series));
  const std::vector<std::string> fields = ListedFields(series);
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[5], "256x256x23");
  EXPECT_EQ(fields[6], "0,957 x 0,957 x 0,625 mm");

  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  const std::vector<std::string> said = Split(run.Errors, '\n');
  ASSERT_GE(said.size(), 2u) << run.Errors;
  const double below = std::stod(stepped.Z(8)), above = std::stod(stepped.Z(10));
  EXPECT_EQ(said[said.size() - 2],
            "Intervalo de " + QlmDicomText::Number(above - below, 3) + " mm entre as imagens " +
                QlmSteppedSeries::File(series, 8) + " e " + QlmSteppedSeries::File(series, 10) + " (posições " +
                QlmDicomText::Number(below, 3) + " e " + QlmDicomText::Number(above, 3) +
                " mm), onde as outras distam 0,625 mm: falta 1 imagem, interpolada entre as duas.");
  EXPECT_EQ(said.back(), "Projeto gravado em " + this->Output + ": 256 x 256 x 24 voxels de 0,957 x 0,957 x 0,625 mm.");
  const std::vector<std::string> notes = Split(project.Notes.Str(), '\n');
  EXPECT_NE(std::find(notes.begin(), notes.end(), "Volume: 256 x 256 x 24 voxels de 0,957 x 0,957 x 0,625 mm\r"),
            notes.end())
      << project.Notes.Str();
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
  EXPECT_NEAR(volume->GetOrigin()[2] + (QlmTestData::JawSlices - 1) * volume->GetSpacing()[2],
              std::stod(stepped.Z(QlmTestData::JawSlices - 1)), 0.005);
  EXPECT_EQ(VoxelsOtherThan(volume, stepped), 0u);
}

// Steps that change along the series on purpose (QlmSteppedSeries, by
// pydicom): 0.5 mm over the jaws, 1.0 mm at both ends, where most of them
// are. Every file lies on whole steps of 0.5 mm, as dcm2niix keeps them: the
// list, the messages and the project agree on that spacing, each file a
// slice of the volume as it is read, the places between the ends' files
// filled between them.
TEST_F(ImportCommandTest, StepsThatChangeAlongTheSeriesAreListedAndImportedOnTheFinestStep) {
  QLM_REQUIRE_PYDICOM();
  const QlmSteppedSeries stepped{.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 1.0, .EndSteps = 7};
  const std::string series = this->Folder.File("stretches");
  ASSERT_TRUE(stepped.Write(series));
  const std::vector<std::string> fields = ListedFields(series);
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[5], "256x256x24");
  EXPECT_EQ(fields[6], "0,957 x 0,957 x 0,500 mm");

  CQlmProjectData project;
  const QlmProgramRun run = Import({series, "-o", this->Output});
  this->ExpectWritten(run, project);
  const auto stretch = [&](int below, int above) {
    return "Entre as imagens " + QlmSteppedSeries::File(series, below) + " e " + QlmSteppedSeries::File(series, above) +
           " (posições " + QlmDicomText::Number(std::stod(stepped.Z(below)), 3) + " e " +
           QlmDicomText::Number(std::stod(stepped.Z(above)), 3) +
           " mm) os cortes distam 1,000 mm, onde os mais próximos distam 0,500 mm: o volume tem um corte a cada 0,500 "
           "mm, e os 7 cortes entre essas imagens foram interpolados.";
  };
  const std::string volumeSize =
      "256 x 256 x " + std::to_string(stepped.Planes()) + " voxels de 0,957 x 0,957 x 0,500 mm";
  EXPECT_EQ(Split(run.Errors, '\n'),
            (std::vector<std::string>{stretch(0, 7), stretch(16, 23),
                                      "Projeto gravado em " + this->Output + ": " + volumeSize + "."}));
  std::vector<std::string> notes = Split(project.Notes.Str(), '\n');
  for (std::string& line : notes)
    if (line.ends_with('\r')) line.pop_back();
  for (const std::string& line : {"Volume: " + volumeSize, "Leitura: " + stretch(0, 7), "Leitura: " + stretch(16, 23)})
    EXPECT_NE(std::find(notes.begin(), notes.end(), line), notes.end()) << line << "\n" << project.Notes.Str();
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], stepped.Planes());
  EXPECT_EQ(VoxelsOtherThan(volume, stepped), 0u);
}

// A write that fails says why, and loses nothing: the project that was there
// stays as it was, and nothing is left beside it. The disks are a test's own
// (SmallDisk): full, mounted read-only, a folder the user may not write in.
TEST_F(ImportCommandTest, AFailedWriteSaysWhyAndKeepsThePreviousProject) {
  SmallDisk disk(256 << 10);
  if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
  const std::vector<UnwritableFolder> folders = UnwritableFolders(disk);
  ASSERT_EQ(folders.size(), 3u) << disk.Why();
  for (const auto& [folder, reason] : folders) {
    const std::string project = folder + "/Paciente.qlm";
    const QlmProgramRun run = Import({Series("plain"), "-o", project, "--force"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Split(run.Errors, '\n').back(), "Não foi possível gravar o projeto " + project + ": " + reason + ".")
        << run.Errors;
    EXPECT_EQ(QlmBytes::ReadFile(project), PreviousProject);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << folder;
  }
}

// A refusal of the reading: two slices are no volume; its message names the files.
TEST_F(ImportCommandTest, ARefusedSeriesLeavesNoProject) {
  const QlmProgramRun run = Import({Series("plain"), "--slices", "3:4", "-o", this->Output});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find("slice02.dcm"), std::string::npos) << run.Errors;
  EXPECT_FALSE(fs::exists(this->Output));
  EXPECT_TRUE(fs::is_empty(this->Folder.Path()));
}

// A name in UTF-8 with letters that Windows-1252 lacks: each is "_" in the
// project, and the import names them.
TEST_F(ImportCommandTest, SaysWhichCharactersOfThePatientTheProjectCannotHold) {
  const std::string polish =
      ModifiedCopy(this->Folder, "plain", {"-m", "(0008,0005)=ISO_IR 192", "-m", "(0010,0010)=Łukasz^Wróbel-Żak"});
  CQlmProjectData project;
  const QlmProgramRun run = Import({polish, "-o", this->Output});
  this->ExpectWritten(run, project);
  EXPECT_EQ(project.RequestTexts[CQlmRequestInfo::PatientName], "_ukasz Wróbel-_ak");
  EXPECT_NE(run.Errors.find("Nome do paciente com caracteres que o arquivo não pode guardar (Ł Ż); no projeto, cada um "
                            "deles está como \"_\"."),
            std::string::npos)
      << run.Errors;
  EXPECT_NE(project.Notes.Str().find("Paciente: _ukasz Wróbel-_ak\r\n"), std::string::npos) << project.Notes.Str();
}

// The notes: who and what the scan is, and what was resampled.
TEST_F(ImportCommandTest, NotesSummariseTheExamAndWhatWasResampled) {
  CQlmProjectData project;
  this->ExpectWritten(Import({Series("gap"), "-o", this->Output}), project);
  const std::vector<std::string> lines = Split(project.Notes.Str(), '\n');
  ASSERT_GE(lines.size(), 8u) << project.Notes.Str();
  EXPECT_EQ(lines[1], "Paciente: Conceição Maria\r");
  EXPECT_EQ(lines[2], "Data do exame: 15/03/2024\r");
  EXPECT_EQ(lines[3], "Instituição: Clínica São Lucas\r");
  EXPECT_EQ(lines[4], "Modalidade: CT; aparelho: Fabricante Tomógrafo 16\r");
  EXPECT_EQ(lines[5], "Série: gap (UID " + SeriesUid(Series("gap")) + ")\r");
  EXPECT_EQ(lines[6], "Volume: 256 x 256 x 24 voxels de 0,957 x 0,957 x 1,500 mm\r");
  EXPECT_EQ(lines[7].rfind("Leitura: ", 0), 0u);
  EXPECT_NE(lines[7], "Leitura: sem reamostragem.");

  fs::remove(this->Output);
  this->ExpectWritten(Import({Series("plain"), "-o", this->Output}), project);
  EXPECT_EQ(Split(project.Notes.Str(), '\n').back(), "Leitura: sem reamostragem.");
}

// Every change the reading makes is said on standard error and in the
// notes: a resampling, with the angles the oblique planes were written at,
// and values clamped (a cone-beam field of view padded with -3024 HU whose
// Pixel Padding Value dcmodify removed). A cone-beam scan of 0.05 mm voxels,
// its positions written to 0.001 mm after a jitter, is read as it is,
// without a word.
TEST_F(ImportCommandTest, SaysEveryChangeOfTheReadingAndNoneOfAnEvenConeBeamScan) {
  const std::string unpadded = ModifiedCopy(this->Folder, "padded", {"-e", "(0028,0120)"});
  const struct {
    std::string Series;
    std::string Reading;
  } cases[] = {
      {Series("oblique-occlusal"),
       "Imagens oblíquas, inclinadas 12,0° em relação ao plano axial: a série foi reamostrada em um volume reto."},
      {Series("oblique-turned"), "Imagens oblíquas, giradas 10,0° no plano axial: a série foi reamostrada em um volume reto."},
      {unpadded, "abaixo de -1024 HU, o menor valor que o projeto guarda, e ficaram nele."},
      {Series("cone-beam-050"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Series);
    fs::remove(this->Output);
    CQlmProjectData project;
    const QlmProgramRun run = Import({c.Series, "-o", this->Output});
    this->ExpectWritten(run, project);
    const std::vector<std::string> said = Split(run.Errors, '\n');
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.size(), c.Reading.empty() ? 1u : 2u) << run.Errors;
    // The whole message ends with the reading's words (the clamped values' after their count).
    EXPECT_TRUE(said.front().ends_with(c.Reading)) << said.front();
    EXPECT_EQ(Split(project.Notes.Str(), '\n').back(),
              "Leitura: " + (c.Reading.empty() ? std::string("sem reamostragem.") : said.front()));
  }
  vtkSmartPointer<vtkImageData> volume = ProjectVolume(this->Output);
  ASSERT_TRUE(volume);
  EXPECT_EQ(VoxelsOtherThanTheHeadCT(volume, 0), 0u);
  EXPECT_NEAR(volume->GetSpacing()[2], 0.05, 1e-4);
}

// On a terminal (script gives the program one) the reading and the saving
// show their progress; elsewhere standard error holds the messages only.
TEST_F(ImportCommandTest, ShowsItsProgressOnATerminalOnly) {
  const QlmProgramRun piped = Import({Series("plain"), "-o", this->Output});
  EXPECT_EQ(piped.Errors,
            "Projeto gravado em " + this->Output + ": 256 x 256 x 24 voxels de 0,957 x 0,957 x 1,500 mm.\n");
  fs::remove(this->Output);
  const QlmProgramRun terminal(
      {"script", "-qec", "'" QLM_IMPORT_PROGRAM "' '" + Series("plain") + "' -o '" + this->Output + "'", "/dev/null"});
  EXPECT_EQ(terminal.Status, 0) << terminal.Output;
  EXPECT_NE(terminal.Output.find("\rLendo as imagens: 100%"), std::string::npos) << terminal.Output;
  EXPECT_NE(terminal.Output.find("\rGravando o projeto: 100%"), std::string::npos) << terminal.Output;
  EXPECT_TRUE(fs::exists(this->Output));
}
