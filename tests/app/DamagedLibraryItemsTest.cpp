// Library files whose items are damaged, found at start-up, and projects
// that name such items, opened through File/Abrir. A damaged item is left
// out of its library with a warning; a file whose structure is damaged (a
// double's bytes over triangle indices) is refused whole, and the start-up
// says so too. A project whose orthodontic, endodontic, mesh or tooth item
// is so damaged is refused saying which item of which library file is
// damaged and why, not that no library holds it; a project's implant or
// component of a damaged item, or of a file cut inside an item, opens
// generic, the warning saying the same. A fault inside an item names the
// item by its name once the file gave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "LibraryFixtures.h"
#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "app/CQlmQuorvantile.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"

namespace {

using namespace LibraryFixtures;

// One library of every kind, each with a damaged item, under the name and
// identifier that the project's records give.
constexpr const char* Library = "Danificada";
constexpr const char* Identifier = " 1313";

// A double NaN's 8 bytes as the two 32-bit words that a reader of indices takes them for.
std::vector<int32_t> NotANumberWords() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int32_t words[2];
  std::memcpy(words, &nan, sizeof nan);
  return {words[0], words[1]};
}

class DamagedLibraryItems : public ProjectFrameFixture {
protected:
  // Teeth: a point of "Pré-molar" NaN. Meshes: one 1e30 mm away. Endodontic:
  // a point of section K20 of "Lima K" infinite. Orthodontic: a NaN written
  // over the first two indices of section K25 of "Lima K", late in the file.
  // Implants: "CM 3.5x10" 0 mm long, component "Pilar reto" of length -1.
  void WriteLibraries() {
    const HeaderSpec header = {Library, "", Identifier};
    std::vector<ItemSpec> teeth = TeethItems();
    teeth[0].Mesh.Points[4] = std::numeric_limits<double>::quiet_NaN();
    std::vector<ItemSpec> meshes = TeethItems();
    meshes[0].Mesh.Points[7] = 1e30;
    std::vector<MainItemSpec> endo = EndoItems();
    endo[0].Positions[0][1].Mesh.Points[2] = std::numeric_limits<double>::infinity();
    std::vector<MainItemSpec> orto = EndoItems();
    const std::vector<int32_t> words = NotANumberWords();
    std::copy(words.begin(), words.end(), orto[0].Positions[0][2].Mesh.Triangles.begin());
    std::vector<ImplantSpec> implants = Implants();
    implants[0].Length = 0.0f;
    std::vector<ImplantSpec> components = Components();
    components[0].Length = -1.0f;
    std::filesystem::create_directories(DataFolder());
    const auto write = [this](const char* extension, const Bytes& bytes) {
      QlmBytes::WriteFile((DataFolder() / (std::string(Library) + extension)).string(), bytes);
    };
    write(".dnt", ItemFile(header, teeth));
    write(".geo", ItemFile(header, meshes));
    write(".end", MultiPartFile(header, endo));
    write(".omp", MultiPartFile(header, orto));
    write(".imp", ImplantFile(header, implants, components));
  }

  // A small project changed by `change`, opened through File/Abrir after the
  // messages so far are forgotten.
  template <class Change>
  void OpenProject(CMainFrame& frame, Change change) {
    CQlmProjectData data;
    ProjectFixtures::FillSmallProject(data);
    change(data);
    const std::string path = Files.File("Caso.qlm");
    ASSERT_TRUE(data.Save(path));
    Prompter.Messages.clear();
    Prompter.QueueFile(CString(path));
    frame.OnFileOpen();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : Prompter.Messages) texts.push_back(message.Text.Str());
    return texts;
  }
};

std::string LeftOutOfLibrary(const char* extension, const std::string& why) {
  return std::string("A biblioteca ") + Library + extension + " está danificada: " + why +
         ".\nA biblioteca será carregada sem esse item.";
}

// The reader's words for the orthodontic file's fault, where it lies: the
// item and section by the names read before it, the position by its number.
const std::string OrthodonticFault = "índice de triângulo " + std::to_string(NotANumberWords()[1]) +
                                     " fora da malha de 4 pontos no item Lima K, posição 1, seção K25";

TEST_F(DamagedLibraryItems, TheStartUpSaysEveryDamageOfTheLibrariesInUse) {
  WriteLibraries();
  auto frame = Start();
  // In the order the kinds start: implants, orthodontic, endodontic, meshes, teeth.
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                LeftOutOfLibrary(".imp", "o campo Compr. do implante CM 3.5x10 tem o valor 0, fora do intervalo "
                                         "acima de 0 e até 1000"),
                LeftOutOfLibrary(".imp", "o campo Compr. do componente Pilar reto tem o valor -1, fora do intervalo "
                                         "acima de 0 e até 1000"),
                std::string("A biblioteca ") + Library + ".omp está danificada: " + OrthodonticFault +
                    ".\nA biblioteca não será carregada.",
                LeftOutOfLibrary(".end", "o item Lima K tem um valor que não é um número"),
                LeftOutOfLibrary(".geo", "o item Pré-molar está fora do alcance das vistas"),
                LeftOutOfLibrary(".dnt", "o item Pré-molar tem um valor que não é um número"),
            }));
  for (const auto& message : Prompter.Messages) {
    EXPECT_EQ(message.Caption, CString("Bibliotecas"));
    EXPECT_EQ(message.Icon, QlmIcon::Warning);
  }
  // File/Close reads the libraries in use again: nothing is said twice.
  Prompter.Messages.clear();
  frame->OnFileClose();
  EXPECT_TRUE(Prompter.Messages.empty());
}

