// Values that are not numbers (NaN, infinities) in library items: an item of
// a file that holds one is left out at the load, with a warning naming it,
// and the file class never writes one: the save is refused, the reason
// naming the item, and the previous file stays. An item of a size that no
// view draws is left out at the load alike.
#include <gtest/gtest.h>
#include <vtkPoints.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "LibraryFixtures.h"
#include "QlmPortablePaths.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkImplantLib.h"
#include "platform/CQlmScriptedPrompter.h"

using namespace LibraryFixtures;

namespace {

constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinite = std::numeric_limits<float>::infinity();

// Places of the kinds in AllKinds().
enum class Kind { Teeth, Meshes, Endodontic, Orthodontic, Implants };

// The names of the items of each collection of `library`, in order.
std::vector<std::vector<std::string>> ItemNames(vtkLibrary* library) {
  std::vector<std::vector<std::string>> names(library->GetNumberOfCollections());
  for (int which = 0; which < library->GetNumberOfCollections(); ++which) {
    vtkCollection* items = library->GetCollection(which);
    for (int i = 0; i < items->GetNumberOfItems(); ++i)
      names[which].push_back(vtkLibraryItem::SafeDownCast(items->GetItemAsObject(i))->Name.Str());
  }
  return names;
}

std::string Sentence(const std::string& holder) { return holder + " tem um valor que não é um número"; }

// What a library kept of a file and the warnings' texts.
struct Loaded {
  std::vector<std::vector<std::string>> Kept;
  std::vector<std::string> Warnings;
};

// `bytes` as the file of library `name` of `kind` in `folder`, loaded; each
// warning of a damaged library's caption and icon. A file of its own for
// each case: a file's warnings come once a session.
Loaded LoadFile(const LibraryFolder& folder, const LibraryKind& kind, const std::string& name, const Bytes& bytes) {
  QlmBytes::WriteFile(folder.File(name + kind.Extension), bytes);
  vtkSmartPointer<vtkLibrary> library = kind.NewLibrary();
  library->Name = name.c_str();
  CQlmScriptedPrompter prompter;
  CString reason;
  EXPECT_EQ(kind.Load(library, reason), 1) << reason.Str();
  Loaded loaded{ItemNames(library), {}};
  for (const auto& message : prompter.Messages) {
    EXPECT_EQ(message.Caption, CString("Bibliotecas"));
    EXPECT_EQ(message.Icon, QlmIcon::Warning);
    loaded.Warnings.push_back(message.Text.Str());
  }
  return loaded;
}

// The warning of an item left out of `file`, for `why`.
std::string LeftOut(const std::string& file, const std::string& why) {
  return "A biblioteca " + file + " está danificada: " + why + ".\nA biblioteca será carregada sem esse item.";
}

}  // namespace

