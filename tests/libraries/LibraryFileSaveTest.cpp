// Save: the overwrite question, a missing folder, a failure in the middle of
// writing, refused names and texts, and what is written for other polygons.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkSphereSource.h>

#include <cctype>
#include <csignal>

#include "LibraryFixtures.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/CQlmLibraryFileBase.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/QlmCodePage1252.h"

using namespace LibraryFixtures;

namespace {

// A teeth library named `name` holding the fixture's items, as loaded.
vtkSmartPointer<vtkGeomsLib> TeethLibrary(const LibraryFolder& folder, const char* name) {
  // The header names the library `name` while the file read is Origem.dnt; the tests below then
  // save the result under `name`, e.g. Dentes.dnt.
  QlmBytes::WriteFile(folder.File("Origem.dnt"), ItemFile({name, "segredo", " 4711"}, TeethItems()));
  auto library = vtkSmartPointer<vtkGeomsLib>::New();
  library->Name = "Origem";
  // EXPECT rather than ASSERT: gtest's ASSERT macros return from the function, so they fit only
  // functions returning void.
  EXPECT_EQ(LoadWith<CDentesLibFile>(library.Get()), 1);
  // The source file is removed so the folder holds only what the caller saves; later counts of
  // AllFiles() rely on it.
  std::filesystem::remove(folder.File("Origem.dnt"));
  return library;
}

// Saves as a teeth (.dnt) file; `reason` may stay null when the test does not check it.
int Save(vtkGeomsLib* library, CString* reason = nullptr) { return SaveWith<CDentesLibFile>(library, reason); }

// An empty library named `name` is saved and read back under that name.
void ExpectNameRoundTrip(const std::string& name) {
  vtkNew<vtkGeomsLib> library;
  library->Name = name;
  // A refused save ends the check here, before anything is read back.
  ASSERT_EQ(Save(library), 1);
  vtkNew<vtkGeomsLib> read;
  read->Name = name;
  // Name is set first so the load finds the file for `name`; the check below then holds only if
  // the name the load leaves still equals it.
  EXPECT_EQ(LoadWith<CDentesLibFile>(read.Get()), 1);
  EXPECT_EQ(read->Name, CString(name));
}

// Repeated("é", 125) gives 250 bytes, since é takes two bytes in UTF-8.
std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

TEST(CQlmLibraryFileSave, AsksBeforeReplacingAFileAndNoLeavesItByteIdentical) {
  const LibraryFolder folder;
  for (const LibraryKind& kind : AllKinds()) {
    SCOPED_TRACE(kind.Extension);
    const std::string path = folder.File("Biblioteca" + kind.Extension);
    const Bytes previous = {1, 2, 3};
    QlmBytes::WriteFile(path, previous);
    vtkSmartPointer<vtkLibrary> library = kind.NewLibrary();
    library->Name = "Biblioteca";

    CQlmScriptedPrompter prompter;
    // No answers this save's overwrite question; Yes is left for the second save below.
    prompter.QueueAnswer(QlmAnswer::No);
    prompter.QueueAnswer(QlmAnswer::Yes);
    // Starts non-empty so the test sees the declined save clear it.
    CString reason = "?";
    EXPECT_EQ(kind.Save(library, reason), 0);
    EXPECT_TRUE(reason.IsEmpty()) << "declining is no error";
    EXPECT_EQ(QlmBytes::ReadFile(path), previous);
    // Only one question so far: the No was used and nothing else was asked.
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Text, CString("Biblioteca" + kind.Extension + " já existe. Deseja continuar?"));
    EXPECT_EQ(prompter.Messages[0].Caption, CString("Salvando Arquivo"));
    EXPECT_EQ(prompter.Messages[0].Buttons, QlmButtons::YesNo);
    EXPECT_EQ(prompter.Messages[0].Icon, QlmIcon::Warning);

    EXPECT_EQ(kind.Save(library, reason), 1) << reason;
    EXPECT_NE(QlmBytes::ReadFile(path), previous);
    // Zero means every question was met by a queued answer.
    EXPECT_EQ(prompter.Unscripted, 0);
  }
  // One file per kind of AllKinds(); a temporary file left behind would raise the count.
  EXPECT_EQ(folder.AllFiles().size(), 5u) << "no temporary file left";
}

TEST(CQlmLibraryFileSave, WithoutTheLibraryFolderFailsWithoutAMessage) {
  // The expected reason shows the folder is absent here; the save must fail before any question is
  // asked.
  const LibraryFolder folder(false);
  vtkNew<vtkGeomsLib> library;
  library->Name = "Dentes";
  CQlmScriptedPrompter prompter;
  CString reason;
  EXPECT_EQ(Save(library, &reason), 0);
  EXPECT_EQ(reason, CString("a pasta de bibliotecas não existe"));
  EXPECT_TRUE(prompter.Messages.empty());
  EXPECT_TRUE(folder.AllFiles().empty());
}

