// What the window says of the series and folders it is given: the
// conversion's warnings before the project is written, a gap filled, the
// search's skips in the command's words, a folder without series or that
// cannot be read, and a series that cannot be imported: its row, why under
// the list, and "Importar..." disabled saying why.
#include <gtest/gtest.h>

#include <QLabel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ImportRun.h"
#include "ImportWindowTest.h"
#include "QlmCommandOutput.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTestData.h"
#include "QlmTypeKeys.h"
#include "project/CQlmProjectData.h"

namespace fs = std::filesystem;

// What the reading did is said before anything is written: the gantry of
// the tilted series leans -15 degrees, as its tag says, and the series was
// resampled; a
// slice whose own rescale (a slope of 1e6, by dcmodify) put its values
// beyond the project's was left out, named.
TEST_F(ImportWindowTest, TheConversionsWarningsAreShownBeforeTheProjectIsWritten) {
  const std::string stray = this->Folder.File("stray");
  fs::copy(ImportRun::Series("plain"), stray);
  QlmCommandOutput("dcmodify -nb -m '(0028,1053)=1e6' '" + stray + "/slice05.dcm'");
  const struct {
    std::string Series;
    std::string Said;
  } cases[] = {
      {ImportRun::Series("tilted"), "\n• Inclinação do gantry de -15,0°: a série foi reamostrada em um volume reto."},
      {stray, "\n• A imagem " + stray + "/slice05.dcm tem a escala dos valores 1e+06 e o deslocamento 0, onde as outras "
              "imagens da série têm 1 e 0, o que põe 65422 dos seus valores fora do que o projeto guarda; ela ficou fora do "
              "volume."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Series);
    fs::remove(this->Project);
    this->Prompter.Messages.clear();
    this->Prompter.ProjectExisted.clear();
    D dialog({}, "", ImportRun::Program());
    this->Prompter.QueueFolder(CString(c.Series));
    this->Prompter.QueueFile(CString(this->Project));
    this->Prompter.QueueAnswer(QlmAnswer::Ok);
    QlmOpenDialog::Run(dialog, [&] {
      this->Click(dialog, D::FolderID);
      QTest::keyClick(this->Control(dialog, IDOK), Qt::Key_Return);
    });
    ASSERT_GE(this->Prompter.Messages.size(), 1u);
    EXPECT_NE(this->Prompter.Messages[0].Text.Str().find(c.Said), std::string::npos)
        << this->Prompter.Messages[0].Text.Str();
    EXPECT_FALSE(this->Prompter.ProjectExisted[0]);
    EXPECT_TRUE(fs::exists(this->Project));
    EXPECT_TRUE(ImportRun::ProjectVolume(this->Project));
  }
}

// A CT of 0.625 mm slices whose positions are written to 2 decimals, one
// file missing (QlmSteppedSeries, by pydicom): its row gives the spacing of
// its files and the slices of the project, the missing one filled, as the
// window says before it writes; the project has a slice for each file, the
// top one too, holding the file's pixels.
TEST_F(ImportWindowTest, AGapIsListedAtTheSpacingOfItsFilesAndKeepsEveryFile) {
  QLM_REQUIRE_PYDICOM();
  QlmTempDir written;
  const QlmSteppedSeries stepped{-36.99, 0.625, 2, 0, {9}};
  const std::string series = written.File("gap");
  ASSERT_TRUE(stepped.Write(series));
  const std::vector<std::string> rows = this->ImportWithRows(series, Confirm::ReturnKey);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Conceição Maria|15/03/2024|CT|plain|256 x 256 x 24|0,957 x 0,957 x 0,625 mm|"}));
  ASSERT_GE(this->Prompter.Messages.size(), 1u);
  EXPECT_NE(this->Prompter.Messages[0].Text.Str().find(", onde as outras distam 0,625 mm: falta 1 imagem, interpolada "
                                                       "entre as duas."),
            std::string::npos)
      << this->Prompter.Messages[0].Text.Str();
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], QlmTestData::JawSlices);
  EXPECT_EQ(ImportRun::VoxelsOtherThan(volume, stepped), 0u);
}

