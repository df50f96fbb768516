// The libraries in use at start-up and after File/Close, and the choose,
// import and export commands, on library folders written by the library
// files' writer from real meshes and generic implants.
#include <sys/resource.h>

#include <QListWidget>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "LibraryFixtures.h"
#include "QlmComboEntries.h"
#include "QlmDisplay.h"
#include "QlmGraphicsDriver.h"
#include "QlmLibraryFolderFiles.h"
#include "QlmOpenDialog.h"
#include "ShellFixture.h"
#include "app/CQlmLibraryManager.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfigFile.h"
#include "app/QlmLibraryKind.h"
#include "editors/CDialogEndoLib.h"
#include "editors/CDialogImplantOrtoLib.h"
#include "libraries/CDialogSelImpLib.h"
#include "libraries/vtkLibrary.h"
#include "libraries/vtkLibraryItem.h"
#include "objects/CQlmDentes.h"

// Fontconfig keeps its caches for the whole process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

namespace fs = std::filesystem;
using Kind = CQlmQuorvantile::LibraryKind;

// Creates the data folder before each test. The helpers write library files into it, read files
// and settings lines back, and script the chooser dialog.
class LibraryCommandsFixture : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // create_directories does nothing when the folder exists. Library files must be there before
    // StartFrame reads the folder.
    fs::create_directories(this->DataFolder());
  }

  fs::path Library(const std::string& file) const { return this->DataFolder() / file; }

  // The meshes "Porco", "Coelho" and "Aranha" as `title` + `extension`; skips without the test data.
  void WriteMeshLibrary(const std::string& title, const std::string& extension) {
    // A reason beginning "cannot write" fails the test, and any other reason skips it. FAIL and
    // GTEST_SKIP return only from this helper, so callers check HasFatalFailure() or IsSkipped()
    // after it.
    std::string why;
    if (QlmLibraryFolderFiles::WriteMeshLibrary(title, extension, why)) return;
    if (why.find("cannot write") == 0) FAIL() << why;
    GTEST_SKIP() << why;
  }

  void WriteImplantLibrary(const std::string& title, const std::string& extension) {
    std::string why;
    // ASSERT_TRUE in a void helper returns only from the helper; callers test HasFatalFailure()
    // afterwards.
    ASSERT_TRUE(QlmLibraryFolderFiles::WriteImplantLibrary(title, extension, why)) << why;
  }

  static std::string Content(const fs::path& path) {
    // Binary mode keeps the bytes exactly, so whole files compare byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  static std::optional<std::string> Setting(const char* key) { return QlmConfigFile::ReadValue(key); }

  // The chooser answers `name` (OK).
  void ChooseInDialogs(const CString& name) {
    // Records the template ID of every modal dialog. Any dialog other than the library chooser
    // gets Cancel; the chooser gets the name and OK. The name is captured by value because the
    // hook outlives this call.
    CDialog::SetModalHook([this, name](CDialog& dialog) {
      this->ModalDialogs.push_back(dialog.GetTemplateID());
      auto* chooser = dynamic_cast<CDialogSelImpLib*>(&dialog);
      if (!chooser) return INT_PTR(IDCANCEL);
      chooser->ChosenName = name;
      return INT_PTR(IDOK);
    });
  }

  // The chooser of `kind` run as the user runs it: `name` clicked in its
  // list, then Enter. Returned are the names the list offered.
  static std::vector<std::string> ChooseByClicks(CQlmQuorvantile& q, Kind kind, const QString& name) {
    std::vector<std::string> offered;
    // The previous hook is kept and restored after SelectLibrary, so a hook set by the test
    // survives. Every row's text is recorded before the click. When the name is missing, only
    // Enter is sent.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& chooser) {
      chooser.GetSafeHwnd()->show();
      auto* list = qobject_cast<QListWidget*>(chooser.FindControl(CDialogSelImpLib::ListID));
      for (int row = 0; row < list->count(); ++row) offered.push_back(list->item(row)->text().toStdString());
      const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
      if (!found.isEmpty()) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(found.front()).center());
      }
      QTest::keyClick(list, Qt::Key_Return);
      return INT_PTR(QlmOpenDialog::StillOpen);
    });
    CQlmLibraryManager(q).SelectLibrary(kind);
    CDialog::SetModalHook(previous);
    return offered;
  }

  // The texts of all messages the prompter has shown, in the order shown.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : this->Prompter.Messages) texts.push_back(shown.Text.Str());
    return texts;
  }
};