TEST(CQlmLibraryFileNonNumbers, AnItemHoldingOneIsLeftOutAtTheLoadWithAWarningNamingIt) {
  std::vector<ItemSpec> teethColour = TeethItems();
  teethColour[1].Rgb[2] = NotANumber;
  std::vector<ItemSpec> teethPoint = TeethItems();
  teethPoint[0].Mesh.Points[4] = 1e300;  // a double no float holds: infinite in memory
  std::vector<MainItemSpec> endoSection = EndoItems();
  endoSection[0].Positions[0][1].Mesh.Points[2] = -Infinite;
  std::vector<MainItemSpec> orthoSection = EndoItems();
  orthoSection[0].Positions[1][0].Rgb[0] = NotANumber;
  std::vector<ImplantSpec> washer = LibraryFixtures::Implants();
  washer[0].Washer[0] = NotANumber;
  std::vector<ImplantSpec> angle = LibraryFixtures::Components();
  angle[0].Angle = Infinite;
  struct Case {
    const char* Name;
    Kind Which;
    Bytes File;
    const char* Holder;
    std::vector<std::vector<std::string>> Kept;
  };
  const Case cases[] = {
      {"tooth colour", Kind::Teeth, ItemFile(TeethHeader(), teethColour), "o item Canino", {{"Pré-molar"}}},
      {"mesh point beyond a float", Kind::Meshes, ItemFile(TeethHeader(), teethPoint), "o item Pré-molar",
       {{"Canino"}}},
      {"endodontic section point", Kind::Endodontic, MultiPartFile(EndoHeader(), endoSection), "o item Lima K",
       {{"Vazio"}}},
      {"orthodontic section colour", Kind::Orthodontic, MultiPartFile(EndoHeader(), orthoSection), "o item Lima K",
       {{"Vazio"}}},
      {"implant washer height", Kind::Implants, ImplantFile(ImplantHeader(), washer, Components()),
       "o implante CM 3.5x10", {{"CM 3.5x13 17°"}, {"Pilar reto"}}},
      {"component angle", Kind::Implants, ImplantFile(ImplantHeader(), LibraryFixtures::Implants(), angle),
       "o componente Pilar reto", {{"CM 3.5x10", "CM 3.5x13 17°"}, {}}},
  };
  const LibraryFolder folder;
  const std::vector<LibraryKind> kinds = AllKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const LibraryKind& kind = kinds[static_cast<size_t>(c.Which)];
    QlmBytes::WriteFile(folder.File("Danificada" + kind.Extension), c.File);
    vtkSmartPointer<vtkLibrary> library = kind.NewLibrary();
    library->Name = "Danificada";
    CQlmScriptedPrompter prompter;
    CString reason;
    ASSERT_EQ(kind.Load(library, reason), 1) << reason.Str();
    ASSERT_EQ(prompter.Messages.size(), 1u);
    // The file read is named, not the library name stored in it.
    EXPECT_EQ(prompter.Messages[0].Text.Str(), "A biblioteca Danificada" + kind.Extension +
                                                   " está danificada: " + Sentence(c.Holder) +
                                                   ".\nA biblioteca será carregada sem esse item.");
    EXPECT_EQ(prompter.Messages[0].Caption, CString("Bibliotecas"));
    EXPECT_EQ(prompter.Messages[0].Icon, QlmIcon::Warning);
    EXPECT_EQ(ItemNames(library), c.Kept);
  }
}

