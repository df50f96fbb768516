// QuorvantileImport's arguments that name nothing it can use: each is
// refused naming the value and the true reason, and nothing is written. An
// empty option value; inputs that cannot be read (a path longer than the
// system takes, a folder its user may not read, a folder without any
// file); outputs that cannot be written (such a path, a folder that takes no
// new files), refused before the series is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ImportRun.h"
#include "QlmPydicomFiles.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"

using namespace ImportRun;
namespace fs = std::filesystem;

namespace {

bool HasLine(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = Lines(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The program run as a user runs it (AsAUser) with `arguments`.
QlmProgramRun ImportAsAUser(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = AsAUser();
  command.push_back(Program());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return QlmProgramRun(command);
}

class ImportCommandArgumentsTest : public ::testing::Test {
protected:
  void SetUp() override { QLM_REQUIRE_JAW_SERIES(); }

  QlmTempDir Folder;
  std::string Output = Folder.File("Paciente.qlm");
};

}  // namespace

// An option given an empty value names no series, project or folder: a wrong
// command line (status 2) saying which option, with how the command is used;
// an empty --series wrote the default series, an empty -o or --into said the
// output was missing.
TEST_F(ImportCommandArgumentsTest, AnEmptyOptionValueIsAWrongCommandLine) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{Series("plain"), "--series", "", "-o", this->Output}, "O valor de --series está vazio."},
      {{"--list", Series("plain"), "--series", ""}, "O valor de --series está vazio."},
      {{Series("plain"), "-o", ""}, "O valor de -o está vazio."},
      {{Series("plain"), "--into", ""}, "O valor de --into está vazio."},
  };
  for (const auto& [arguments, message] : cases) {
    const QlmProgramRun run = Import(arguments);
    EXPECT_EQ(run.Status, 2) << message;
    EXPECT_EQ(run.Errors.substr(0, run.Errors.find('\n')), message);
    EXPECT_TRUE(HasLine(run.Errors, "Entradas: pastas (lidas com as subpastas), arquivos DICOMDIR ou arquivos DICOM."))
        << run.Errors;
    EXPECT_EQ(run.Output, "");
  }
  EXPECT_TRUE(fs::is_empty(this->Folder.Path()));
}

// An input that cannot be read is named with why, not as one not found,
// before the refusal that nothing was found: a folder whose path is 5,000
// characters long (more than PATH_MAX), a folder its user may not read (a
// copy of the series, mode 000), a folder without any file. A folder holding
// a file that is no image says that of the file, not that it is empty.
TEST_F(ImportCommandArgumentsTest, AnInputThatCannotBeReadIsNamedWithWhy) {
  QLM_REQUIRE_PYDICOM();
  const std::string deep = DeepFolder(this->Folder.File("fundo"), 5000);
  ASSERT_GE(deep.size(), 5000u);
  const std::string locked = this->Folder.File("trancada");
  fs::copy(Series("plain"), locked);
  fs::permissions(locked, fs::perms::none);
  const std::string empty = this->Folder.File("vazia");
  fs::create_directories(empty + "/sem arquivos");
  const std::string reports = this->Folder.File("laudos");
  fs::create_directory(reports);
  fs::copy_file(QlmPydicomFiles::Path("test-SR.dcm"), reports + "/report.dcm");
  const std::string nothing = "Nenhuma série de imagens DICOM foi encontrada ";
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {deep,
       {"A entrada " + deep + " não pode ser lida (seu caminho é longo demais para o sistema).",
        nothing + "nesta entrada."}},
      {locked, {"A pasta " + locked + " não pode ser lida (não há permissão para lê-la).", nothing + "nesta pasta."}},
      {empty, {"A pasta " + empty + " não tem nenhum arquivo.", nothing + "nesta pasta."}},
      {reports,
       {"O arquivo " + reports + "/report.dcm não é uma imagem (relatório estruturado) e foi ignorado.",
        nothing + "nesta pasta."}},
  };
  for (const auto& [input, said] : cases) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{input, "-o", this->Output}, std::vector<std::string>{"--list", input}}) {
      const QlmProgramRun run = ImportAsAUser(arguments);
      EXPECT_EQ(run.Status, 1) << said.front();
      EXPECT_EQ(Lines(run.Errors), said);
      EXPECT_EQ(run.Output, "");
    }
  }
  EXPECT_FALSE(fs::exists(this->Output));
  fs::permissions(locked, fs::perms::owner_all);
}

// A subfolder its user may not read, beside the series' files: the series is
// listed, and the subfolder named as one left unread.
TEST_F(ImportCommandArgumentsTest, ASubfolderThatCannotBeReadIsNamedBesideTheSeries) {
  const std::string exam = this->Folder.File("exame");
  fs::copy(Series("plain"), exam);
  const std::string locked = exam + "/trancada";
  fs::create_directory(locked);
  fs::rename(exam + "/slice23.dcm", locked + "/slice23.dcm");
  fs::permissions(locked, fs::perms::none);
  const QlmProgramRun run = ImportAsAUser({"--list", exam});
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(Lines(run.Output).size(), 1u) << run.Output;
  EXPECT_NE(run.Output.find("\t256x256x23\t"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Errors, "A pasta " + locked + " não pode ser lida (não há permissão para lê-la).\n");
  fs::permissions(locked, fs::perms::owner_all);
}

// An output that cannot be written is refused before the series is read (a
// reading of slices 3 to 4 would be refused for its two slices): a folder
// that exists but takes no new file (/proc: the system answers ENOENT to
// root, EACCES to a user), not said to be missing; a path longer than the
// system takes, not said to be a folder missing.
TEST_F(ImportCommandArgumentsTest, AnOutputThatCannotBeWrittenIsRefusedBeforeTheReading) {
  const std::string deep = DeepFolder(this->Folder.File("fundo"), 5000);
  ASSERT_GE(deep.size(), 5000u);
  const std::string why = ::geteuid() == 0 ? "o sistema não deixa criar arquivos na pasta /proc"
                                           : "não há permissão para gravar na pasta /proc";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-o", "/proc/Paciente.qlm"}, "Não foi possível gravar o projeto /proc/Paciente.qlm: " + why + "."},
      {{"--into", "/proc"}, "Não foi possível gravar o projeto: " + why + "."},
      {{"-o", deep + "/Paciente.qlm"}, "O caminho " + deep + "/Paciente.qlm do projeto é longo demais para o sistema."},
      {{"--into", deep}, "O caminho da pasta " + deep + " do projeto é longo demais para o sistema."},
  };
  for (const auto& [output, message] : cases) {
    std::vector<std::string> arguments = {Series("plain"), "--slices", "3:4"};
    arguments.insert(arguments.end(), output.begin(), output.end());
    const QlmProgramRun run = Import(arguments);
    EXPECT_EQ(run.Status, 1) << message;
    EXPECT_EQ(run.Errors, message + "\n");
    EXPECT_EQ(run.Output, "");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(this->Folder.Path()), fs::directory_iterator()), 1);
}