// With no "Lib Used" line, the first name in sorted order ("Bichos" before "Porcos") is used,
// whatever the case of the extension.
TEST_F(LibraryCommandsFixture, WithoutALibUsedLineTheFirstSortedLibraryFillsItsBarAndNothingIsWritten) {
  this->WriteMeshLibrary("Porcos", ".geo");
  this->WriteMeshLibrary("Bichos", ".GEO");
  this->WriteImplantLibrary("Nobel", ".IMP");
  if (HasFatalFailure() || IsSkipped()) return;
  this->WriteSettings({});
  // Snapshot of the settings file, compared at the end to show that start-up wrote nothing.
  const std::string settings = Content(this->DataFolder() / "QlmConfigQVT.sys");

  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  EXPECT_EQ(q.LibraryNames[Kind::Meshes].GetSize(), 2);
  EXPECT_EQ(q.LibraryNames[Kind::Meshes][0], CString("Bichos"));
  EXPECT_EQ(q.LibraryFiles[Kind::Meshes][0], CString("Bichos.GEO"));
  EXPECT_EQ(frame->GeomsToolBar.PlatformBox.GetWindowText(), CString("Bichos"));
  EXPECT_EQ(QlmComboEntries(frame->GeomsToolBar.ItemList), (std::vector<std::string>{"Aranha", "Coelho", "Porco"}));
  // More than 1000 polygons in item 1 shows that a real mesh was read, not just the names.
  EXPECT_GT(frame->GeomsToolBar.ItemList.GetItem(1)->Mesh->GetNumberOfPolys(), 1000);

  // "Nobel.IMP" is read although "Nobel.imp" does not exist.
  EXPECT_EQ(frame->ImplantToolBar.PlatformBox.GetWindowText(), CString("Nobel"));
  EXPECT_EQ(QlmComboEntries(frame->ImplantToolBar.ItemList),
            (std::vector<std::string>{"Cônico  4.00mm x 10.00mm", "Reto  3.75mm x 13.00mm"}));
  EXPECT_EQ(QlmComboEntries(frame->ImplantToolBar.ProsthesisList),
            (std::vector<std::string>{"Standard", "Pilar  4.50mm x 2.00mm"}));
  // The "Standard" entry is listed but holds no library item.
  EXPECT_EQ(frame->ImplantToolBar.ProsthesisList.GetItem(0), nullptr);

  // Only two kinds have library files in this folder, so exactly two flags are expected to be 1.
  const int available[] = {1, 0, 0, 1, 0};
  for (int kind = 0; kind < CQlmQuorvantile::LibraryKinds; ++kind) EXPECT_EQ(q.LibraryAvailable[kind], available[kind]);
  EXPECT_EQ(frame->DentesToolBar.ItemList.GetCount(), 0);
  EXPECT_EQ(Content(this->DataFolder() / "QlmConfigQVT.sys"), settings);
  // Clears the application's main window pointer before the frame is destroyed at the end of the
  // scope.
  App.m_pMainWnd = nullptr;
}

// The "Lib Used" line wins over the sort order: "Porcos" is used although "Bichos" sorts first.
// The broken file still counts among the three names.
TEST_F(LibraryCommandsFixture, TheLibUsedLineNamesTheLibraryAndChoosingAnotherWritesIt) {
  this->WriteMeshLibrary("Porcos", ".dnt");
  this->WriteMeshLibrary("Bichos", ".dnt");
  if (HasFatalFailure() || IsSkipped()) return;
  // The temporary stream is closed at the end of the statement, so the text file is complete
  // before start-up lists it as a third teeth library.
  std::ofstream(this->Library("Quebrada.dnt")) << "não é uma biblioteca";
  this->WriteSettings({"Dentes_ Lib Used: Porcos"});
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("Porcos"));
  EXPECT_EQ(q.LibraryNames[Kind::Teeth].GetSize(), 3);
  vtkLibraryItem* before = frame->DentesToolBar.ItemList.GetItem(0);

  this->ChooseInDialogs("Quebrada");
  q.SelectDentesLibrary();
  // Choosing the broken file shows only the reader's error. The bar text, the bar's first item
  // pointer and the settings line all keep the old library.
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Erro lendo biblioteca Quebrada: fim inesperado do arquivo no cabeçalho"});
  EXPECT_EQ(Prompter.Messages[0].Caption, CString("Seleciona Biblioteca"));
  EXPECT_EQ(Prompter.Messages[0].Icon, QlmIcon::Error);
  EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("Porcos"));
  EXPECT_EQ(frame->DentesToolBar.ItemList.GetItem(0), before);
  EXPECT_EQ(Setting("Dentes_ Lib Used: "), "Porcos");

  this->ChooseInDialogs("Bichos");
  // The line still reads "Porcos" after this command, so only SelectDentesLibrary writes it here.
  frame->RunCommand(33216);  // disabled without a project
  EXPECT_EQ(Setting("Dentes_ Lib Used: "), "Porcos");
  q.SelectDentesLibrary();
  EXPECT_EQ(Setting("Dentes_ Lib Used: "), "Bichos");
  EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("Bichos"));
  EXPECT_EQ(QlmComboEntries(frame->DentesToolBar.ItemList), (std::vector<std::string>{"Aranha", "Coelho", "Porco"}));
  EXPECT_EQ(q.Libraries[Kind::Teeth]->GetCollection(0)->GetNumberOfItems(), 3);

  // Cancel changes nothing.
  CDialog::SetModalHook([](CDialog&) { return INT_PTR(IDCANCEL); });
  q.SelectDentesLibrary();
  EXPECT_EQ(Setting("Dentes_ Lib Used: "), "Bichos");
  // The error from the broken library is still the only message; Cancel adds none.
  EXPECT_EQ(Prompter.Messages.size(), 1u);
  App.m_pMainWnd = nullptr;
}