// A mesh coordinate of any item or section beyond a metre either way, in
// values a float holds: the item is left out with a warning naming it, as
// one holding a value that is not a number; sizes of a metre load without a
// word.
TEST(CQlmLibraryFileNonNumbers, AnItemOfASizeNoViewDrawsIsLeftOutAtTheLoad) {
  using Items = std::vector<ImplantSpec>;
  const float beyondAMetre = std::nextafter(1000.0f, 2000.0f);
  const auto implantFile = [](const std::function<void(Items& implants, Items& components)>& change) {
    Items implants = LibraryFixtures::Implants();
    Items components = Components();
    change(implants, components);
    return ImplantFile(ImplantHeader(), implants, components);
  };
  const auto teethFile = [](const std::function<void(std::vector<ItemSpec>&)>& change) {
    std::vector<ItemSpec> items = TeethItems();
    change(items);
    return ItemFile(TeethHeader(), items);
  };
  const auto multiPartFile = [](const std::function<void(std::vector<MainItemSpec>&)>& change) {
    std::vector<MainItemSpec> items = EndoItems();
    change(items);
    return MultiPartFile(EndoHeader(), items);
  };
  const std::vector<std::vector<std::string>> allImplants = {{"CM 3.5x10", "CM 3.5x13 17°"}, {"Pilar reto"}};
  const std::vector<std::vector<std::string>> secondImplant = {{"CM 3.5x13 17°"}, {"Pilar reto"}};
  const std::vector<std::vector<std::string>> noComponent = {{"CM 3.5x10", "CM 3.5x13 17°"}, {}};
  struct Case {
    const char* Name;
    Kind Which;
    Bytes File;
    const char* Holder;  // null when nothing is left out
    std::vector<std::vector<std::string>> Kept;
  };
  const Case cases[] = {
      {"implant mesh point 1e30", Kind::Implants,
       implantFile([](Items& i, Items&) { i[0].Mesh.Points[4] = 1e30; }), "o implante CM 3.5x10", secondImplant},
      {"component mesh point just beyond a metre", Kind::Implants,
       implantFile([beyondAMetre](Items&, Items& c) { c[0].Mesh.Points[6] = -beyondAMetre; }),
       "o componente Pilar reto", noComponent},
      {"tooth mesh point 1e30", Kind::Teeth, teethFile([](std::vector<ItemSpec>& t) { t[0].Mesh.Points[7] = 1e30; }),
       "o item Pré-molar", {{"Canino"}}},
      {"mesh point just beyond a metre", Kind::Meshes,
       teethFile([beyondAMetre](std::vector<ItemSpec>& t) { t[0].Mesh.Points[11] = -beyondAMetre; }),
       "o item Pré-molar", {{"Canino"}}},
      {"endodontic section point 1e30", Kind::Endodontic,
       multiPartFile([](std::vector<MainItemSpec>& m) { m[0].Positions[0][2].Mesh.Points[0] = 1e30; }),
       "o item Lima K", {{"Vazio"}}},
      {"orthodontic body point -1e30", Kind::Orthodontic,
       multiPartFile([](std::vector<MainItemSpec>& m) { m[0].Body.Mesh.Points[5] = -1e30; }), "o item Lima K",
       {{"Vazio"}}},
      {"sizes of a metre", Kind::Implants,
       implantFile([](Items& i, Items& c) {
         i[0].Diameter = 1000.0f;
         i[1].Length = 1000.0f;
         i[0].Washer = {1000.0f, 1000.0f, 1000.0f, 1000.0f};
         i[0].Mesh.Points[3] = -1000.0;
         c[0].Length = 1000.0f;
         c[0].Mesh.Points[0] = 1000.0;
       }),
       nullptr, allImplants},
      {"a tooth a metre across", Kind::Teeth,
       teethFile([](std::vector<ItemSpec>& t) {
         t[0].Mesh.Points[3] = 1000.0;
         t[0].Mesh.Points[11] = -1000.0;
       }),
       nullptr, {{"Pré-molar", "Canino"}}},
  };
  const LibraryFolder folder;
  const std::vector<LibraryKind> kinds = AllKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const LibraryKind& kind = kinds[static_cast<size_t>(c.Which)];
    const Loaded loaded = LoadFile(folder, kind, c.Name, c.File);
    EXPECT_EQ(loaded.Kept, c.Kept);
    EXPECT_EQ(loaded.Warnings,
              c.Holder ? std::vector<std::string>{LeftOut(c.Name + kind.Extension,
                                                          std::string(c.Holder) + " está fora do alcance das vistas")}
                       : std::vector<std::string>{});
  }
}

