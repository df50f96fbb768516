// Sizes that no view draws, in a project file: a nerve's diameter of 1e30,
// -1 or 0 (a tube across the view, turned inside out, or of no width) gives
// way to a new nerve's, and an object placed at a scale of 0 or below (its
// axes spanning no volume, or mirrored, which no tool does) is left out;
// each with one warning naming the object, the field and the value.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CreatorTest.h"
#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "QlmBytes.h"
#include "objects/CQlmNerve.h"

using namespace ProjectFixtures;

namespace {

class ProjectUndrawnSizesTest : public CreatorTest {
protected:
  // The rich project (two generic implants, two nerves) changed by `change`,
  // as a `code` file, opened as the controller's open does.
  int OpenAs(const std::function<void(CQlmProjectData&)>& change, int32_t code) {
    CQlmProjectData model;
    FillRichProject(model);
    model.Nerves[1].Name = "Nervo Direito";
    change(model);
    const std::string path = this->Folder.File("Danificado.qlm");
    QlmBytes::WriteFile(path, GenerationFixtures::File(model, code));
    this->Prompter.Messages.clear();
    return this->Controller->OpenProject(path, "Danificado", "Danificado.qlm", "qlm");
  }

  // The open project saved and read back.
  void SaveAndRead(CQlmProjectData& saved) {
    const std::string path = this->Folder.File("Salvo.qlm");
    ASSERT_EQ(this->Save(path), 1);
    ASSERT_TRUE(saved.Open(path));
  }
};

// The placement `matrix` (row by row) with its turn scaled by (x, y, z).
void Scale(double (&matrix)[16], double x, double y, double z) {
  const double by[3] = {x, y, z};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) matrix[4 * row + column] *= by[column];
  }
}

TEST_F(ProjectUndrawnSizesTest, ANerveDiameterNoViewDrawsGivesWayToANewNervesNamingIt) {
  struct Case {
    int32_t Code;
    float Diameter;
    const char* Value;
  };
  const Case cases[] = {{800901, 1e30f, "1e+30"}, {800701, -1.0f, "-1"}, {800001, 0.0f, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    ASSERT_EQ(this->OpenAs([&c](CQlmProjectData& m) { m.Nerves[1].Diameter = c.Diameter; }, c.Code), 1);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(),
              std::string("O projeto está danificado: o campo Diâmetro do nervo Nervo Direito tem o valor ") + c.Value +
                  ", fora do intervalo acima de 0 e até 1000.\nO projeto será aberto com 3.00 nesse campo.");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Warning);
    CQlmProjectData saved;
    this->SaveAndRead(saved);
    ASSERT_EQ(saved.Nerves.size(), 2u);
    EXPECT_EQ(saved.Nerves[1].Diameter, CQlmNerve::NewDiameter);
    EXPECT_EQ(saved.Nerves[0].Diameter, 2.5f) << "the other nerve keeps its own";
    this->ReplaceController();
  }
}

TEST_F(ProjectUndrawnSizesTest, AnObjectPlacedAtAScaleNoViewDrawsIsLeftOutNamingIt) {
  struct Case {
    const char* Name;
    int32_t Code;
    std::function<void(CQlmProjectData&)> Damage;
    const char* Field;  // the holder and the value
    std::function<bool(const CQlmProjectData&)> Kept;  // what the saved project holds of the others
  };
  const Case cases[] = {
      {"implant scale 0", 800901, [](CQlmProjectData& m) { Scale(m.Implants[1].Matrix, 0, 0, 0); },
       "do implante 2 tem o valor 0",
       [](const CQlmProjectData& s) { return s.Implants.size() == 1 && s.Implants[0].Number == 1; }},
      {"implant mirrored", 800501, [](CQlmProjectData& m) { Scale(m.Implants[0].Matrix, 1, -1, 1); },
       "do implante 1 tem o valor -1",
       [](const CQlmProjectData& s) { return s.Implants.size() == 1 && s.Implants[0].Number == 2; }},
      {"tooth of no depth", 800901,
       [](CQlmProjectData& m) {
         m.Teeth = {LibraryObject(2, "Dentes", " 7", "Incisivo central")};
         Scale(m.Teeth[0].Matrix, 1, 1, 0);
       },
       "do dente Incisivo central tem o valor 0", [](const CQlmProjectData& s) { return s.Teeth.empty(); }},
      {"library mesh scale -1", 800901,
       [](CQlmProjectData& m) {
         m.LibraryMeshes = {LibraryObject(1, "Malhas", " 5", "Barra")};
         Scale(m.LibraryMeshes[0].Matrix, -1, -1, -1);
       },
       "da geometria Barra tem o valor -1", [](const CQlmProjectData& s) { return s.LibraryMeshes.empty(); }},
      {"endodontic scale 0", 800901,
       [](CQlmProjectData& m) {
         m.Endodontic = {MultiPart(2, "Endo", " 9", "Lima", {"K15"})};
         Scale(m.Endodontic[0].Matrix, 0, 0, 0);
       },
       "do implante endodôntico Lima tem o valor 0", [](const CQlmProjectData& s) { return s.Endodontic.empty(); }},
      {"orthodontic scale -1", 800901,
       [](CQlmProjectData& m) {
         m.Orthodontic = {MultiPart(1, "Orto", " 3", "Braquete", {"Base"})};
         Scale(m.Orthodontic[0].Matrix, -1, 1, 1);
       },
       "do implante ortodôntico Braquete tem o valor -1",
       [](const CQlmProjectData& s) { return s.Orthodontic.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(this->OpenAs(c.Damage, c.Code), 1);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), std::string("O projeto está danificado: o campo Escala ") +
                                                         c.Field +
                                                         ", fora do intervalo acima de 0.\nO projeto será aberto "
                                                         "sem esse objeto.");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    CQlmProjectData saved;
    this->SaveAndRead(saved);
    EXPECT_TRUE(c.Kept(saved));
    this->ReplaceController();
  }
}

}  // namespace
