// QuorvantileImport's command line on real DICOM series (written from the
// head CT by pydicom, transcoded by dcmtk and GDCM): the list, the choice of
// the series, the slices kept, the refusals, the output never replaced
// without --force. Series UIDs and positions are read by dcmdump.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <filesystem>
#include <sstream>

#include "ImportRun.h"
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SmallDisk.h"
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

// A copy of test series `name` in `folder`, its files changed by dcmodify's
// `modifications` ("-m", "(0008,0060)=MR", ...).
std::string ModifiedCopy(const QlmTempDir& folder, const std::string& name,
                         const std::vector<std::string>& modifications) {
  const std::string copy = folder.File(name + "-changed");
  fs::copy(Series(name), copy);
  std::string command = "dcmodify -nb";
  for (const std::string& m : modifications) command += " '" + m + "'";
  QlmCommandOutput(command + " '" + copy + "'/*.dcm");
  return copy;
}

class ImportCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    QLM_REQUIRE_JAW_SERIES();
    ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());
    this->Output = this->Folder.File("Paciente.qlm");
  }

  // The project written, opened.
  void ExpectWritten(const QlmProgramRun& run, CQlmProjectData& project) const {
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_TRUE(project.Open(this->Output));
  }

  QlmTempDir Folder;
  std::string Output;
};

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
