// The window "Importar Exame DICOM" driven as a user drives it, with mouse
// clicks and key presses, on the DICOM test series written from the head CT
// by pydicom: the folder chosen, the list, the slices narrowed, the project
// named and written, the warnings before it, "Cancelar" while it is written,
// the question before a file is replaced; the reading process the window
// starts, "Cancelar" stopping it, and the window after it died.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "ImportRun.h"
#include "ProcessTable.h"
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmGuiTestApp.h"
#include "QlmJawRegion.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "QlmTypeKeys.h"
#include "SmallDisk.h"
#include "importer/CDialogImportDicom.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/gui/CQlmQtPrompter.h"
#include "project/CQlmProjectData.h"

namespace fs = std::filesystem;
using D = CDialogImportDicom;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The scripted prompter that also notes, at each message, whether the project exists yet.
class WatchingPrompter : public CQlmScriptedPrompter {
public:
  QlmAnswer Message(const CString& text, const CString& caption, QlmButtons buttons, QlmIcon icon) override {
    this->ProjectExisted.push_back(fs::exists(this->Project));
    return CQlmScriptedPrompter::Message(text, caption, buttons, icon);
  }
  CString ChooseSaveFile(const CString& caption, const CString& suggestedPath, const CString& filter) override {
    this->Suggested.push_back(suggestedPath.Str());
    return CQlmScriptedPrompter::ChooseSaveFile(caption, suggestedPath, filter);
  }
  std::string Project;
  std::vector<bool> ProjectExisted;
  // The path each save dialog proposed.
  std::vector<std::string> Suggested;
};

// An environment variable set for a while, then as it was.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::string& value) : Name(name) {
    if (const char* previous = std::getenv(name)) this->Previous = previous;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (this->Previous) ::setenv(this->Name, this->Previous->c_str(), 1);
    else ::unsetenv(this->Name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* Name;
  std::optional<std::string> Previous;
};

// The scripted prompter whose message boxes are real ones, which take the
// focus from the window as a user's do, and so is its save dialog when no
// file is queued (as the window's program runs it: the window asks before
// a file is replaced). Each is noted and answered with Enter on the widget
// that holds its focus, once it is the active window.
class BoxShowingPrompter : public WatchingPrompter {
public:
  QlmAnswer Message(const CString& text, const CString& caption, QlmButtons buttons, QlmIcon icon) override {
    this->Messages.push_back({text, caption, buttons, icon});
    QlmPressEnterOnTheNextModal();
    return CQlmQtPrompter().Message(text, caption, buttons, icon);
  }
  CString ChooseSaveFile(const CString& caption, const CString& suggestedPath, const CString& filter) override {
    if (this->Scripted > 0) {
      --this->Scripted;
      return WatchingPrompter::ChooseSaveFile(caption, suggestedPath, filter);
    }
    this->Suggested.push_back(suggestedPath.Str());
    QlmPressEnterOnTheNextModal();
    CQlmQtPrompter dialogs;
    dialogs.SetConfirmOverwrite(false);
    return dialogs.ChooseSaveFile(caption, suggestedPath, filter);
  }
  void QueueFile(const CString& path) {
    ++this->Scripted;
    CQlmScriptedPrompter::QueueFile(path);
  }

private:
  int Scripted = 0;
};

class ImportWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    QLM_REQUIRE_JAW_SERIES();
    QlmGuiTestApp::Instance();
    this->Prompter.Project = this->Project;
  }

  QWidget* Control(D& dialog, UINT id) { return dialog.FindControl(id); }
  // Shows the window and makes it the active one: the fields hand their
  // slices over when they lose the focus, as in an active window.
  static bool Activate(D& dialog) {
    QWidget* window = dialog.GetSafeHwnd();
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
  }
  void Click(D& dialog, UINT id) { QTest::mouseClick(this->Control(dialog, id), Qt::LeftButton); }
  // Clicks into the field, types `text` over what it holds, leaves it with Tab.
  void Retype(D& dialog, UINT id, const QString& text) {
    QWidget* field = this->Control(dialog, id);
    QTest::mouseClick(field, Qt::LeftButton);
    QlmRetypeKeys(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // A left-button drag on the side picture from height `from` to `to`, a
  // pixel at a time, across its middle; the field `watched` as it reads
  // just before the button is released.
  QString DragOnSide(D& dialog, int from, int to, UINT watched) {
    QWidget* side = this->Control(dialog, D::SideID);
    const int x = side->width() / 2;
    QTest::mousePress(side, Qt::LeftButton, Qt::NoModifier, QPoint(x, from));
    for (int y = from; y != to;) {
      y += to > y ? 1 : -1;
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), side->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(side, &move);
    }
    const QString shown = this->FieldText(dialog, watched);
    QTest::mouseRelease(side, Qt::LeftButton, Qt::NoModifier, QPoint(x, to));
    return shown;
  }
  QString FieldText(D& dialog, UINT id) { return qobject_cast<QLineEdit*>(this->Control(dialog, id))->text(); }
  QString Status(D& dialog) { return qobject_cast<QLabel*>(this->Control(dialog, D::StatusID))->text(); }
  static bool IsLineColour(const QColor& colour) {
    return colour.red() > 200 && colour.green() > 180 && colour.blue() < 60;
  }
  // The rows of the side picture where the slice lines are drawn.
  std::vector<int> LineRows(D& dialog) {
    const QImage image = this->Control(dialog, D::SideID)->grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
      if (IsLineColour(image.pixelColor(image.width() / 2, y))) rows.push_back(y);
    }
    return rows;
  }
  // The pixels of the lines' colour off the lines' rows, in the side
  // picture's left and right halves: the slice numbers written by the lines.
  std::pair<int, int> NumberPixels(D& dialog) {
    const QImage image = this->Control(dialog, D::SideID)->grab().toImage();
    const std::vector<int> lines = this->LineRows(dialog);
    std::pair<int, int> count;
    for (int y = 0; y < image.height(); ++y) {
      if (std::find(lines.begin(), lines.end(), y) != lines.end()) continue;
      for (int x = 0; x < image.width(); ++x) {
        if (IsLineColour(image.pixelColor(x, y))) ++(x < image.width() / 2 ? count.first : count.second);
      }
    }
    return count;
  }

  QlmTempDir Folder;
  std::string Project = Folder.File("Paciente.qlm");
  WatchingPrompter Prompter;
  // The save dialog proposes a folder of the documents folder, which it
  // makes: a home of the test's own.
  QlmTempDir Home;
  ScopedVariable HomeVariable{"HOME", Home.Path().string()};
  ScopedVariable ConfigVariable{"XDG_CONFIG_HOME", Home.File(".config")};
};

}  // namespace

// The folder's one series is listed as its DICOM attributes say (Patient's
// Name "Conceição^Maria", Study Date 20240315, Series Description "plain", 24 slices of 256 x 256, 0,957
// mm pixels 1,5 mm apart); slices 3 to 20 kept are those of the head CT
// from its third slice on, and the end offers to open the project.
TEST_F(ImportWindowTest, AFolderChosenNarrowedAndNamedBecomesTheProjectOfItsSlices) {
  D dialog({}, "/opt/quorvantile/Quorvantile", ImportRun::Program());
  std::vector<std::pair<std::string, std::string>> opened;
  dialog.SetOpener([&opened](const std::string& program, const std::string& project) {
    opened.emplace_back(program, project);
    return true;
  });
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Folder.File("Paciente")));
  this->Prompter.QueueAnswer(QlmAnswer::Yes);
  std::vector<std::string> rows;
  std::vector<int> wholeLines, narrowLines;
  QlmOpenDialog::Run(dialog, [&] {
    ASSERT_TRUE(Activate(dialog));
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    wholeLines = this->LineRows(dialog);
    this->Retype(dialog, D::FirstID, "3");
    this->Retype(dialog, D::LastID, "20");
    narrowLines = this->LineRows(dialog);

    this->Click(dialog, IDOK);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Conceição Maria|15/03/2024|CT|plain|256 x 256 x 24|0,957 x 0,957 x 1,500 mm|"}));
  EXPECT_FALSE(dialog.GetModel().GetSlicePicture().IsEmpty());
  ASSERT_FALSE(wholeLines.empty());
  ASSERT_FALSE(narrowLines.empty());
  // The lines move inward: the slices kept span less of the side picture.
  EXPECT_LT(narrowLines.back() - narrowLines.front(), wholeLines.back() - wholeLines.front());

  ASSERT_TRUE(fs::exists(this->Project));
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  ASSERT_EQ(volume->GetDimensions()[2], 18);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, 2), 0u);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Projeto gravado em " + this->Project +
                                                     ".\n\nAbrir o projeto no Quorvantile?"));
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"/opt/quorvantile/Quorvantile", this->Project}}));
}