// No library of any kind: the libraries in use are empty, the bars hold nothing, an export counts 0.
TEST_F(LibraryCommandsFixture, AnEmptyLibraryFolderLeavesEveryKindEmpty) {
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  for (int kind = 0; kind < CQlmQuorvantile::LibraryKinds; ++kind) {
    EXPECT_EQ(q.LibraryAvailable[kind], 0);
    // A library object exists for each kind even with no files. The ASSERT guards the dereferences
    // that follow.
    ASSERT_NE(q.Libraries[kind], nullptr);
    EXPECT_EQ(q.Libraries[kind]->GetCollection(0)->GetNumberOfItems(), 0);
    EXPECT_TRUE(q.Libraries[kind]->Name.IsEmpty());
  }
  EXPECT_EQ(frame->ImplantToolBar.ItemList.GetCount(), 0);
  EXPECT_EQ(frame->ImplantToolBar.ProsthesisList.GetCount(), 0);
  EXPECT_TRUE(frame->ImplantToolBar.PlatformBox.GetWindowText().IsEmpty());

  // The export asks for a folder with this caption and counts 0 copies, as no library exists.
  QlmTempDir target;
  Prompter.QueueFolder(CString(target.Path().string()));
  frame->RunCommand(33219);
  ASSERT_EQ(Prompter.Messages.size(), 1u);
  EXPECT_EQ(Prompter.Messages[0].Text, CString("0 Bibliotecas Exportadas com sucesso"));
  EXPECT_EQ(Prompter.Messages[0].Caption, CString("Exportação de Bibliotecas"));
  EXPECT_EQ(Prompter.FolderChoices.at(0).first, CString("Exportar Bibliotecas para:"));
  App.m_pMainWnd = nullptr;
}

// Closing the project replaces the controller; a library that no longer loads leaves its bar empty.
TEST_F(LibraryCommandsFixture, AfterFileCloseNoBarOffersItemsOfTheOldLibraries) {
  // Files are changed after start-up, so only File/Close can see that Dentes.dnt is gone and
  // Nobel.imp is one byte long.
  this->WriteMeshLibrary("Dentes", ".dnt");
  this->WriteImplantLibrary("Nobel", ".imp");
  if (HasFatalFailure() || IsSkipped()) return;
  auto frame = StartFrame();
  ASSERT_EQ(frame->DentesToolBar.ItemList.GetCount(), 3);
  ASSERT_EQ(frame->ImplantToolBar.ProsthesisList.GetCount(), 2);
  fs::remove(this->Library("Dentes.dnt"));
  std::ofstream(this->Library("Nobel.imp"), std::ios::trunc) << "x";
  frame->OnFileClose();
  // Both bars are cast to their common base, so one loop checks both.
  for (CLibraryToolBar* bar : {static_cast<CLibraryToolBar*>(&frame->DentesToolBar),
                               static_cast<CLibraryToolBar*>(&frame->ImplantToolBar)}) {
    EXPECT_EQ(bar->ItemList.GetCount(), 0);
    EXPECT_TRUE(bar->PlatformBox.GetWindowText().IsEmpty());
  }
  EXPECT_EQ(frame->ImplantToolBar.ProsthesisList.GetCount(), 0);
  EXPECT_EQ(frame->GetController()->LibraryAvailable[Kind::Teeth], 0);
  // The truncated implant file still exists, so its kind stays available though nothing loads; the
  // removed teeth file leaves its kind unavailable.
  EXPECT_EQ(frame->GetController()->LibraryAvailable[Kind::Implants], 1);
  frame->DestroyWindow();
  App.m_pMainWnd = nullptr;
}

// Adds three importable teeth files in a temporary source folder. A "B.dnt" is also placed in the
// library folder, with another header field (" 0815" against " 4711"), so a byte comparison tells
// whether B was replaced.
class ImportFixture : public LibraryCommandsFixture {
protected:
  // "A", "B" and "C" as teeth files to import; "B" also in the library folder,
  // a sound library of other content (a damaged one would be said at the start).
  void SetUp() override {
    LibraryCommandsFixture::SetUp();
    for (const char* name : {"A", "B", "C"}) {
      QlmBytes::WriteFile(this->Source(name).string(), TeethFile(name));
      this->Paths.emplace_back(this->Source(name).string());
    }
    QlmBytes::WriteFile(this->Library("B.dnt").string(), OldB());
  }

  // A whole teeth library file of that name.
  static QlmBytes::Bytes TeethFile(const std::string& name) {
    return LibraryFixtures::ItemFile({name, "", " 4711"}, LibraryFixtures::TeethItems());
  }
  // The library "B" as it was in the folder before an import.
  static QlmBytes::Bytes OldB() { return LibraryFixtures::ItemFile({"B", "", " 0815"}, LibraryFixtures::TeethItems()); }
  static std::string ContentOf(const QlmBytes::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
  static std::string TeethContent(const std::string& name) { return ContentOf(TeethFile(name)); }

  fs::path Source(const std::string& name) const { return this->Sources.Path() / (name + ".dnt"); }

  // Lists the ".tmp" files left in the data folder; the tests expect none after an import, whether
  // it worked or failed.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(this->DataFolder())) {
      if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename().string());
    }
    return found;
  }

  QlmTempDir Sources;
  std::vector<CString> Paths;
};