TEST(CQlmLibraryFileSave, AFailureInTheMiddleOfWritingLeavesThePreviousFile) {
  const LibraryFolder folder;
  const Bytes previous = ItemFile(TeethHeader(), TeethItems());
  QlmBytes::WriteFile(folder.File("Grande.dnt"), previous);
  vtkNew<vtkSphereSource> sphere;
  sphere->SetThetaResolution(200);
  sphere->SetPhiResolution(200);
  sphere->Update();
  vtkNew<vtkGeomsLib> library;
  library->Name = "Grande";
  vtkNew<vtkGeom> item;
  item->Mesh->DeepCopy(sphere->GetOutput());
  library->Items->AddItem(item);

  CQlmScriptedPrompter prompter;
  // Grande.dnt exists, so the overwrite question comes and is answered Yes; the failure then
  // happens during the write.
  prompter.QueueAnswer(QlmAnswer::Yes);
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  // Writes past rlim_cur fail with EFBIG; the 200-by-200 sphere is far larger than the 100000
  // bytes allowed, so the save stops partway.
  limited.rlim_cur = 100000;  // the sphere needs about 1.4 MB
  // Going past RLIMIT_FSIZE also raises SIGXFSZ, whose default action ends the process; ignoring
  // it lets the write simply fail.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  CString reason;
  const int result = Save(library, &reason);
  // Limit and handler are restored before the checks, so later writes of the test run are not cut
  // short.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(reason, CString("erro gravando o arquivo"));
  EXPECT_EQ(QlmBytes::ReadFile(folder.File("Grande.dnt")), previous);
  // Only Grande.dnt remains: the partial temporary file was removed.
  EXPECT_EQ(folder.AllFiles().size(), 1u) << "no temporary file left";
}

// Each name is refused by the save and by the load alike: path parts and separators, control
// characters, text with no Windows-1252 form, characters Windows forbids in file names, and
// Windows device names in any case, with an extension or a trailing space.
TEST(CQlmLibraryFileSave, NamesThatCouldLeaveTheFolderOrLoseCharactersAreRefused) {
  const LibraryFolder folder;
  CQlmScriptedPrompter prompter;
  for (const char* name :
       {"", ".", "..", "../x", "a/b", "a\\b", "/tmp/x", "tab\tname", "fim\x7f", "c1\xc2\x85", "Δόντια", "a:b", "a<b",
        "a>b", "a\"b", "a|b", "a?b", "a*b", "con", "CON", "Prn", "aux.x", "nul ", "Com1", "lpt9", "LPT5.dentes"}) {
    SCOPED_TRACE(name);
    vtkNew<vtkGeomsLib> library;
    library->Name = name;
    CString reason;
    EXPECT_EQ(Save(library, &reason), 0);
    EXPECT_EQ(reason, CString("nome de biblioteca inválido"));
    EXPECT_EQ(LoadWith<CDentesLibFile>(library.Get(), &reason), 0);
    EXPECT_EQ(reason, CString("nome de biblioteca inválido"));
  }
  EXPECT_TRUE(prompter.Messages.empty());
  EXPECT_TRUE(folder.AllFiles().empty());
}

// Near misses of the refused names: a trailing dot or space, COM0, and device names as prefixes or
// inside longer words.
TEST(CQlmLibraryFileSave, NamesCloseToTheRefusedOnesRoundTrip) {
  const LibraryFolder folder;
  CQlmScriptedPrompter prompter;
  // 251 bytes + ".dnt" is the longest file name the file system takes.
  for (const std::string& name : {std::string("Dentes."), std::string("Dentes "), std::string("COM0"),
                                  std::string("console"), std::string("LPT"), std::string("nulo.x"),
                                  std::string(251, 'd'), Repeated("é", 125)}) {
    SCOPED_TRACE(name);
    ExpectNameRoundTrip(name);
  }
  // Each is one past the limit or more: 252 'd', 126 é counting 252, and 300 'd'.
  for (const std::string& name : {std::string(252, 'd'), Repeated("é", 126), std::string(300, 'd')}) {
    vtkNew<vtkGeomsLib> library;
    library->Name = name;
    EXPECT_EQ(Save(library), 0) << name.size();
  }
}

