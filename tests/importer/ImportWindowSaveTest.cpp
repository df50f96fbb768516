// The window's project named and written: the folder the save dialog
// proposes, the question before a file is replaced (Enter answers "Não"),
// a write that fails, a project named where nothing can be written, and
// "Cancelar" while the project is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProgressBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BoxShowingPrompter.h"
#include "ImportRun.h"
#include "ImportWindowTest.h"
#include "QlmBytes.h"
#include "QlmOpenDialog.h"
#include "SmallDisk.h"

namespace fs = std::filesystem;

// "Cancelar" clicked while the project is written, at its first slice: the
// compression stops there (the bar moves no further), no file, nothing left
// beside it.
TEST_F(ImportWindowTest, CancelWhileWritingStopsAtOnceAndLeavesNoFile) {
  D dialog({ImportRun::Series("plain")}, "", ImportRun::Program());
  this->Prompter.QueueFile(CString(this->Project));
  bool clicked = false;
  std::vector<int> movedAfter;
  QString status;
  QlmOpenDialog::Run(dialog, [&] {
    auto* bar = qobject_cast<QProgressBar*>(this->Control(dialog, D::ProgressID));
    // The inputs given are read as the window opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.GetModel().GetSlicePicture().IsEmpty(); }));
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
      if (this->Status(dialog) != "Gravando o projeto...") return;
      if (clicked) {
        movedAfter.push_back(value);
      } else if (value > 0) {
        clicked = true;
        this->Click(dialog, D::StopID);
      }
    });
    this->Click(dialog, IDOK);
    status = this->Status(dialog);
  });
  EXPECT_TRUE(clicked);
  EXPECT_EQ(movedAfter, std::vector<int>{});
  EXPECT_EQ(status, "Importação cancelada: nenhum projeto foi gravado.");
  EXPECT_TRUE(fs::is_empty(this->Folder.Path()));
}

// An existing project is replaced only after "Sim".
TEST_F(ImportWindowTest, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
  QlmBytes::WriteFile(this->Project, {'q', 'l', 'm'});
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Project));
  this->Prompter.QueueAnswer(QlmAnswer::No);
  this->Prompter.QueueFile(CString(this->Project));
  this->Prompter.QueueAnswer(QlmAnswer::Yes);
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    this->Click(dialog, IDOK);
    EXPECT_EQ(QlmBytes::ReadFile(this->Project), (QlmBytes::Bytes{'q', 'l', 'm'}));
    this->Click(dialog, IDOK);
  });
  ASSERT_GE(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("O arquivo " + this->Project + " já existe. Deseja substituí-lo?"));
  EXPECT_EQ(this->Prompter.Messages[0].Buttons, QlmButtons::YesNoDefaultNo);
  EXPECT_EQ(this->Prompter.Messages[1].Text, CString("O arquivo " + this->Project + " já existe. Deseja substituí-lo?"));
  EXPECT_TRUE(ImportRun::ProjectVolume(this->Project));
}

// The patient's project that the run command wrote into Quorvantile/ of the
// documents folder (of the jaws' slices only), then the window on the same
// series, each dialog and box
// answered with Enter as a hurried user answers: the save dialog proposes the
// name the run command would give ("(2)" after the name taken) and the
// project goes there; the name taken chosen, the question whose "Sim"
// replaces it takes Enter for "Não". The first project stays as it was.
TEST_F(ImportWindowTest, EnterAtEveryStepNeverReplacesAPatientsProject) {
  const fs::path projects = this->Home.Path() / "Documents" / "Quorvantile";
  fs::create_directories(projects);
  const QlmProgramRun written =
      ImportRun::Import({ImportRun::Series("plain"), "--slices", "5:16", "--into", projects.string()});
  ASSERT_EQ(written.Status, 0) << written.Errors;
  const std::string taken = (projects / "Conceição Maria 2024-03-15.qlm").string();
  const std::string free = (projects / "Conceição Maria 2024-03-15 (2).qlm").string();
  ASSERT_EQ(written.Output, taken + "\n");
  const QlmBytes::Bytes kept = QlmBytes::ReadFile(taken);
  D dialog({ImportRun::Series("plain")}, "", ImportRun::Program());
  BoxShowingPrompter user;
  user.QueueFile(CString(taken));
  QlmOpenDialog::Run(dialog, [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.GetModel().GetSlicePicture().IsEmpty(); }));
    this->Click(dialog, IDOK);
    this->Click(dialog, IDOK);
  });
  EXPECT_EQ(user.Suggested, (std::vector<std::string>{free, free}));
  EXPECT_TRUE(QlmBytes::ReadFile(taken) == kept) << "the first project was replaced";
  EXPECT_TRUE(ImportRun::ProjectVolume(free));
  ASSERT_EQ(user.Messages.size(), 2u);
  EXPECT_EQ(user.Messages[0].Text, CString("O arquivo " + taken + " já existe. Deseja substituí-lo?"));
  EXPECT_EQ(user.Messages[1].Text, CString("Projeto gravado em " + free + "."));
  EXPECT_EQ(std::distance(fs::directory_iterator(projects), fs::directory_iterator()), 2);
}