// A CD (a DICOMDIR, names without extensions) where one file is damaged,
// its Rescale Slope 0 (dcmodify): before anything is written the window
// says that a slice is missing and which file was left out; the project's
// notes say so too.
TEST_F(ImportWindowTest, ACdWithADamagedFileSaysWhichFileTheGapLacks) {
  QlmTempDir copy;
  const fs::path cd = copy.Path() / "CD";
  fs::copy(ImportRun::Series("cd"), cd, fs::copy_options::recursive);
  // Slice 9 of the series, at z = -37 + 9 x 1.5.
  std::string damaged;
  for (const fs::directory_entry& file : fs::directory_iterator(cd / "DICOM"))
    if (ImportRun::DumpedValue(file.path().string(), "0020,0032") == "-122\\-98.5\\-23.5")
      damaged = file.path().string();
  ASSERT_FALSE(damaged.empty());
  QlmCommandOutput("dcmodify -nb -m '(0028,1053)=0' '" + damaged + "'");

  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(cd.string()));
  this->Prompter.QueueFile(CString(this->Project));
  // The search's note of the file left out, then the conversion's warnings.
  this->Prompter.QueueAnswer(QlmAnswer::Ok);
  this->Prompter.QueueAnswer(QlmAnswer::Ok);
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    QTest::keyClick(this->Control(dialog, IDOK), Qt::Key_Return);
  });
  ASSERT_GE(this->Prompter.Messages.size(), 2u);
  EXPECT_NE(this->Prompter.Messages[0].Text.Str().find("\n• O arquivo " + damaged + " está danificado"),
            std::string::npos)
      << this->Prompter.Messages[0].Text.Str();
  EXPECT_NE(this->Prompter.Messages[1].Text.Str().find(": falta 1 imagem (" + damaged +
                                                       " ficou de fora), interpolada entre as duas."),
            std::string::npos)
      << this->Prompter.Messages[1].Text.Str();
  EXPECT_FALSE(this->Prompter.ProjectExisted[1]);
  CQlmProjectData project;
  ASSERT_TRUE(project.Open(this->Project));
  EXPECT_NE(project.Notes.Str().find("\r\nLeitura: O arquivo " + damaged +
                                     " está danificado (a escala dos valores, 0, está fora do que um aparelho grava) e "
                                     "foi ignorado.\r\n"),
            std::string::npos)
      << project.Notes.Str();
}