// Answering No for B skips it without an error message; A and C are counted, and the teeth names
// become A, B and C.
TEST_F(ImportFixture, NoKeepsTheExistingLibraryWithoutAnErrorAndYesReplacesIt) {
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  Prompter.QueueFiles(this->Paths);
  Prompter.QueueAnswer(QlmAnswer::No);
  frame->RunCommand(33218);
  EXPECT_EQ(Prompter.FileCaptions.at(0), CString("Importar Bibliotecas de Dentes"));
  EXPECT_EQ(Prompter.FileFilters.at(0), CString("Tooth Lib files|*.dnt||"));
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"A biblioteca B já existe, deseja continuar?", "2 Bibliotecas importadas"}));
  EXPECT_EQ(Prompter.Messages[0].Buttons, QlmButtons::YesNo);
  EXPECT_EQ(Prompter.Messages[0].Caption, CString("Importação de Bibliotecas"));
  EXPECT_EQ(Prompter.Messages[1].Icon, QlmIcon::Information);
  EXPECT_EQ(Content(this->Library("B.dnt")), ContentOf(OldB()));
  EXPECT_EQ(Content(this->Library("A.dnt")), TeethContent("A"));
  EXPECT_EQ(q.LibraryNames[Kind::Teeth].GetSize(), 3);

  // Yes replaces B with the source bytes, and the count covers only this one file.
  Prompter.Messages.clear();
  Prompter.QueueFiles({this->Paths[1]});
  Prompter.QueueAnswer(QlmAnswer::Yes);
  q.ImportDentesLibraries();
  EXPECT_EQ(MessageTexts().back(), "1 Bibliotecas importadas");
  EXPECT_EQ(Content(this->Library("B.dnt")), TeethContent("B"));
  EXPECT_TRUE(Temporaries().empty());

  // Cancelled: nothing at all.
  Prompter.Messages.clear();
  q.ImportDentesLibraries();
  EXPECT_TRUE(Prompter.Messages.empty());
  App.m_pMainWnd = nullptr;
}

// The file size limit stops the copy after its first bytes were written.
TEST_F(ImportFixture, ACopyThatFailsHalfWayLeavesTheOldLibraryAndNoTemporaryFile) {
  auto frame = StartFrame();
  Prompter.QueueFiles({this->Paths[1]});
  Prompter.QueueAnswer(QlmAnswer::Yes);
  // The file size limit is cut to 100 bytes, so a write past it fails. Exceeding the limit raises
  // SIGXFSZ, which would end the process by default, so the signal is ignored for the import.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  frame->GetController()->ImportDentesLibraries();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the old signal disposition are restored right after the import, before any check
  // reads or writes files.
  std::signal(SIGXFSZ, previous);
  // Expected order: the question, the copy error with an error icon, then a count of 0; the old B
  // must be intact and no temporary file left.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"A biblioteca B já existe, deseja continuar?",
                                                      "Erro importando a B biblioteca", "0 Bibliotecas importadas"}));
  EXPECT_EQ(Prompter.Messages[1].Icon, QlmIcon::Error);
  EXPECT_EQ(Content(this->Library("B.dnt")), ContentOf(OldB()));
  EXPECT_TRUE(Temporaries().empty());
  App.m_pMainWnd = nullptr;
}

// A file that the teeth reader refuses is named with the reason and not
// copied, and the count leaves it out: the library in use, whose name sorts
// after theirs, still fills its bar at the next start.
TEST_F(ImportFixture, AFileTheReaderRefusesIsNotCopiedAndTheNextStartKeepsTheLibraryInUse) {
  // Only "Padrão" stays in the library folder. The refused names sort before it, so had they been
  // copied the restart could show another library.
  fs::remove(this->Library("B.dnt"));
  this->WriteMeshLibrary("Padrão", ".dnt");
  if (IsSkipped() || HasFatalFailure()) return;
  const QlmBytes::Bytes whole = TeethFile("Antigo");
  struct Case {
    const char* Name;
    QlmBytes::Bytes Content;
    const char* Reason;
  };
  // Half a file, an empty file and eight 0xFF bytes. Reasons are compared as prefixes, so the
  // reader may add detail after them.
  const Case cases[] = {
      {"Antigo", QlmBytes::Bytes(whole.begin(), whole.begin() + whole.size() / 2),
       "número de pontos (4) maior do que o arquivo comporta"},
      {"Anterior", {}, "fim inesperado do arquivo"},
      {"Acrílico", QlmBytes::Bytes(8, 0xFF), "fim inesperado do arquivo"},
  };
  std::vector<CString> paths;
  for (const Case& test : cases) {
    QlmBytes::WriteFile(this->Source(test.Name).string(), test.Content);
    paths.emplace_back(this->Source(test.Name).string());
  }
  // The only whole file, and the only one the count may include.
  QlmBytes::WriteFile(this->Source("Z").string(), TeethFile("Z"));
  paths.emplace_back(this->Source("Z").string());
  {
    auto frame = StartFrame();
    EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("Padrão"));
    Prompter.QueueFiles(paths);
    frame->RunCommand(33218);
    const std::vector<std::string> texts = MessageTexts();
    ASSERT_EQ(texts.size(), std::size(cases) + 1);
    for (size_t k = 0; k < std::size(cases); ++k) {
      const std::string expected = std::string("Erro lendo biblioteca ") + cases[k].Name + ": " + cases[k].Reason;
      EXPECT_EQ(texts[k].substr(0, expected.size()), expected);
      EXPECT_EQ(Prompter.Messages[k].Icon, QlmIcon::Error);
      EXPECT_FALSE(fs::exists(this->Library(std::string(cases[k].Name) + ".dnt"))) << cases[k].Name;
    }
    EXPECT_EQ(texts.back(), "1 Bibliotecas importadas");
    EXPECT_EQ(Content(this->Library("Z.dnt")), TeethContent("Z"));
    frame->DestroyWindow();
    App.m_pMainWnd = nullptr;
  }
  auto restarted = StartFrame();
  EXPECT_EQ(restarted->DentesToolBar.PlatformBox.GetWindowText(), CString("Padrão"));
  EXPECT_EQ(restarted->DentesToolBar.ItemList.GetCount(), 3);
  App.m_pMainWnd = nullptr;
}