TEST_F(DamagedLibraryItems, AProjectOfADamagedItemIsRefusedSayingWhichItemOfWhichFileAndWhy) {
  WriteLibraries();
  auto frame = Start();
  struct Case {
    const char* Name;
    void (*Change)(CQlmProjectData&);
    std::string Damage;
  };
  const std::string file = std::string("A biblioteca ") + Library;
  const Case cases[] = {
      {"tooth",
       [](CQlmProjectData& d) { d.Teeth = {ProjectFixtures::LibraryObject(1, Library, Identifier, "Pré-molar")}; },
       file + ".dnt está danificada: o item Pré-molar tem um valor que não é um número"},
      {"library mesh",
       [](CQlmProjectData& d) {
         d.LibraryMeshes = {ProjectFixtures::LibraryObject(2, Library, Identifier, "Pré-molar")};
       },
       file + ".geo está danificada: o item Pré-molar está fora do alcance das vistas"},
      {"endodontic",
       [](CQlmProjectData& d) { d.Endodontic = {ProjectFixtures::MultiPart(3, Library, Identifier, "Lima K", {"K15"})}; },
       file + ".end está danificada: o item Lima K tem um valor que não é um número"},
      {"orthodontic, its file refused",
       [](CQlmProjectData& d) {
         d.Orthodontic = {ProjectFixtures::MultiPart(4, Library, Identifier, "Lima K", {"K15"})};
       },
       file + ".omp está danificada: " + OrthodonticFault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenProject(*frame, c.Change);
    EXPECT_EQ(frame->GetController()->ProjectOpen, 0);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.Damage + ".\nO projeto usa esse item e não será aberto.",
                                                        "Erro ao abrir projeto\nCaso"}));
    ASSERT_FALSE(Prompter.Messages.empty());
    EXPECT_EQ(Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    EXPECT_EQ(Prompter.Messages[0].Icon, QlmIcon::Error);
  }

  // An item that no library holds is still called missing.
  OpenProject(*frame, [](CQlmProjectData& d) {
    d.Teeth = {ProjectFixtures::LibraryObject(1, Library, Identifier, "Canino")};
    d.Teeth[0].LibraryIdentifier = " 2";
  });
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Biblioteca: Danificada não encontrada", "Erro ao abrir projeto\nCaso"}));
}

// A second implant library, its file cut in the sizes of its second
// implant: a project's implant of it opens generic, the warning naming the
// implant whose name was read before the cut.
TEST_F(DamagedLibraryItems, AProjectImplantOfACutLibraryFileOpensGenericNamingTheItemCut) {
  constexpr const char* Cut = "Cortada";
  constexpr const char* CutIdentifier = " 1414";
  LibraryBytes bytes;
  bytes.Header({Cut, "", CutIdentifier}).Int32(2).Implant(Implants()[0]).String(Implants()[1].Name).Float(3.5f);
  std::filesystem::create_directories(DataFolder());
  QlmBytes::WriteFile((DataFolder() / (std::string(Cut) + ".imp")).string(), bytes.Data);
  auto frame = Start();
  OpenProject(*frame, [&](CQlmProjectData& d) {
    d.Implants = {ProjectFixtures::Implant(1)};
    d.Implants[0].LibraryFlag = 1;
    d.Implants[0].LibraryName = Cut;
    d.Implants[0].LibraryIdentifier = CutIdentifier;
    d.Implants[0].ImplantName = Implants()[0].Name;
    d.Implants[0].ComponentName = "Standard";
  });
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  const std::string cut = std::string("A biblioteca ") + Cut + ".imp está danificada: fim inesperado do arquivo";
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{cut + " no implante " + Implants()[1].Name +
                                                      ".\nUm Implante genérico será criado para o implante 1."}));
  ASSERT_FALSE(Prompter.Messages.empty());
  EXPECT_EQ(Prompter.Messages[0].Caption, CString("Bibliotecas"));
  EXPECT_EQ(frame->GetController()->ImplantContainer->GetList3D()->GetCount(), 1);
}

TEST_F(DamagedLibraryItems, AProjectImplantOfADamagedItemOpensGenericSayingWhy) {
  WriteLibraries();
  auto frame = Start();
  OpenProject(*frame, [](CQlmProjectData& d) {
    d.Implants = {ProjectFixtures::Implant(1), ProjectFixtures::Implant(2)};
    for (CQlmImplantRecord& implant : d.Implants) {
      implant.LibraryFlag = 1;
      implant.LibraryName = Library;
      implant.LibraryIdentifier = Identifier;
    }
    d.Implants[0].ImplantName = "CM 3.5x10";
    d.Implants[0].ComponentName = "Standard";
    d.Implants[1].ImplantName = "CM 3.5x13 17°";
    d.Implants[1].ComponentName = "Pilar reto";
  });
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  const std::string file = std::string("A biblioteca ") + Library + ".imp está danificada: ";
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                file + "o campo Compr. do implante CM 3.5x10 tem o valor 0, fora do intervalo acima de 0 e até "
                       "1000.\nUm Implante genérico será criado para o implante 1.",
                file + "o campo Compr. do componente Pilar reto tem o valor -1, fora do intervalo acima de 0 e até "
                       "1000.\nUm componente genérico será criado para o implante 2."}));
  for (const auto& message : Prompter.Messages) EXPECT_EQ(message.Caption, CString("Bibliotecas"));
  CQlmImplant3DList& implants = *q.ImplantContainer->GetList3D();
  ASSERT_EQ(implants.GetCount(), 2);
  EXPECT_EQ(implants.GetListItemAt(0)->LibraryImplant, 1) << "the record's flag is kept for the next save";
}

}  // namespace