// Series whose reading is refused, their files changed by the peers: slices
// without their Pixel Spacing (type 1, PS3.3 C.7.6.2; dcmodify), which the
// search already knows form no volume, and three JPEG-LS slices in a row
// whose coded bytes are overwritten in their middle (pydicom), which
// dcmdjpls refuses to decode and only a reading finds: left out, they leave
// a gap wider than the reading fills. Each, chosen, is read and refused with
// a box naming the damaged file, and its row says that it cannot be imported
// and why, in the box's words.
TEST_F(ImportWindowTest, TheRowOfASeriesThatCannotBeImportedSaysWhy) {
  QLM_REQUIRE_PYDICOM();
  const fs::path unspaced = this->Folder.Path() / "unspaced";
  const fs::path overwritten = this->Folder.Path() / "overwritten";
  fs::copy(ImportRun::Series("plain"), unspaced);
  fs::copy(ImportRun::Series("jpegls"), overwritten);
  QlmCommandOutput("dcmodify -nb -e '(0028,0030)' '" + unspaced.string() + "'/*.dcm");
  QlmCommandOutput(R"(/usr/bin/python3 -c '
import sys
from pydicom import dcmread
for name in sys.argv[1:]:
    d = dcmread(name)
    coded = bytearray(d.PixelData)
    coded[len(coded) // 3 : len(coded) // 3 + 200] = b"\xff" * 200
    d.PixelData = bytes(coded)
    d.save_as(name)
' )" + std::string(" '") + (overwritten / "slice04.dcm").string() + "' '" + (overwritten / "slice05.dcm").string() +
                   "' '" + (overwritten / "slice06.dcm").string() + "'");
  const std::pair<fs::path, std::string> cases[] = {
      {unspaced, "slice00.dcm"},
      {overwritten, "slice05.dcm"},
  };
  D dialog({}, "", ImportRun::Program());
  const std::vector<std::vector<std::string>> rows =
      this->ChooseEach(dialog, {cases[0].first.string(), cases[1].first.string()});
  ASSERT_EQ(this->Prompter.Messages.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    const std::string refusal = this->Prompter.Messages[i].Text.Str();
    EXPECT_NE(refusal.find((cases[i].first / cases[i].second).string()), std::string::npos) << refusal;
    ASSERT_EQ(rows[i].size(), 1u);
    EXPECT_TRUE(rows[i][0].ends_with("|Não pode ser importada. " + refusal)) << rows[i][0];
  }
}

// What the folder search skips is said in the window as the command line
// says it, line by line: a slice cut short (its pixel data shorter than its
// rows and columns need: a damaged file) and a structured report (a SOP
// class that is no image), beside the 23 good slices listed; and with the
// refusal when a folder holds nothing else.
TEST_F(ImportWindowTest, TheSearchsSkipsAreSaidAsTheCommandSaysThem) {
  QLM_REQUIRE_PYDICOM();
  const fs::path exam = this->Folder.Path() / "exame";
  const fs::path reports = this->Folder.Path() / "laudos";
  fs::copy(ImportRun::Series("plain"), exam);
  fs::resize_file(exam / "slice05.dcm", 3000);
  fs::create_directory(reports);
  for (const fs::path& folder : {exam, reports}) fs::copy_file(QlmPydicomFiles::Path("test-SR.dcm"), folder / "report.dcm");
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(exam.string()));
  this->Prompter.QueueFolder(CString(reports.string()));
  std::vector<std::string> rows;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    this->Click(dialog, D::FolderID);
  });
  ASSERT_EQ(rows.size(), 1u);
  // The damaged file's slice filled.
  EXPECT_NE(rows[0].find("|256 x 256 x 24|"), std::string::npos) << rows[0];
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  const std::pair<fs::path, std::string> shown[] = {
      {exam, "A procura das séries avisa:\n"},
      {reports, "Nenhuma série de imagens DICOM foi encontrada nesta pasta.\n"},
  };
  for (size_t i = 0; i < 2; ++i) {
    const auto& [folder, heading] = shown[i];
    std::string said;
    for (const std::string& line : ImportRun::Lines(ImportRun::Import({"--list", folder.string()}).Errors)) {
      if (line.rfind("O arquivo ", 0) == 0) said += "\n• " + line;
    }
    EXPECT_EQ(this->Prompter.Messages[i].Text, CString(heading + said));
  }
  const std::vector<std::string> lines = ImportRun::Lines(this->Prompter.Messages[0].Text.Str());
  const auto starting = [&lines](const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(starting("• O arquivo " + (exam / "slice05.dcm").string() + " está danificado ("), 1);
  EXPECT_EQ(starting("• O arquivo " + (exam / "report.dcm").string() + " não é uma imagem (relatório estruturado) e foi ignorado."), 1);
}

// A folder without DICOM images, here without any file: the window says
// so, naming it, and lists nothing; "Importar..." is disabled, as it was
// before a folder was chosen, its tool tip saying what to do: a click or
// Enter asks for nothing.
TEST_F(ImportWindowTest, AFolderWithoutSeriesIsSaidAndListsNothing) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(this->Folder.Path().string()));
  std::vector<std::string> rows;
  std::vector<bool> enabled;
  QString tip;
  QlmOpenDialog::Run(dialog, [&] {
    QWidget* import = this->Control(dialog, IDOK);
    enabled.push_back(import->isEnabled());
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    enabled.push_back(import->isEnabled());
    tip = import->toolTip();
    this->Click(dialog, IDOK);
    QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Return);
  });
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
  EXPECT_EQ(tip.toStdString(), "Escolha a pasta ou os arquivos do exame e uma série.");
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            CString("Nenhuma série de imagens DICOM foi encontrada nesta pasta.\n\n• A pasta " +
                    this->Folder.Path().string() + " não tem nenhum arquivo."));
  EXPECT_TRUE(this->Prompter.Suggested.empty());
  EXPECT_TRUE(fs::is_empty(this->Folder.Path()));
}