// A file whose title the folder scan would not list (a device name, a
// character Windows refuses, letters outside Windows-1252) is refused with the
// reason before anything is copied; the count leaves it out.
TEST_F(ImportFixture, AFileWhoseTitleNoLibraryMayHaveIsRefusedWithTheReason) {
  // A device name, a forbidden character and letters outside Windows-1252. Each source holds a
  // sound library, so only the title causes the refusal.
  const struct {
    const char* Title;
    const char* Reason;
  } cases[] = {
      {"con", "o nome é reservado pelo Windows (CON, PRN, AUX, NUL, COM1 a COM9, LPT1 a LPT9)"},
      {"a?b", "o nome tem um dos caracteres / \\ < > : \" | ? *"},
      {"Зуб", "nome com caracteres que o arquivo não pode guardar (З у б)"},
  };
  std::vector<CString> paths;
  std::vector<std::string> expected;
  for (const auto& test : cases) {
    QlmBytes::WriteFile(this->Source(test.Title).string(), TeethFile("Dentes"));
    paths.emplace_back(this->Source(test.Title).string());
    expected.push_back(std::string("Erro importando a ") + test.Title + " biblioteca: " + test.Reason);
  }
  // A sound file is added last; it must be counted, and A and B must be the only teeth names
  // afterwards.
  paths.push_back(this->Paths[0]);
  expected.push_back("1 Bibliotecas importadas");
  auto frame = StartFrame();
  Prompter.QueueFiles(paths);
  frame->RunCommand(33218);
  EXPECT_EQ(MessageTexts(), expected);
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(Prompter.Messages[k].Icon, QlmIcon::Error);
    EXPECT_FALSE(fs::exists(this->Library(std::string(cases[k].Title) + ".dnt"))) << cases[k].Title;
  }
  EXPECT_EQ(Content(this->Library("A.dnt")), TeethContent("A"));
  EXPECT_EQ(frame->GetController()->LibraryNames[Kind::Teeth].GetSize(), 2) << "A and B";
  App.m_pMainWnd = nullptr;
}

// A library is one name whatever form its accents take in a file name: an
// import under the other form asks before it replaces the listed file, and
// writes no second file that would be listed under the same name; a new
// library named with its accents apart is written composed, as the list names it.
TEST_F(ImportFixture, AnImportNamedWithItsAccentsInTheOtherFormReplacesTheListedLibrary) {
  // The same name in two byte forms. The file imported always holds the composed name in its
  // header.
  const std::string composed = "Jos\xC3\xA9", decomposed = "Jose\xCC\x81";
  const std::string asked = "A biblioteca " + composed + " já existe, deseja continuar?";
  const struct {
    const char* Case;
    std::string InFolder, Imported, Written;
    std::vector<std::string> Messages;
  } cases[] = {
      {"accents apart on disk", decomposed, composed, decomposed, {asked, "1 Bibliotecas importadas"}},
      {"accents apart imported", composed, decomposed, composed, {asked, "1 Bibliotecas importadas"}},
      {"a new library, accents apart", "", decomposed, composed, {"1 Bibliotecas importadas"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Case);
    // Placeholder bytes; the Yes answer is queued only in this case, because only an existing
    // library raises the question.
    if (!test.InFolder.empty()) std::ofstream(this->Library(test.InFolder + ".dnt"), std::ios::binary) << "old";
    QlmBytes::WriteFile(this->Source(test.Imported).string(), TeethFile(composed));
    auto frame = StartFrame();
    // Cleared after start-up, so only the import's messages are compared.
    Prompter.Messages.clear();
    Prompter.QueueFiles({CString(this->Source(test.Imported).string())});
    if (!test.InFolder.empty()) Prompter.QueueAnswer(QlmAnswer::Yes);
    frame->RunCommand(33218);
    EXPECT_EQ(MessageTexts(), test.Messages);
    EXPECT_EQ(Content(this->Library(test.Written + ".dnt")), TeethContent(composed));
    for (const std::string& form : {composed, decomposed}) {
      if (form != test.Written) EXPECT_FALSE(fs::exists(this->Library(form + ".dnt"))) << "a second file";
    }
    // The library and the fixture's B, never two entries for the one name.
    EXPECT_EQ(frame->GetController()->LibraryNames[Kind::Teeth].GetSize(), 2) << composed << " and B";
    frame->DestroyWindow();
    App.m_pMainWnd = nullptr;
    // Removes the written file so the next case starts with only B in the folder.
    fs::remove(this->Library(test.Written + ".dnt"));
  }
}

// The placed teeth look their items up in the libraries imported after start-up too.
TEST_F(LibraryCommandsFixture, TheTeethSearchALibraryImportedAfterStartUp) {
  // The frame starts before the library exists in the folder; the file is then moved to a source
  // folder, so it reaches the teeth only through the import.
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  this->WriteMeshLibrary("Importados", ".dnt");
  if (IsSkipped() || HasFatalFailure()) return;
  QlmTempDir sources;
  const fs::path source = sources.Path() / "Importados.dnt";
  fs::copy_file(this->Library("Importados.dnt"), source);
  fs::remove(this->Library("Importados.dnt"));
  ASSERT_EQ(q.DentesContainer->FindItem("Importados", "Porco", " 4711"), nullptr);

  Prompter.QueueFiles({CString(source.string())});
  frame->RunCommand(33218);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"1 Bibliotecas importadas"});
  EXPECT_NE(q.DentesContainer->FindItem("Importados", "Porco", " 4711"), nullptr);
  App.m_pMainWnd = nullptr;
}