// A size that no view draws: an implant's or component's diameter or
// length (a component's is the connector height) of 0 or below or beyond a
// metre, a ring of no height or diameter, one that starts below the
// platform, or one beyond a metre. The item is left out with a warning
// naming it, the field (as the library editor labels it) and the value. A
// ring of none of its values (the editor's for a component and for an
// implant beyond its table) and a ring from the platform load.
TEST(CQlmLibraryFileNonNumbers, AnImplantFieldNoViewDrawsIsLeftOutNamingTheFieldAndTheValue) {
  using Items = std::vector<ImplantSpec>;
  struct Case {
    const char* Name;
    std::function<void(Items& implants, Items& components)> Change;
    const char* Field;  // with the holder, value and range; null when nothing is left out
    std::vector<std::vector<std::string>> Kept;
  };
  const std::vector<std::vector<std::string>> all = {{"CM 3.5x10", "CM 3.5x13 17°"}, {"Pilar reto"}};
  const std::vector<std::vector<std::string>> secondImplant = {{"CM 3.5x13 17°"}, {"Pilar reto"}};
  const float beyondAMetre = std::nextafter(1000.0f, 2000.0f);
  const Case cases[] = {
      {"implant diameter 1e38", [](Items& i, Items&) { i[0].Diameter = 1e38f; },
       "o campo Diâmetro do implante CM 3.5x10 tem o valor 1e+38", secondImplant},
      {"implant diameter 0", [](Items& i, Items&) { i[0].Diameter = 0.0f; },
       "o campo Diâmetro do implante CM 3.5x10 tem o valor 0", secondImplant},
      {"implant diameter -3.5", [](Items& i, Items&) { i[0].Diameter = -3.5f; },
       "o campo Diâmetro do implante CM 3.5x10 tem o valor -3.5", secondImplant},
      {"implant length -3e38", [](Items& i, Items&) { i[1].Length = -3e38f; },
       "o campo Compr. do implante CM 3.5x13 17° tem o valor -3e+38", {{"CM 3.5x10"}, {"Pilar reto"}}},
      {"implant length just beyond a metre", [beyondAMetre](Items& i, Items&) { i[0].Length = beyondAMetre; },
       "o campo Compr. do implante CM 3.5x10 tem o valor 1000.00006", secondImplant},
      {"component length 3e38", [](Items&, Items& c) { c[0].Length = 3e38f; },
       "o campo Compr. do componente Pilar reto tem o valor 3e+38", {{"CM 3.5x10", "CM 3.5x13 17°"}, {}}},
      {"component diameter 0", [](Items&, Items& c) { c[0].Diameter = 0.0f; },
       "o campo Diâmetro do componente Pilar reto tem o valor 0", {{"CM 3.5x10", "CM 3.5x13 17°"}, {}}},
      {"ring outer diameter 1e30", [](Items& i, Items&) { i[0].Washer[2] = 1e30f; },
       "o campo Diam Ext da Anilha do implante CM 3.5x10 tem o valor 1e+30", secondImplant},
      {"ring height just beyond a metre", [beyondAMetre](Items& i, Items&) { i[0].Washer[0] = beyondAMetre; },
       "o campo Altura da Anilha do implante CM 3.5x10 tem o valor 1000.00006", secondImplant},
      {"ring distance -1e30", [](Items& i, Items&) { i[0].Washer[1] = -1e30f; },
       "o campo Distância da Anilha do implante CM 3.5x10 tem o valor -1e+30, fora do intervalo de 0 a 1000",
       secondImplant},
      {"ring inner diameter 3e38", [](Items& i, Items&) { i[0].Washer[3] = 3e38f; },
       "o campo Diam Int da Anilha do implante CM 3.5x10 tem o valor 3e+38", secondImplant},
      {"implant length -1", [](Items& i, Items&) { i[0].Length = -1.0f; },
       "o campo Compr. do implante CM 3.5x10 tem o valor -1", secondImplant},
      {"implant length 0", [](Items& i, Items&) { i[1].Length = 0.0f; },
       "o campo Compr. do implante CM 3.5x13 17° tem o valor 0", {{"CM 3.5x10"}, {"Pilar reto"}}},
      {"component length 0", [](Items&, Items& c) { c[0].Length = 0.0f; },
       "o campo Compr. do componente Pilar reto tem o valor 0", {{"CM 3.5x10", "CM 3.5x13 17°"}, {}}},
      {"ring height 0", [](Items& i, Items&) { i[0].Washer[0] = 0.0f; },
       "o campo Altura da Anilha do implante CM 3.5x10 tem o valor 0", secondImplant},
      {"ring height -1", [](Items& i, Items&) { i[0].Washer[0] = -1.0f; },
       "o campo Altura da Anilha do implante CM 3.5x10 tem o valor -1", secondImplant},
      {"ring distance -1", [](Items& i, Items&) { i[0].Washer[1] = -1.0f; },
       "o campo Distância da Anilha do implante CM 3.5x10 tem o valor -1, fora do intervalo de 0 a 1000", secondImplant},
      {"ring outer diameter 0", [](Items& i, Items&) { i[0].Washer[2] = 0.0f; },
       "o campo Diam Ext da Anilha do implante CM 3.5x10 tem o valor 0", secondImplant},
      {"ring outer diameter -1", [](Items& i, Items&) { i[0].Washer[2] = -1.0f; },
       "o campo Diam Ext da Anilha do implante CM 3.5x10 tem o valor -1", secondImplant},
      {"ring inner diameter 0", [](Items& i, Items&) { i[0].Washer[3] = 0.0f; },
       "o campo Diam Int da Anilha do implante CM 3.5x10 tem o valor 0", secondImplant},
      {"ring inner diameter -1", [](Items& i, Items&) { i[0].Washer[3] = -1.0f; },
       "o campo Diam Int da Anilha do implante CM 3.5x10 tem o valor -1", secondImplant},
      {"no ring", [](Items& i, Items&) { i[0].Washer = {0.0f, 0.0f, 0.0f, 0.0f}; }, nullptr, all},
      {"ring from the platform", [](Items& i, Items&) { i[0].Washer[1] = 0.0f; }, nullptr, all},
  };
  const LibraryFolder folder;
  const std::vector<LibraryKind> kinds = AllKinds();
  const LibraryKind& kind = kinds[static_cast<size_t>(Kind::Implants)];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Items implants = LibraryFixtures::Implants();
    Items components = Components();
    c.Change(implants, components);
    const Loaded loaded = LoadFile(folder, kind, c.Name, ImplantFile(ImplantHeader(), implants, components));
    EXPECT_EQ(loaded.Kept, c.Kept);
    if (!c.Field) {
      EXPECT_TRUE(loaded.Warnings.empty());
      continue;
    }
    // Lengths, heights and diameters above 0 (a distance from 0) up to a metre.
    const std::string field = c.Field;
    const std::string range = field.find(", fora") == std::string::npos ? ", fora do intervalo acima de 0 e até 1000" : "";
    EXPECT_EQ(loaded.Warnings, std::vector<std::string>{LeftOut(c.Name + kind.Extension, field + range)});
  }
}