// A folder chosen that cannot be read is said as the command says it, with
// why: its path longer than the system takes (5,000 characters), or its
// user may not read it (a copy of the series, mode 000; the reading process
// runs as a user runs it, AsAUser).
TEST_F(ImportWindowTest, AFolderThatCannotBeReadIsSaidWithWhy) {
  QlmTempDir folders;
  const std::string deep = ImportRun::DeepFolder(folders.File("fundo"), 5000);
  ASSERT_GE(deep.size(), 5000u);
  const std::string locked = folders.File("trancada");
  fs::copy(ImportRun::Series("plain"), locked);
  fs::permissions(locked, fs::perms::none);
  const std::string importer = folders.File("importer.sh");
  std::ofstream script(importer);
  script << "#!/bin/sh\nexec";
  for (const std::string& word : ImportRun::AsAUser()) script << " '" << word << "'";
  script << " '" << ImportRun::Program() << "' \"$@\"\n";
  script.close();
  fs::permissions(importer, fs::perms::owner_all);
  const std::pair<std::string, std::string> cases[] = {
      {deep,
       "nesta entrada.\n\n• A entrada " + deep + " não pode ser lida (seu caminho é longo demais para o sistema)."},
      {locked, "nesta pasta.\n\n• A pasta " + locked + " não pode ser lida (não há permissão para lê-la)."},
  };
  D dialog({}, "", importer);
  const std::vector<std::vector<std::string>> rows = this->ChooseEach(dialog, {deep, locked});
  ASSERT_EQ(this->Prompter.Messages.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(this->Prompter.Messages[i].Text,
              CString("Nenhuma série de imagens DICOM foi encontrada " + cases[i].second));
    EXPECT_TRUE(rows[i].empty());
  }
  fs::permissions(locked, fs::perms::owner_all);
}

// A series that cannot be imported (five slices missing in a row, more than
// a reading fills: the search refuses it), chosen at the window's own size:
// why is in view under the list, whole, without a scroll; "Importar..." is
// disabled, a click or Enter asks for no project, and the mouse resting on
// it shows why. The slices of one side of the gap typed, as the refusal
// says, it is enabled before the field is left, and its click writes them.
TEST_F(ImportWindowTest, ASeriesThatCannotBeImportedSaysWhyInViewAndImportarWaitsForAPartOfIt) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::WideGap(this->Folder.File("gap"))));
  QString situation, tip, afterTyping;
  bool fits = false, disabled = false, enabledOnTyping = false;
  size_t askedBefore = 0;
  QlmOpenDialog::Run(dialog, [&] {
    ASSERT_TRUE(Activate(dialog));
    this->Click(dialog, D::FolderID);
    auto* label = qobject_cast<QLabel*>(this->Control(dialog, D::SituationID));
    situation = label->text();
    const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, situation);
    fits =
        label->isVisible() && label->contentsRect().contains(text) &&
        dialog.GetSafeHwnd()->rect().contains(QRect(label->mapTo(dialog.GetSafeHwnd(), text.topLeft()), text.size()));
    QWidget* import = this->Control(dialog, IDOK);
    disabled = !import->isEnabled();
    this->Click(dialog, IDOK);
    QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Return);
    askedBefore = this->Prompter.Suggested.size();
    QTest::mouseMove(import, import->rect().center());
    if (QTest::qWaitFor([] { return QToolTip::isVisible(); })) tip = QToolTip::text();

    QWidget* last = this->Control(dialog, D::LastID);
    QTest::mouseClick(last, Qt::LeftButton);
    QlmRetypeKeys(last, "8");
    enabledOnTyping = import->isEnabled();
    afterTyping = import->toolTip();
    this->Prompter.QueueFile(CString(this->Project));
    this->Click(dialog, IDOK);
  });
  ASSERT_GE(this->Prompter.Messages.size(), 1u);
  const std::string refusal = this->Prompter.Messages[0].Text.Str();
  EXPECT_NE(refusal.find("Importe os cortes de um dos lados do intervalo."), std::string::npos) << refusal;
  EXPECT_EQ(situation.toStdString(), "Não pode ser importada. " + refusal);
  EXPECT_TRUE(fits) << situation.toStdString();
  EXPECT_TRUE(disabled);
  EXPECT_EQ(askedBefore, 0u);
  EXPECT_EQ(tip, situation);
  EXPECT_TRUE(enabledOnTyping);
  EXPECT_EQ(afterTyping, "");
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], 8);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, 0), 0u);
}