// The save dialog proposes the folder the run command writes its projects
// in: Quorvantile/ in the documents folder that the user's XDG settings
// name, ~/Documents when they name none or the home folder itself; it is
// made when missing.
TEST_F(ImportWindowTest, TheSaveDialogProposesTheRunCommandsFolder) {
  const fs::path home = this->Home.Path();
  const std::pair<const char*, fs::path> cases[] = {
      {nullptr, home / "Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Meus Documentos\"\n", home / "Meus Documentos"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home / "Documents"},
  };
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    for (const auto& [settings, documents] : cases) {
      for (const fs::path& made : {home / "Documents", home / "Meus Documentos", home / ".config"}) fs::remove_all(made);
      fs::create_directories(home / ".config");
      if (settings) std::ofstream(home / ".config" / "user-dirs.dirs") << settings;
      this->Click(dialog, IDOK);
      EXPECT_TRUE(fs::is_directory(documents / "Quorvantile")) << documents;
    }
  });
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back((c.second / "Quorvantile" / "Conceição Maria 2024-03-15.qlm").string());
  EXPECT_EQ(this->Prompter.Suggested, expected);
}

// A write that fails says why in the window, and loses nothing: the
// project that was there (replaced after "Sim") stays as it was, nothing is
// left beside it, and the window stays usable for the next try. The disks
// as the command's test has them (SmallDisk).
TEST_F(ImportWindowTest, AFailedWriteSaysWhyAndKeepsThePreviousProject) {
  SmallDisk disk(256 << 10);
  if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
  const std::vector<ImportRun::UnwritableFolder> folders = ImportRun::UnwritableFolders(disk);
  ASSERT_EQ(folders.size(), 3u) << disk.Why();
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  for (const ImportRun::UnwritableFolder& folder : folders) {
    this->Prompter.QueueFile(CString(folder.Folder + "/Paciente.qlm"));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueAnswer(QlmAnswer::Ok);
  }
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    for (size_t i = 0; i < folders.size(); ++i) this->Click(dialog, IDOK);
  });
  ASSERT_EQ(this->Prompter.Messages.size(), 2 * folders.size());
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::string project = folders[i].Folder + "/Paciente.qlm";
    const CQlmScriptedPrompter::Shown& said = this->Prompter.Messages[2 * i + 1];
    EXPECT_EQ(said.Text, CString("Não foi possível gravar o projeto " + project + ": " + folders[i].Reason + "."));
    EXPECT_EQ(said.Icon, QlmIcon::Error);
    EXPECT_EQ(QlmBytes::ReadFile(project), ImportRun::PreviousProject);
    EXPECT_EQ(std::distance(fs::directory_iterator(folders[i].Folder), fs::directory_iterator()), 1);
  }
}

// A project named where nothing can be written is refused as the command
// refuses it, before anything is written: in a folder that takes no new
// file (/proc: the system answers ENOENT to root, EACCES to a user), not
// said to be missing; at a path longer than the system takes (5,000
// characters).
TEST_F(ImportWindowTest, AProjectWhereNothingCanBeWrittenIsRefusedWithWhy) {
  QlmTempDir folders;
  const std::string deep = ImportRun::DeepFolder(folders.File("fundo"), 5000);
  ASSERT_GE(deep.size(), 5000u);
  const std::string why = ::geteuid() == 0 ? "o sistema não deixa criar arquivos na pasta /proc"
                                           : "não há permissão para gravar na pasta /proc";
  const std::pair<std::string, std::string> cases[] = {
      {"/proc/Paciente.qlm", "Não foi possível gravar o projeto /proc/Paciente.qlm: " + why + "."},
      {deep + "/Paciente.qlm", "O caminho " + deep + "/Paciente.qlm do projeto é longo demais para o sistema."},
  };
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  for (const auto& c : cases) this->Prompter.QueueFile(CString(c.first));
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    for (size_t i = 0; i < std::size(cases); ++i) this->Click(dialog, IDOK);
  });
  ASSERT_EQ(this->Prompter.Messages.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(this->Prompter.Messages[i].Text, CString(cases[i].second));
    EXPECT_EQ(this->Prompter.Messages[i].Icon, QlmIcon::Error);
  }
}