// What the reading did is said before anything is written: the gantry of
// the tilted series leans 15 degrees, and the series was resampled; a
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
      {ImportRun::Series("tilted"), "\n• Inclinação do gantry de 15,0°: a série foi reamostrada em um volume reto."},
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
// its files, the window says that the missing slice is filled before it
// writes, and the project has a slice for each file, the top one too,
// holding the file's pixels.
TEST_F(ImportWindowTest, AGapIsListedAtTheSpacingOfItsFilesAndKeepsEveryFile) {
  QLM_REQUIRE_PYDICOM();
  QlmTempDir written;
  const QlmSteppedSeries stepped{-36.99, 0.625, 2, 0, {9}};
  const std::string series = written.File("gap");
  ASSERT_TRUE(stepped.Write(series));
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(series));
  this->Prompter.QueueFile(CString(this->Project));
  this->Prompter.QueueAnswer(QlmAnswer::Ok);
  std::vector<std::string> rows;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    QTest::keyClick(this->Control(dialog, IDOK), Qt::Key_Return);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Conceição Maria|15/03/2024|CT|plain|256 x 256 x 23|0,957 x 0,957 x 0,625 mm|"}));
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

// The series is read once, for its pictures: the project is written from
// that reading, whole or narrowed, after its files are gone (a CD taken out).
TEST_F(ImportWindowTest, TheProjectIsWrittenFromTheSlicesReadForThePictures) {
  struct Case {
    const char* First;
    const char* Last;
    int Slices;
  };
  for (const Case& c : {Case{"1", "24", 24}, Case{"3", "20", 18}}) {
    SCOPED_TRACE(c.First);
    QlmTempDir exam;
    fs::copy(ImportRun::Series("plain"), exam.Path());
    const std::string project = exam.File("Paciente.qlm");
    D dialog({}, "", ImportRun::Program());
    CQlmScriptedPrompter prompter;
    prompter.QueueFolder(CString(exam.Path().string()));
    prompter.QueueFile(CString(project));
    QlmOpenDialog::Run(dialog, [&] {
      this->Click(dialog, D::FolderID);
      ASSERT_FALSE(dialog.GetModel().GetSlicePicture().IsEmpty());
      for (const fs::directory_entry& file : fs::directory_iterator(exam.Path())) fs::remove(file.path());
      this->Retype(dialog, D::FirstID, c.First);
      this->Retype(dialog, D::LastID, c.Last);
      this->Click(dialog, IDOK);
    });
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Text, CString("Projeto gravado em " + project + "."));
    const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(project);
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->GetDimensions()[2], c.Slices);
    EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, std::stoi(c.First) - 1), 0u);
  }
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
  for (const auto& c : cases) this->Prompter.QueueFolder(CString(c.first.string()));
  std::vector<std::vector<std::string>> rows;
  QlmOpenDialog::Run(dialog, [&] {
    for (size_t i = 0; i < std::size(cases); ++i) {
      this->Click(dialog, D::FolderID);
      rows.push_back(QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID))));
    }
  });
  ASSERT_EQ(this->Prompter.Messages.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    const std::string refusal = this->Prompter.Messages[i].Text.Str();
    EXPECT_NE(refusal.find((cases[i].first / cases[i].second).string()), std::string::npos) << refusal;
    ASSERT_EQ(rows[i].size(), 1u);
    EXPECT_TRUE(rows[i][0].ends_with("|Não pode ser importada. " + refusal)) << rows[i][0];
  }
}