// The narrowing checks every coordinate of a mesh as it converts it, in
// runs of 8 or 16 values and the rest: one value that is not a number or
// lies beyond a metre is found wherever it lies, in the first or a later
// block of 16,384 points of a mesh of 17,001, in any place of a run or in the
// rest (the last three values).
// Each case on the AVX2 pass (where the processor has it) and on the portable one.
class CQlmLibraryFileNonNumbersOnBothPaths : public testing::TestWithParam<QlmPortablePaths::Path> {
protected:
  const QlmPortablePaths Paths{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Paths, CQlmLibraryFileNonNumbersOnBothPaths, QlmPortablePaths::Paths(),
                         testing::PrintToStringParamName());

TEST_P(CQlmLibraryFileNonNumbersOnBothPaths, ACoordinateIsFoundWhereverItLiesInTheMesh) {
  constexpr int Points = 17001;
  std::vector<ItemSpec> teeth = TeethItems();
  MeshSpec& large = teeth[1].Mesh;  // "Canino"
  for (int k = 0; k < Points; ++k) {
    large.Points.insert(large.Points.end(), {0.25 * (k % 7), 0.5 * (k % 11), 0.125 * (k % 13)});
  }
  large.Triangles = {0, 1, 2, Points - 3, Points - 2, Points - 1};
  const size_t values = 3 * Points;
  constexpr size_t Block = 16384 * 3;
  const size_t places[] = {0, 7, 15, 16, Block - 1, Block, Block + 5, values - 17, values - 4, values - 3, values - 1};
  const LibraryFolder folder;
  const std::vector<LibraryKind> kinds = AllKinds();
  const LibraryKind& kind = kinds[static_cast<size_t>(Kind::Meshes)];
  const double damages[] = {double(NotANumber), double(Infinite), 1e300, -1001.0, 1e30};
  for (size_t place : places) {
    for (size_t d = 0; d < std::size(damages); ++d) {
      const double value = damages[d];
      SCOPED_TRACE(std::to_string(place) + ": " + std::to_string(value));
      std::vector<ItemSpec> damaged = teeth;
      damaged[1].Mesh.Points[place] = value;
      const std::string name =
          "Malha " + std::to_string(place) + " " + std::to_string(d) + " " + testing::PrintToString(GetParam());
      const Loaded loaded = LoadFile(folder, kind, name, ItemFile(TeethHeader(), damaged));
      EXPECT_EQ(loaded.Kept, std::vector<std::vector<std::string>>{{"Pré-molar"}});
      const bool number = std::isfinite(float(value));
      EXPECT_EQ(loaded.Warnings, std::vector<std::string>{LeftOut(
                                     name + kind.Extension, number ? "o item Canino está fora do alcance das vistas"
                                                                   : Sentence("o item Canino"))});
    }
  }
}

TEST(CQlmLibraryFileNonNumbers, SaveRefusesAnItemHoldingOneNamingItAndKeepsThePreviousFile) {
  struct Case {
    const char* Name;
    Kind Which;
    std::function<void(vtkLibrary*)> Damage;
    const char* Holder;
  };
  const Case cases[] = {
      {"tooth colour", Kind::Teeth,
       [](vtkLibrary* l) { vtkGeomsLib::SafeDownCast(l)->GetItem(0)->Color[1] = Infinite; }, "o item Pré-molar"},
      {"tooth mesh point", Kind::Teeth,
       [](vtkLibrary* l) { vtkGeomsLib::SafeDownCast(l)->GetItem(0)->Mesh->GetPoints()->SetPoint(2, 0, NotANumber, 0); },
       "o item Pré-molar"},
      {"endodontic section colour", Kind::Endodontic,
       [](vtkLibrary* l) { vtkEndoImpLib::SafeDownCast(l)->GetItem(0)->GetSection(0, 2)->Color[2] = NotANumber; },
       "o item Lima K"},
      {"implant washer distance", Kind::Implants,
       [](vtkLibrary* l) { vtkImplantLib::SafeDownCast(l)->GetImplant(1)->WasherDistance = NotANumber; },
       "o implante CM 3.5x13 17°"},
      {"component length", Kind::Implants,
       [](vtkLibrary* l) { vtkImplantLib::SafeDownCast(l)->GetComponent(0)->Length = -Infinite; },
       "o componente Pilar reto"},
  };
  const LibraryFolder folder;
  const std::vector<LibraryKind> kinds = AllKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const LibraryKind& kind = kinds[static_cast<size_t>(c.Which)];
    const std::string path = folder.File("Guardada" + kind.Extension);
    QlmBytes::WriteFile(path, kind.Fixture);
    vtkSmartPointer<vtkLibrary> library = kind.NewLibrary();
    library->Name = "Guardada";
    CString reason;
    ASSERT_EQ(kind.Load(library, reason), 1) << reason.Str();
    library->Name = "Guardada";
    c.Damage(library);
    CQlmScriptedPrompter prompter;
    prompter.QueueAnswer(QlmAnswer::Yes);
    EXPECT_EQ(kind.Save(library, reason), 0);
    EXPECT_EQ(reason.Str(), Sentence(c.Holder));
    EXPECT_EQ(QlmBytes::ReadFile(path), kind.Fixture);
    EXPECT_EQ(folder.AllFiles().size(), 1u) << "no temporary file left";
    std::filesystem::remove(path);
  }
}