// The refusal of a long name tells how much each character counts of the
// 251; taken at its word for every character a name may hold, a name that
// counts 251 is saved and read back and one that counts 252 is refused.
TEST(CQlmLibraryFileSave, EveryCharacterCountsTowardsTheLengthAsTheRefusalSays) {
  // The two lists appear in the refusal text exactly like this, separated by spaces.
  const std::string countsOne = "! # $ % & ' ( ) + , - . ; = @ [ ] ^ _ ` { } ~";
  const std::string countsThree = "€ ™ … – — ‘ ’ “ ” ‚ „ ‹ › † ‡ ‰ •";
  const std::string refusal = "o nome passa de 251 caracteres (letras de A a Z sem acento, algarismos, espaço e " +
                              countsOne + " contam como 1; " + countsThree +
                              " contam como 3; os demais, como letras acentuadas, ç, º e °, contam como 2)";
  // Spaces on both sides make a character match only a whole entry of the list, never part of one.
  const auto listed = [](const std::string& list, const std::string& character) {
    return (" " + list + " ").find(" " + character + " ") != std::string::npos;
  };
  const LibraryFolder folder;
  CQlmScriptedPrompter prompter;
  int tried = 0;
  // Each byte of code page 1252 from space upward, converted to its UTF-8 form.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const std::string character = QlmCodePage1252::ToUtf8(std::string(1, char(byte)));
    // Characters no name may hold at all.
    if (std::string("/\\<>:\"|?*\x7F").find(char(byte)) != std::string::npos) continue;
    // Skips characters whose UTF-8 form lies from C2 80 to C2 9F, the C1 control range; the tally
    // below expects five of them.
    if (character.size() == 2 && static_cast<unsigned char>(character[1]) < 0xA0 && character[0] == '\xC2') continue;
    SCOPED_TRACE(character);
    const bool one = std::isalnum(byte) || byte == ' ' || listed(countsOne, character);
    // Counts follow the refusal's own wording: 1 for the first list, 3 for the second, 2 for the
    // rest.
    const int counts = one ? 1 : listed(countsThree, character) ? 3 : 2;
    // The character plus enough 'd' to count 251: € counts 3, so 248 'd' follow; one more 'd'
    // makes 252, which must bring the full refusal.
    const std::string fits = character + std::string(size_t(251 - counts), 'd');
    ExpectNameRoundTrip(fits);
    EXPECT_EQ(CQlmLibraryFileBase::LibraryNameProblem(fits + "d"), CString(refusal));
    ++tried;
  }
  // 224 bytes from 0x20 to 0xFF, less the 10 forbidden ones and the 5 control ones, gives 209.
  EXPECT_EQ(tried, 0xFF - 0x20 + 1 - 10 - 5);
}

TEST(CQlmLibraryFileSave, TextsWithoutAWindows1252FormAreRefusedAndThePreviousFileKept) {
  const LibraryFolder folder;
  vtkSmartPointer<vtkGeomsLib> library = TeethLibrary(folder, "Dentes");
  CQlmScriptedPrompter prompter;
  // Dentes.dnt does not exist yet, so this save needs no answer.
  ASSERT_EQ(Save(library), 1);
  const Bytes saved = QlmBytes::ReadFile(folder.File("Dentes.dnt"));

  // ✓ has no Windows-1252 form; the reason numbers items from 1, so GetItem(1) is item 2.
  library->GetItem(1)->Name = "Canino ✓";
  CString reason;
  // Dentes.dnt now exists, so any overwrite question gets Yes; the refusal must then come from the
  // text.
  prompter.QueueAnswer(QlmAnswer::Yes);
  EXPECT_EQ(Save(library, &reason), 0);
  EXPECT_EQ(reason, CString("nome com caracteres que o arquivo não pode guardar (✓) no item 2"));
  library->GetItem(1)->Name = "Canino";
  library->Password = "senha ✓";
  prompter.QueueAnswer(QlmAnswer::Yes);
  EXPECT_EQ(Save(library, &reason), 0);
  EXPECT_EQ(reason, CString("senha com caracteres que o arquivo não pode guardar (✓) no cabeçalho"));
  // Both refusals left the first save's bytes and no other file.
  EXPECT_EQ(QlmBytes::ReadFile(folder.File("Dentes.dnt")), saved);
  EXPECT_EQ(folder.AllFiles().size(), 1u);
}