// The slices kept set by dragging the side picture's two lines, numbered at
// their right ends, with the mouse, each from slice to slice with its number in its field as it moves:
// the last slice's line (the top one) dragged down about 6 slices, a press
// away from both lines that moves neither, the first slice's line dragged up
// past the other, which stops it 3 slices short. The project holds the
// slices kept, as the head CT has them.
TEST_F(ImportWindowTest, DraggingTheSidePicturesLinesSetsTheSlicesKept) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  this->Prompter.QueueFile(CString(this->Project));
  int last = 0;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    const std::vector<int> whole = this->LineRows(dialog);
    ASSERT_EQ(whole.size(), 2u);
    const int top = whole.front(), bottom = whole.back();
    const double pitch = (bottom - top) / 23.0;
    const auto [leftNumbers, rightNumbers] = this->NumberPixels(dialog);
    EXPECT_EQ(leftNumbers, 0);
    EXPECT_GT(rightNumbers, 0);
    const int dropped = top + static_cast<int>(std::lround(6 * pitch));

    const QString moving = this->DragOnSide(dialog, top, dropped, D::LastID);
    last = this->FieldText(dialog, D::LastID).toInt();
    EXPECT_EQ(moving.toInt(), last);
    EXPECT_NEAR(last, 18, 1);
    EXPECT_EQ(dialog.GetModel().GetLastSlice(), last);
    EXPECT_EQ(this->LineRows(dialog), (std::vector<int>{top + static_cast<int>(std::lround((24 - last) * pitch)), bottom}));

    this->DragOnSide(dialog, (dropped + bottom) / 2, bottom, D::FirstID);
    EXPECT_EQ(this->FieldText(dialog, D::FirstID), "1");
    EXPECT_EQ(dialog.GetModel().GetFirstSlice(), 1);

    EXPECT_EQ(this->DragOnSide(dialog, bottom, top - 4, D::FirstID).toInt(), last - 2);
    EXPECT_EQ(dialog.GetModel().GetFirstSlice(), last - 2);
    EXPECT_EQ(dialog.GetModel().GetLastSlice(), last);
    this->Click(dialog, IDOK);
  });
  const vtkSmartPointer<vtkImageData> volume = ImportRun::ProjectVolume(this->Project);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->GetDimensions()[2], 3);
  EXPECT_EQ(ImportRun::VoxelsOtherThanTheHeadCT(volume, last - 3), 0u);
}

// A wrong slice number typed and left with Tab: one refusal box, however
// the box takes the focus from the fields, and the slices kept as they were.
TEST_F(ImportWindowTest, AWrongSliceLeftWithTabIsRefusedOnce) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(ImportRun::Series("plain")));
  struct Case {
    UINT Field;
    const char* Typed;
    const char* Refusal;
  };
  const Case cases[] = {
      {D::FirstID, "30", "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {D::LastID, "25", "Os cortes vão de 1 a 24, e o primeiro não passa do último."},
      {D::LastID, "", "Digite um número inteiro."},
  };
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Typed);
      // Back in the window once a box has gone, as a window manager gives it back.
      ASSERT_TRUE(Activate(dialog));
      BoxShowingPrompter boxes;
      this->Retype(dialog, c.Field, c.Typed);
      ASSERT_EQ(boxes.Messages.size(), 1u);
      EXPECT_EQ(boxes.Messages[0].Text, c.Refusal);
      EXPECT_EQ(dialog.GetModel().GetFirstSlice(), 1);
      EXPECT_EQ(dialog.GetModel().GetLastSlice(), 24);
      this->Retype(dialog, c.Field, c.Field == D::FirstID ? "1" : "24");
    }
  });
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
  EXPECT_NE(rows[0].find("|256 x 256 x 23|"), std::string::npos) << rows[0];
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  const std::pair<fs::path, std::string> shown[] = {
      {exam, "A procura das séries avisa:\n"},
      {reports, "Nenhuma série de imagens DICOM foi encontrada nesta pasta.\n"},
  };
  for (size_t i = 0; i < 2; ++i) {
    const auto& [folder, heading] = shown[i];
    std::string said;
    for (const std::string& line : Lines(ImportRun::Import({"--list", folder.string()}).Errors)) {
      if (line.rfind("O arquivo ", 0) == 0) said += "\n• " + line;
    }
    EXPECT_EQ(this->Prompter.Messages[i].Text, CString(heading + said));
  }
  const std::vector<std::string> lines = Lines(this->Prompter.Messages[0].Text.Str());
  const auto starting = [&lines](const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(starting("• O arquivo " + (exam / "slice05.dcm").string() + " está danificado ("), 1);
  EXPECT_EQ(starting("• O arquivo " + (exam / "report.dcm").string() + " não é uma imagem (relatório estruturado) e foi ignorado."), 1);
}

// A folder without DICOM images: the window says so and lists nothing.
TEST_F(ImportWindowTest, AFolderWithoutSeriesIsSaidAndListsNothing) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(this->Folder.Path().string()));
  std::vector<std::string> rows;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    this->Click(dialog, IDOK);
  });
  EXPECT_TRUE(rows.empty());
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, "Nenhuma série de imagens DICOM foi encontrada nesta pasta.");
  EXPECT_EQ(this->Prompter.Messages[1].Text, "Escolha a pasta ou os arquivos do exame e uma série.");
  EXPECT_TRUE(fs::is_empty(this->Folder.Path()));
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