// Each editor is run by a command. The hook stands in for the editor: it records its template and
// writes a "Limas" library file, then cancels. The name list must hold that file once the command
// returns.
TEST_F(LibraryCommandsFixture, ALibrarySavedInTheEndodonticOrOrthodonticEditorIsListedOnceItCloses) {
  // The editors' previews are render windows.
  QLM_REQUIRE_DISPLAY();
  QlmGraphicsDriver::KeepLoaded();
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  struct Case {
    UINT Command;
    Kind Library;
    UINT Editor;
    const char* Extension;
  };
  for (const Case& c : {Case{33293, Kind::Endodontic, CDialogEndoLib::TemplateID, ".end"},
                        Case{33174, Kind::Orthodontic, CDialogImplantOrtoLib::TemplateID, ".omp"}}) {
    // Checked empty first, so the one name afterwards comes from the file the hook wrote.
    ASSERT_EQ(q.LibraryNames[c.Library].GetSize(), 0);
    std::vector<UINT> shown;
    CDialog::SetModalHook([&](CDialog& editor) {
      shown.push_back(editor.GetTemplateID());
      QlmBytes::WriteFile(this->Library(std::string("Limas") + c.Extension).string(),
                          LibraryFixtures::MultiPartFile({"Limas", "", "  815"}, LibraryFixtures::EndoItems()));
      return INT_PTR(IDCANCEL);
    });
    frame->RunCommand(c.Command);
    EXPECT_EQ(shown, std::vector<UINT>{c.Editor});
    ASSERT_EQ(q.LibraryNames[c.Library].GetSize(), 1);
    EXPECT_EQ(q.LibraryNames[c.Library][0], CString("Limas"));
  }
  App.m_pMainWnd = nullptr;
}

// Nobel keeps its upper-case extension in the copy. A folder named "Terceira.imp" in the target
// makes that copy fail, while the old "Outra.imp" is overwritten, so two copies are counted.
TEST_F(LibraryCommandsFixture, ExportCopiesEveryLibraryUnderItsFileNameAndCountsTheCopies) {
  this->WriteImplantLibrary("Nobel", ".IMP");
  this->WriteImplantLibrary("Outra", ".imp");
  this->WriteImplantLibrary("Terceira", ".imp");
  if (HasFatalFailure()) return;
  auto frame = StartFrame();
  QlmTempDir target;
  fs::create_directory(target.Path() / "Terceira.imp");  // cannot be replaced by a file
  std::ofstream(target.Path() / "Outra.imp") << "velha";
  Prompter.QueueFolder(CString(target.Path().string()));
  frame->RunCommand(33170);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Erro Exportando a Terceira biblioteca",
                                                      "2 Bibliotecas Exportadas com sucesso"}));
  EXPECT_EQ(Content(target.Path() / "Nobel.IMP"), Content(this->Library("Nobel.IMP")));
  EXPECT_EQ(Content(target.Path() / "Outra.imp"), Content(this->Library("Outra.imp")));

  // Cancelled: nothing.
  Prompter.Messages.clear();
  // No folder is queued this time, and the test expects no message.
  frame->RunCommand(33170);
  EXPECT_TRUE(Prompter.Messages.empty());
  App.m_pMainWnd = nullptr;
}

// Some systems write a file name's accents apart from their letters: a
// library whose file is named so is listed with its letters composed, read
// when the user chooses it, and read again at the next start.
TEST_F(LibraryCommandsFixture, ALibraryFileNamedWithItsAccentsApartIsListedComposedAndRead) {
  // The file title carries the decomposed form while its header holds "José"; no "Lib Used" line
  // is written.
  const std::string decomposed = "Jose\xCC\x81";
  const LibraryFixtures::HeaderSpec header = {"José", "", " 4711"};
  QlmBytes::WriteFile(this->Library(decomposed + ".dnt").string(),
                      LibraryFixtures::ItemFile(header, LibraryFixtures::TeethItems()));
  QlmBytes::WriteFile(this->Library("Bichos.dnt").string(),
                      LibraryFixtures::ItemFile({"Bichos", "", " 4712"}, LibraryFixtures::TeethItems()));
  this->WriteSettings({});
  {
    auto frame = StartFrame();
    // The list is expected to offer "José" in the composed form, in sorted order with "Bichos",
    // and clicking that form must load the decomposed file.
    EXPECT_EQ(ChooseByClicks(*frame->GetController(), Kind::Teeth, "José"),
              (std::vector<std::string>{"Bichos", "José"}));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("José"));
    EXPECT_EQ(frame->DentesToolBar.ItemList.GetCount(), 2);
    EXPECT_EQ(Setting("Dentes_ Lib Used: "), "José");
    // The window is destroyed before the restart, so the second start reads the "Lib Used" line
    // that was written.
    frame->DestroyWindow();
    App.m_pMainWnd = nullptr;
  }
  auto restarted = StartFrame();
  EXPECT_EQ(restarted->DentesToolBar.PlatformBox.GetWindowText(), CString("José"));
  EXPECT_EQ(restarted->DentesToolBar.ItemList.GetCount(), 2);
  App.m_pMainWnd = nullptr;
}