TEST(CQlmLibraryFileSave, PolygonsOfThreeOrMorePointsAreWrittenAsTheirFirstThreeIndicesAndStrayIndicesRefused) {
  const LibraryFolder folder;
  vtkNew<vtkPoints> points;
  for (int i = 0; i < 5; ++i) points->InsertNextPoint(i, 2 * i, -i);
  vtkNew<vtkCellArray> polygons;
  const vtkIdType pentagon[] = {4, 3, 2, 1, 0}, pair[] = {0, 1}, single[] = {2}, quad[] = {1, 2, 3, 4},
                  triangle[] = {0, 2, 4};
  polygons->InsertNextCell(5, pentagon);
  polygons->InsertNextCell(2, pair);
  polygons->InsertNextCell(1, single);
  polygons->InsertNextCell(4, quad);
  polygons->InsertNextCell(3, triangle);
  vtkNew<vtkGeomsLib> library;
  library->Name = "Malhas";
  vtkNew<vtkGeom> shaped;
  shaped->Name = "Poligonos";
  shaped->Mesh->SetPoints(points);
  shaped->Mesh->SetPolys(polygons);
  library->Items->AddItem(shaped);
  // Polygons without points: nothing to index.
  vtkNew<vtkGeom> pointless;
  pointless->Name = "Sem pontos";
  pointless->Mesh->SetPolys(polygons);
  library->Items->AddItem(pointless);

  ASSERT_EQ(SaveWith<CGeomsLibFile>(library.Get()), 1);
  // Points are (i, 2i, -i). Pentagon 4 3 2 1 0 becomes 4 3 2, quad 1 2 3 4 becomes 1 2 3, triangle
  // 0 2 4 stays, and the pair and single point are dropped.
  const MeshSpec written = {{0, 0, 0, 1, 2, -1, 2, 4, -2, 3, 6, -3, 4, 8, -4}, {4, 3, 2, 1, 2, 3, 0, 2, 4}};
  // The item without points is written with an empty mesh; both items carry colour 1, 1, 1.
  const Bytes saved = ItemFile({"Malhas", "", ""}, {{"Poligonos", {1, 1, 1}, written}, {"Sem pontos", {1, 1, 1}, {}}});
  EXPECT_EQ(QlmBytes::ReadFile(folder.File("Malhas.geo")), saved);

  // A polygon that indexes past its points is refused, not written.
  CQlmScriptedPrompter prompter;
  // 7 lies past the five points and -1 before them; each save must be refused with the index and
  // the point count in its reason.
  for (vtkIdType wrong : {7, -1}) {
    const vtkIdType ids[] = {0, wrong, 2};
    vtkNew<vtkCellArray> broken;
    broken->InsertNextCell(3, ids);
    shaped->Mesh->SetPolys(broken);
    // Malhas.geo exists from the first save, so each attempt's overwrite question gets Yes.
    prompter.QueueAnswer(QlmAnswer::Yes);
    CString reason;
    EXPECT_EQ(SaveWith<CGeomsLibFile>(library.Get(), &reason), 0);
    EXPECT_EQ(reason, CString::Formatted("polígono com índice %lld fora da malha de 5 pontos no item Poligonos",
                                         static_cast<long long>(wrong)));
  }
  // The refused saves left the first save's file as it was.
  EXPECT_EQ(QlmBytes::ReadFile(folder.File("Malhas.geo")), saved);
}

TEST(CQlmLibraryFileSave, ThePasswordNeverReachesTheErrorOutputOrAReason) {
  const char* password = "Segredo-Da-Clinica";
  const LibraryFolder folder;
  vtkSmartPointer<vtkGeomsLib> library = TeethLibrary(folder, "Dentes");
  library->Password = password;
  std::vector<CString> reasons;
  // stderr is captured until GetCapturedStderr() below, including the question printed when no
  // prompter is installed.
  testing::internal::CaptureStderr();
  {
    // No prompter installed: the question goes to stderr and is answered No.
    QlmBytes::WriteFile(folder.File("Dentes.dnt"), ItemFile({"Dentes", password, ""}, TeethItems()));
    CString reason;
    // The existing file holds the password in its header; the declined overwrite must not echo it.
    EXPECT_EQ(Save(library, &reason), 0);
    std::filesystem::remove(folder.File("Dentes.dnt"));
    // With the file gone no question comes; the ✓ name makes the save refuse with a reason.
    library->GetItem(0)->Name = "✓";
    EXPECT_EQ(Save(library, &reason), 0);
    reasons.push_back(reason);
    // Now the password itself holds ✓, so the reason must name the character without quoting the
    // rest of the password.
    library->Password = std::string(password) + "✓";
    EXPECT_EQ(Save(library, &reason), 0);
    reasons.push_back(reason);

    Bytes damaged = ItemFile({"Dentes", password, ""}, TeethItems());
    // Cutting the last five bytes makes the load fail; the file still holds the password, so this
    // reason is checked too.
    damaged.resize(damaged.size() - 5);
    QlmBytes::WriteFile(folder.File("Dentes.dnt"), damaged);
    vtkNew<vtkGeomsLib> other;
    other->Name = "Dentes";
    EXPECT_EQ(LoadWith<CDentesLibFile>(other.Get(), &reason), 0);
    reasons.push_back(reason);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("Dentes.dnt já existe"), std::string::npos) << errors;
  // Only the overwrite question may reach stderr, never the password.
  EXPECT_EQ(errors.find("Segredo"), std::string::npos) << errors;
  for (const CString& reason : reasons) {
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_EQ(reason.Find("Segredo"), -1) << reason.Str();
  }
}