// A series whose project's volume is not one slice a file: tilted (the
// upright volume spans the tilted planes at the table's steps) and steps
// that change along the series (the places between the coarser steps'
// files filled; QlmSteppedSeries, by pydicom). Its row gives the size and
// voxel size of the project the window then writes.
TEST_F(ImportWindowTest, TheSeriesRowGivesTheVolumeTheProjectGets) {
  QLM_REQUIRE_PYDICOM();
  const std::string stepped = this->Folder.File("stepped");
  ASSERT_TRUE((QlmSteppedSeries{.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 1.0, .EndSteps = 7}.Write(stepped)));
  for (const std::string& series : {ImportRun::Series("tilted"), stepped}) {
    SCOPED_TRACE(series);
    fs::remove(this->Project);
    const std::vector<std::string> rows = this->ImportWithRows(series, Confirm::Click);
    const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
    ASSERT_TRUE(volume);
    const int* size = volume->GetDimensions();
    const double* spacing = volume->GetSpacing();
    char expected[96];
    std::snprintf(expected, sizeof expected, "|%d x %d x %d|%.3f x %.3f x %.3f mm|", size[0], size[1], size[2],
                  spacing[0], spacing[1], spacing[2]);
    std::string texts = expected;
    std::replace(texts.begin(), texts.end(), '.', ',');
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find(texts), std::string::npos) << rows[0] << " where the project has " << texts;
  }
}

// The "Situação" column lies whole within the list, its heading in full,
// beside the other columns and without a sideways scroll: with one series
// refused (its long refusal in it), and with seven series more, whose rows
// need the vertical scroll bar.
TEST_F(ImportWindowTest, TheSituationColumnLiesWholeWithinTheList) {
  const fs::path several = this->Folder.Path() / "several";
  fs::create_directory(several);
  const std::string gap = ImportRun::WideGap((several / "gap").string());
  for (const char* series : {"prone", "coronal", "tilted", "u12", "padded", "slope", "cd"})
    fs::copy(ImportRun::Series(series), several / series);
  const struct {
    std::string Folder;
    bool Scrolls;
  } cases[] = {{gap, false}, {several.string(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Folder);
    D dialog({}, "", ImportRun::Program());
    this->Prompter.QueueFolder(CString(c.Folder));
    bool whole = false, scrolls = false;
    std::string where;
    QlmOpenDialog::Run(dialog, [&] {
      ASSERT_TRUE(Activate(dialog));
      this->Click(dialog, D::FolderID);
      auto* table = qobject_cast<QTableWidget*>(this->Control(dialog, D::SeriesID));
      const int last = table->columnCount() - 1;
      const int heading = table->horizontalHeader()->fontMetrics().horizontalAdvance("Situação");
      const auto within = [&] {
        const int left = table->columnViewportPosition(last), width = table->columnWidth(last);
        where = std::to_string(left) + " + " + std::to_string(width) + " in " + std::to_string(table->viewport()->width());
        return left >= 0 && left + width <= table->viewport()->width() && width >= heading &&
               table->horizontalScrollBar()->maximum() == 0;
      };
      whole = QTest::qWaitFor(within);
      scrolls = table->verticalScrollBar()->isVisible();
    });
    EXPECT_EQ(scrolls, c.Scrolls);
    EXPECT_TRUE(whole) << where;
  }
}