// Two files that differ only in the form of the name's accents (one a copy
// from another system) are one library: listed once, read from the file with
// the accents composed, whatever the case of its extension, and the user is
// told once a session which file is read and which is left aside.
TEST_F(LibraryCommandsFixture, FilesNamedWithAccentsComposedAndApartAreOneLibraryReadFromTheComposedFile) {
  using namespace LibraryFixtures;
  // The composed file holds the whole library, while the decomposed file and "Bichos" hold a
  // one-item copy, so the bar's item count shows which file was read. The implant case uses an
  // upper-case extension on the composed file.
  const std::string composed = "Jos\xC3\xA9", apart = "Jose\xCC\x81";
  const struct {
    Kind Library;
    std::string ComposedFile, ApartFile;
    QlmBytes::Bytes Read, Aside;
  } cases[] = {
      {Kind::Teeth, composed + ".dnt", apart + ".dnt", ItemFile({"José", "", " 4711"}, TeethItems()),
       ItemFile({"José", "", " 4711"}, {TeethItems()[0]})},
      {Kind::Implants, composed + ".IMP", apart + ".imp", ImplantFile(ImplantHeader(), Implants(), Components()),
       ImplantFile(ImplantHeader(), {Implants()[0]}, Components())},
  };
  // Both kinds start on "Bichos", so the notice about the two José files comes from the folder
  // scan and not from a choice.
  this->WriteSettings({"Dentes_ Lib Used: Bichos", "Implant Lib Used: Bichos"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ComposedFile);
    const std::string extension = QlmLibraryKind::Of(c.Library).Extension;
    QlmBytes::WriteFile(this->Library("Bichos" + extension).string(), c.Aside);
    QlmBytes::WriteFile(this->Library(c.ComposedFile).string(), c.Read);
    QlmBytes::WriteFile(this->Library(c.ApartFile).string(), c.Aside);
    // Cleared before each start; exactly one notice is expected at start-up, and File/Close in the
    // same session must not repeat it.
    Prompter.Messages.clear();
    auto frame = StartFrame();
    CQlmQuorvantile& q = *frame->GetController();
    const std::string told = "A pasta de bibliotecas tem 2 arquivos da biblioteca José: é lido " + c.ComposedFile +
                             "; fica de lado " + c.ApartFile + " (acentos separados das letras).";
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{told});
    EXPECT_EQ(Prompter.Messages[0].Caption, CString("Bibliotecas"));
    EXPECT_EQ(ChooseByClicks(q, c.Library, "José"), (std::vector<std::string>{"Bichos", "José"}));
    CLibraryToolBar& bar = QlmLibraryKind::Of(c.Library).Bar(*frame);
    EXPECT_EQ(bar.PlatformBox.GetWindowText(), CString("José"));
    EXPECT_EQ(bar.ItemList.GetCount(), 2) << "the file with the accents apart was read";
    frame->OnFileClose();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{told}) << "told twice";
    frame->DestroyWindow();
    App.m_pMainWnd = nullptr;
  }
}

// A damaged library is named by its file, as the chooser lists it, not by
// the library name stored inside (a renamed copy), for every kind; its
// warning comes once a session: not again when it is chosen again, nor when
// File/Close reads the libraries in use anew.
TEST_F(LibraryCommandsFixture, ADamagedLibraryIsNamedAsListedAndWarnedOnceASession) {
  using namespace LibraryFixtures;
  // One field per kind becomes NaN: a teeth item colour, an endodontic part colour and an implant
  // washer value. The same bytes serve teeth and meshes, and endodontic and orthodontic.
  constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
  std::vector<ItemSpec> teeth = TeethItems();
  teeth[1].Rgb[2] = NotANumber;
  std::vector<MainItemSpec> endo = EndoItems();
  endo[0].Positions[0][1].Rgb[0] = NotANumber;
  std::vector<ImplantSpec> implants = Implants();
  implants[0].Washer[0] = NotANumber;
  const struct {
    Kind Library;
    const char* Extension;
    QlmBytes::Bytes Sound, Damaged;
    const char* Holder;
  } cases[] = {
      {Kind::Teeth, ".dnt", ItemFile(TeethHeader(), TeethItems()), ItemFile(TeethHeader(), teeth), "o item Canino"},
      {Kind::Meshes, ".geo", ItemFile(TeethHeader(), TeethItems()), ItemFile(TeethHeader(), teeth), "o item Canino"},
      {Kind::Endodontic, ".end", MultiPartFile(EndoHeader(), EndoItems()), MultiPartFile(EndoHeader(), endo),
       "o item Lima K"},
      {Kind::Orthodontic, ".omp", MultiPartFile(EndoHeader(), EndoItems()), MultiPartFile(EndoHeader(), endo),
       "o item Lima K"},
      {Kind::Implants, ".imp", ImplantFile(ImplantHeader(), Implants(), Components()),
       ImplantFile(ImplantHeader(), implants, Components()), "o implante CM 3.5x10"},
  };
  // Each kind gets a sound "Boa" library and a damaged "Meus NaN" library.
  for (const auto& c : cases) {
    QlmBytes::WriteFile(this->Library(std::string("Boa") + c.Extension).string(), c.Sound);
    QlmBytes::WriteFile(this->Library(std::string("Meus NaN") + c.Extension).string(), c.Damaged);
  }
  this->WriteSettings({});
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  std::vector<std::string> warned;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Extension);
    EXPECT_EQ(ChooseByClicks(q, c.Library, "Meus NaN"), (std::vector<std::string>{"Boa", "Meus NaN"}));
    // The warning names the file with its extension, and the list accumulates, so each first
    // choice adds exactly one message.
    warned.push_back(std::string("A biblioteca Meus NaN") + c.Extension + " está danificada: " + c.Holder +
                     " tem um valor que não é um número.\nA biblioteca será carregada sem esse item.");
    EXPECT_EQ(MessageTexts(), warned);
  }
  // A second choice of the damaged implant library and a File/Close reload must both stay silent
  // while the bar keeps that library.
  ChooseByClicks(q, Kind::Implants, "Meus NaN");
  frame->OnFileClose();
  EXPECT_EQ(frame->ImplantToolBar.PlatformBox.GetWindowText(), CString("Meus NaN"));
  EXPECT_EQ(MessageTexts(), warned);
  App.m_pMainWnd = nullptr;
}

