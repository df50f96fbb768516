// The process the window starts to search and read the series:
// "Cancelar" stopping a search or a reading and every process under it,
// and the window when the process ends without its answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProgressBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ImportRun.h"
#include "ImportWindowTest.h"
#include "ProcessTable.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"

namespace fs = std::filesystem;

// "Cancelar" clicked while a second folder is searched: the first folder's
// series stays listed and chosen, with its pictures, and the window says so.
TEST_F(ImportWindowTest, CancelWhileSearchingKeepsTheSeriesListedBefore) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFolder(CString(ImportRun::Series("tilted")));
  bool clicked = false;
  std::vector<std::string> before, after;
  QString status;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    before = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    auto* bar = qobject_cast<QProgressBar*>(this->Control(dialog, D::ProgressID));
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
      if (!clicked && value > 0 && this->Status(dialog) == "Procurando as séries de imagens...") {
        clicked = true;
        this->Click(dialog, D::StopID);
      }
    });
    this->Click(dialog, D::FolderID);
    after = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    status = this->Status(dialog);
  });
  EXPECT_TRUE(clicked);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(status, "Procura cancelada: a lista ficou como estava.");
  ASSERT_EQ(dialog.GetModel().GetSelected(), 0);
  EXPECT_EQ(dialog.GetModel().GetSelectedSeries()->SeriesDescription, "plain");
  EXPECT_FALSE(dialog.GetModel().GetSlicePicture().IsEmpty());
  EXPECT_TRUE(this->Prompter.Messages.empty());
}

// The window starts QuorvantileImport to search and to read the series, and
// forks no process of its own that could inherit a lock of its threads; its
// "Cancelar" while the series is read stops that process and every child
// it made, and the window says the reading was cancelled.
TEST_F(ImportWindowTest, TheSeriesAreSearchedAndReadByAProcessOfTheirOwnThatCancelarStops) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  const std::string importer = fs::path(ImportRun::Program()).filename().string().substr(0, 15);
  std::set<std::string> childNames;
  std::set<int> readers;
  bool clicked = false;
  QString status;
  QlmOpenDialog::Run(dialog, [&] {
    auto* bar = qobject_cast<QProgressBar*>(this->Control(dialog, D::ProgressID));
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
      for (const ProcessEntry& process : ProcessEntry::All()) {
        if (process.Parent != getpid()) continue;
        childNames.insert(process.Name);
        if (this->Status(dialog) == "Lendo a série...") readers.insert(process.Pid);
      }
      if (!clicked && value > 0 && this->Status(dialog) == "Lendo a série...") {
        clicked = true;
        this->Click(dialog, D::StopID);
      }
    });
    this->Click(dialog, D::FolderID);
    status = this->Status(dialog);
  });
  EXPECT_EQ(childNames, std::set<std::string>{importer});
  EXPECT_TRUE(clicked);
  EXPECT_EQ(status, "Leitura cancelada.");
  EXPECT_TRUE(dialog.GetModel().GetSlicePicture().IsEmpty());
  ASSERT_FALSE(readers.empty());
  const auto running = [&readers] {
    for (const ProcessEntry& process : ProcessEntry::All())
      if (process.State != 'Z' && (readers.count(process.Pid) || readers.count(process.Group))) return true;
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return !running(); }));
  EXPECT_TRUE(this->Prompter.Messages.empty());
}

// The reading process ends without its answer, its output cut short after
// its first progress: the window says so in its words, and reads the
// series again for the project when asked.
TEST_F(ImportWindowTest, AReaderLostMidReadIsSaidAndTheWindowStaysUsable) {
  const std::string cut = this->Folder.File("cut");
  const std::string reader = this->Folder.File("reader.sh");
  std::ofstream(reader) << "#!/bin/sh\n"
                        << "if [ \"$2\" = read ] && [ -e '" << cut << "' ]; then\n"
                        << "  '" << ImportRun::Program() << "' \"$@\" | head -c 40\n"
                        << "  exit 0\n"
                        << "fi\n"
                        << "exec '" << ImportRun::Program() << "' \"$@\"\n";
  fs::permissions(reader, fs::perms::owner_all);
  std::ofstream(cut) << "x";
  D dialog({}, "", reader);
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Project));
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    EXPECT_TRUE(dialog.GetModel().GetSlicePicture().IsEmpty());
    fs::remove(cut);
    this->Click(dialog, IDOK);
  });
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            "A leitura da série parou: o processo que lê os arquivos DICOM terminou sem responder.");
  EXPECT_EQ(this->Prompter.Messages[1].Text, CString("Projeto gravado em " + this->Project + "."));
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, 0), 0u);
}