// An item of a size that no view draws (an implant's guide ring 1e30 mm
// across, a mesh point 1e30 mm away) is left out of its library with one
// warning naming it (and the ring's field and value): the implant library in use at start-up, the others
// when chosen by clicks; their bars offer the other items.
TEST_F(LibraryCommandsFixture, AnItemOfASizeNoViewDrawsIsLeftOutOfItsLibraryWithAWarning) {
  using namespace LibraryFixtures;
  // A washer value of 1e30 and mesh coordinates of ±1e30 make one item too large in each library.
  std::vector<ImplantSpec> implants = Implants();
  implants[0].Washer[2] = 1e30f;
  std::vector<ItemSpec> teeth = TeethItems();
  teeth[0].Mesh.Points[7] = 1e30;
  std::vector<MainItemSpec> endo = EndoItems();
  endo[0].Positions[0][2].Mesh.Points[0] = -1e30;
  // "Anilhas" is the only implant file, so it is loaded and warned about at start-up, and its bar
  // offers the one remaining implant.
  QlmBytes::WriteFile(this->Library("Anilhas.imp").string(), ImplantFile(ImplantHeader(), implants, Components()));
  const struct {
    Kind Library;
    const char* Extension;
    QlmBytes::Bytes Sound, Large;
    const char* Holder;
    std::vector<std::string> Offered;
  } cases[] = {
      {Kind::Teeth, ".dnt", ItemFile(TeethHeader(), TeethItems()), ItemFile(TeethHeader(), teeth), "o item Pré-molar",
       {"Canino"}},
      {Kind::Meshes, ".geo", ItemFile(TeethHeader(), TeethItems()), ItemFile(TeethHeader(), teeth), "o item Pré-molar",
       {"Canino"}},
      {Kind::Endodontic, ".end", MultiPartFile(EndoHeader(), EndoItems()), MultiPartFile(EndoHeader(), endo),
       "o item Lima K", {"Vazio"}},
      {Kind::Orthodontic, ".omp", MultiPartFile(EndoHeader(), EndoItems()), MultiPartFile(EndoHeader(), endo),
       "o item Lima K", {"Vazio"}},
  };
  for (const auto& c : cases) {
    QlmBytes::WriteFile(this->Library(std::string("Boa") + c.Extension).string(), c.Sound);
    QlmBytes::WriteFile(this->Library(std::string("Grandes") + c.Extension).string(), c.Large);
  }
  this->WriteSettings({});
  // Builds the warning text of the mesh kinds; the implant warning differs by naming the field,
  // its value and the allowed range.
  const auto warning = [](const std::string& file, const std::string& holder) {
    return "A biblioteca " + file + " está danificada: " + holder +
           " está fora do alcance das vistas.\nA biblioteca será carregada sem esse item.";
  };
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  std::vector<std::string> warned = {
      "A biblioteca Anilhas.imp está danificada: o campo Diam Ext da Anilha do implante CM 3.5x10 tem o valor 1e+30, "
      "fora do intervalo acima de 0 e até 1000.\nA biblioteca será carregada sem esse item."};
  EXPECT_EQ(MessageTexts(), warned);
  EXPECT_EQ(QlmComboEntries(frame->ImplantToolBar.ItemList),
            std::vector<std::string>{"CM 3.5x13 17°  3.50mm x 13.00mm"});
  // Each library is chosen by clicks; each choice adds one warning, and the bar offers only the
  // items that were kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Extension);
    ChooseByClicks(q, c.Library, "Grandes");
    warned.push_back(warning(std::string("Grandes") + c.Extension, c.Holder));
    EXPECT_EQ(MessageTexts(), warned);
    EXPECT_EQ(QlmComboEntries(QlmLibraryKind::Of(c.Library).Bar(*frame).ItemList), c.Offered);
  }
  App.m_pMainWnd = nullptr;
}

}  // namespace

// A title no library may have ("a:b" would not reach Windows) is neither listed nor loaded.
TEST_F(LibraryCommandsFixture, AFileWhoseTitleIsNoLibraryNameIsNeitherListedNorLoaded) {
  this->WriteMeshLibrary("Bichos", ".dnt");
  if (HasFatalFailure() || IsSkipped()) return;
  // The copy is a whole sound library, so only its title keeps it out of the list, even with the
  // "Lib Used" line naming it.
  fs::copy_file(this->Library("Bichos.dnt"), this->Library("a:b.dnt"));
  this->WriteSettings({"Dentes_ Lib Used: a:b"});
  auto frame = StartFrame();
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.LibraryNames[Kind::Teeth].GetSize(), 1);
  EXPECT_EQ(q.LibraryNames[Kind::Teeth][0], CString("Bichos"));
  // With the named library left out, the bar falls back to the only listed library.
  EXPECT_EQ(frame->DentesToolBar.PlatformBox.GetWindowText(), CString("Bichos"));
  App.m_pMainWnd = nullptr;
}
