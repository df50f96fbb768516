// Values that are not numbers (NaN, infinities) in a project file and in a
// project being saved. A file's object holding one opens left out, with a
// warning naming it; a value only shown or carried gives way to a new
// project's; the save never writes one, and a save that meets one fails
// naming what holds it, with the previous file kept.
#include <gtest/gtest.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "CreatorTest.h"
#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "QlmBytes.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmNerve.h"
#include "objects/CQlmObject.h"
#include "objects/CQlmObjectList.h"
#include "project/CQlmProjectCreator202106.h"

using namespace ProjectFixtures;

namespace {

constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinite = std::numeric_limits<float>::infinity();

class ProjectNonNumbersTest : public CreatorTest {
protected:
  // The rich project with named nerves (the second one of 50 points a line).
  static void FillModel(CQlmProjectData& model) {
    FillRichProject(model);
    model.Nerves[1].Name = "Nervo Direito";
  }

  // `model` as a `code` file, written value by value, read by the reader chain's creator.
  int OpenAs(const CQlmProjectData& model, int32_t code) {
    const std::string path = this->Folder.File("Danificado.qlm");
    QlmBytes::WriteFile(path, GenerationFixtures::File(model, code));
    return this->Controller->OpenProject(path, "Danificado", "Danificado.qlm", "qlm");
  }

  // The open project saved and read back.
  void SaveAndRead(CQlmProjectData& saved) {
    const std::string path = this->Folder.File("Salvo.qlm");
    ASSERT_EQ(this->Save(path), 1);
    ASSERT_TRUE(saved.Open(path));
  }
};

std::string LeftOut(const std::string& named) {
  return "O projeto está danificado: " + named +
         " tem um valor que não é um número.\nO projeto será aberto sem esse objeto.";
}

// How many imported geometries and objects placed in the project `data` holds.
size_t ObjectCount(const CQlmProjectData& data) {
  return data.Geometries.size() + data.Implants.size() + data.Orthodontic.size() + data.Endodontic.size() +
         data.LibraryMeshes.size() + data.Teeth.size() + data.Rulers3D.size() + data.Nerves.size() +
         data.RulersAxial.size() + data.RulersPanoramic.size() + data.RulersCross.size();
}

// Where buffer `index` of a geometry block starts, after its length: the
// mesh codec's box, XMin, XMax, YMin, YMax, ZMin, ZMax.
size_t BufferStart(vtkUnsignedCharArray* block, int index) {
  size_t offset = 0;
  for (int k = 0; k < index; ++k) {
    int32_t length = 0;
    std::memcpy(&length, block->GetPointer(static_cast<vtkIdType>(offset)), 4);
    offset += 4 + static_cast<size_t>(length);
  }
  return offset + 4;
}

void PokeBox(vtkUnsignedCharArray* block, int index, int value, float number) {
  std::memcpy(block->GetPointer(static_cast<vtkIdType>(BufferStart(block, index) + 4 * value)), &number, 4);
}

// The block's bytes from buffer `first` (with its length) to buffer `end`.
QlmBytes::Bytes BlockPart(vtkUnsignedCharArray* block, int first, int end) {
  const auto* bytes = block->GetPointer(0);
  return QlmBytes::Bytes(bytes + BufferStart(block, first) - 4, bytes + BufferStart(block, end) - 4);
}

}  // namespace

// One object of the file holds a value that is not a number: the project
// opens without it, after one warning naming it, and saves with the others.
// An orthodontic, endodontic, library-mesh or tooth object left out is not
// looked up in the libraries (none is installed here).
TEST_F(ProjectNonNumbersTest, AnObjectHoldingANonNumberIsLeftOutWithAWarningNamingIt) {
  struct Case {
    const char* Name;
    int32_t Code;
    std::function<void(CQlmProjectData&)> Damage;
    const char* Named;
    std::function<bool(const CQlmProjectData&)> Kept;  // the saved project holds the others
  };
  const auto nervesKept = [](const char* name) {
    return [name](const CQlmProjectData& saved) { return saved.Nerves.size() == 1 && saved.Nerves[0].Name == name; };
  };
  // The geometry kept, with the bytes its buffer had in the file.
  CQlmProjectData fresh;
  FillModel(fresh);
  const auto geometryKept = [&fresh](int kept) {
    const QlmBytes::Bytes buffer = BlockPart(fresh.GeometryBlock, kept, kept + 1);
    const CString name = fresh.Geometries[static_cast<size_t>(kept)].Name;
    return [buffer, name](const CQlmProjectData& saved) {
      return saved.Geometries.size() == 1 && saved.Geometries[0].Name == name &&
             BlockPart(saved.GeometryBlock, 0, 1) == buffer;
    };
  };
  const Case cases[] = {
      {"nerve point NaN", 800901, [](CQlmProjectData& m) { m.Nerves[0].Axial.Points[1][0] = NotANumber; },
       "o nervo Nervo Esquerdo 02", nervesKept("Nervo Direito")},
      {"nerve point infinite", 800701, [](CQlmProjectData& m) { m.Nerves[1].Panoramic.Points[49][2] = Infinite; },
       "o nervo Nervo Direito", nervesKept("Nervo Esquerdo 02")},
      {"nerve point -infinite", 800501, [](CQlmProjectData& m) { m.Nerves[0].Axial.Points[0][1] = -Infinite; },
       "o nervo Nervo Esquerdo 02", nervesKept("Nervo Direito")},
      {"nerve diameter NaN", 800001, [](CQlmProjectData& m) { m.Nerves[1].Diameter = NotANumber; },
       "o nervo Nervo Direito", nervesKept("Nervo Esquerdo 02")},
      {"implant placement NaN", 800901, [](CQlmProjectData& m) { m.Implants[1].Matrix[7] = NotANumber; },
       "o implante 2", [](const CQlmProjectData& s) { return s.Implants.size() == 1 && s.Implants[0].Number == 1; }},
      {"implant colour infinite", 800701, [](CQlmProjectData& m) { m.Implants[0].ScrewColor[1] = Infinite; },
       "o implante 1", [](const CQlmProjectData& s) { return s.Implants.size() == 1 && s.Implants[0].Number == 2; }},
      {"3D ruler end infinite", 800901, [](CQlmProjectData& m) { m.Rulers3D[0].Point2[0] = Infinite; },
       "a régua 1 da vista 3D",
       [](const CQlmProjectData& s) { return s.Rulers3D.size() == 1 && s.Rulers3D[0].Point2[0] == 0.0f; }},
      {"axial ruler start NaN", 800901, [](CQlmProjectData& m) { m.RulersAxial[0].Point1[2] = NotANumber; },
       "a régua 1 da vista axial", [](const CQlmProjectData& s) { return s.RulersAxial.empty(); }},
      {"cross-section ruler colour NaN", 800701, [](CQlmProjectData& m) { m.RulersCross[1].Color[0] = NotANumber; },
       "a régua 2 da vista transversal",
       [](const CQlmProjectData& s) { return s.RulersCross.size() == 1 && s.RulersCross[0].Point2[0] == 8.75f; }},
      {"panoramic ruler end NaN", 800001,
       [](CQlmProjectData& m) {
         m.RulersPanoramic = {CQlmRullerRecord()};
         m.RulersPanoramic[0].Point2[1] = NotANumber;
       },
       "a régua 1 da vista panorâmica", [](const CQlmProjectData& s) { return s.RulersPanoramic.empty(); }},
      {"orthodontic placement NaN", 800901,
       [](CQlmProjectData& m) {
         m.Orthodontic = {MultiPart(1, "Orto", " 3", "Braquete", {"Base"})};
         m.Orthodontic[0].Matrix[3] = NotANumber;
       },
       "o implante ortodôntico Braquete", [](const CQlmProjectData& s) { return s.Orthodontic.empty(); }},
      {"endodontic part colour infinite", 800901,
       [](CQlmProjectData& m) {
         m.Endodontic = {MultiPart(2, "Endo", " 9", "Lima", {"K15"})};
         m.Endodontic[0].Parts[0].Color[2] = -Infinite;
       },
       "o implante endodôntico Lima", [](const CQlmProjectData& s) { return s.Endodontic.empty(); }},
      {"library mesh colour NaN", 800901,
       [](CQlmProjectData& m) {
         m.LibraryMeshes = {LibraryObject(1, "Malhas", " 5", "Barra")};
         m.LibraryMeshes[0].Color[0] = NotANumber;
       },
       "a geometria Barra", [](const CQlmProjectData& s) { return s.LibraryMeshes.empty(); }},
      {"imported geometry spanning beyond the floats", 800901,
       [](CQlmProjectData& m) {
         PokeBox(m.GeometryBlock, 1, 0, -3e38f);
         PokeBox(m.GeometryBlock, 1, 1, 3e38f);
       },
       "o objeto importado Modelo inferior", geometryKept(0)},
      {"imported geometry box NaN", 800701, [](CQlmProjectData& m) { PokeBox(m.GeometryBlock, 0, 3, NotANumber); },
       "o objeto importado Guia cirúrgica", geometryKept(1)},
      {"tooth placement infinite", 800901,
       [](CQlmProjectData& m) {
         m.Teeth = {LibraryObject(2, "Dentes", " 7", "Incisivo central")};
         m.Teeth[0].Matrix[11] = Infinite;
       },
       "o dente Incisivo central", [](const CQlmProjectData& s) { return s.Teeth.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CQlmProjectData model;
    FillModel(model);
    c.Damage(model);
    CQlmProjectData held;  // what the generation's file holds of the model
    FillModel(held);
    c.Damage(held);
    GenerationFixtures::DropWhatItLacks(held, c.Code);
    this->Prompter.Messages.clear();
    ASSERT_EQ(this->OpenAs(model, c.Code), 1);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text, CString(LeftOut(c.Named)));
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Warning);
    CQlmProjectData saved;
    this->SaveAndRead(saved);
    EXPECT_EQ(ObjectCount(saved), ObjectCount(held) - 1);
    EXPECT_TRUE(c.Kept(saved));
    this->ReplaceController();
  }
}

// The slots after a nerve line's points are read and dropped: a value there
// that is not a number leaves the nerve in, and the save holds zeros there.
TEST_F(ProjectNonNumbersTest, ANerveLinesUnusedSlotsAreDropped) {
  CQlmProjectData model;
  FillModel(model);
  QlmBytes::Bytes file = GenerationFixtures::File(model, 800901);
  // The first nerve's axial line: its last (third) point, then the unused slots.
  const float last[3] = {model.Nerves[0].Axial.Points[2][0], 0.0f, 0.0f};
  const auto* pattern = reinterpret_cast<const uint8_t*>(last);
  const auto found = std::search(file.begin(), file.end(), pattern, pattern + sizeof last);
  ASSERT_NE(found, file.end());
  ASSERT_EQ(std::search(found + 1, file.end(), pattern, pattern + sizeof last), file.end());
  const size_t slot3 = static_cast<size_t>(found - file.begin()) + sizeof last;
  std::memcpy(file.data() + slot3 + 8, &NotANumber, 4);
  std::memcpy(file.data() + slot3 + 46 * 12, &Infinite, 4);
  const std::string path = this->Folder.File("Sobras.qlm");
  QlmBytes::WriteFile(path, file);
  ASSERT_EQ(this->Controller->OpenProject(path, "Sobras", "Sobras.qlm", "qlm"), 1);
  EXPECT_TRUE(this->Prompter.Messages.empty());
  CQlmProjectData saved;
  this->SaveAndRead(saved);
  ASSERT_EQ(saved.Nerves.size(), 2u);
  const CQlmNerveRecord::Line& line = saved.Nerves[0].Axial;
  EXPECT_EQ(line.Count, 3);
  EXPECT_EQ(line.Points[2][0], -12.25f);
  EXPECT_EQ(line.Points[3][2], 0.0f);
  EXPECT_EQ(line.Points[49][0], 0.0f);
}

// The file's values that are only shown or carried and are not numbers
// become those of a new project: an imported geometry's colours, opacity,
// matrix and points (the object and its mesh stay), the implant defaults,
// the reformat state saved with the sagittal/coronal mode (a saved arch with
// such a point is none) and the report pages' paper ratio and scale; without
// a word but for a tool-bar value of the implant defaults, which is named.
TEST_F(ProjectNonNumbersTest, ValuesOnlyShownOrCarriedGiveWayToThoseOfANewProject) {
  CQlmProjectData model;
  FillModel(model);
  CQlmGeometryRecord& geometry = model.Geometries[1];
  geometry.Color[0] = NotANumber;
  geometry.Color2[2] = Infinite;
  geometry.Opacity = -Infinite;
  geometry.Matrix[5] = NotANumber;
  geometry.Points[9][2] = Infinite;
  model.ImplantDefaults.Diameter = NotANumber;
  model.ImplantDefaults.Colors[2][1] = Infinite;
  model.Values.SagittalCoronal = 0;
  model.Values.Saved.SectionSpacing = NotANumber;
  model.Values.Saved.ArchPoints[3][1] = NotANumber;  // one of the 9 saved points
  model.Values.Saved.ArchPoints[20][0] = -Infinite;
  CQlmPrintTemplate& page = *model.Report->templates.GetAt(0);
  page.paperRatio = NotANumber;
  page.cells.GetAt(0)->scale = Infinite;

  ASSERT_EQ(this->OpenAs(model, 800901), 1);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            CString("O projeto está danificado: o campo Diam Impl tem um valor que não é um número.\nO projeto será "
                    "aberto com 3.50 nesse campo."));
  CQlmProjectData saved;
  this->SaveAndRead(saved);
  ASSERT_EQ(saved.Geometries.size(), 2u);
  const CQlmGeometryRecord& object = saved.Geometries[1];
  EXPECT_EQ(object.Name, "Modelo inferior");
  EXPECT_EQ(object.Mesh->GetNumberOfPolys(), model.Geometries[1].Mesh->GetNumberOfPolys());
  EXPECT_FLOAT_EQ(object.Color[0], 0.95f);
  EXPECT_FLOAT_EQ(object.Color[1], 0.25f);
  EXPECT_FLOAT_EQ(object.Color2[2], 1.0f);
  EXPECT_FLOAT_EQ(object.Opacity, 0.65f);
  EXPECT_EQ(object.Matrix[5], 0.0);
  EXPECT_EQ(object.Points[9][2], 0.0f);
  EXPECT_EQ(object.ReservedValue2, 41);
  EXPECT_FLOAT_EQ(saved.ImplantDefaults.Diameter, 3.5f);
  EXPECT_FLOAT_EQ(saved.ImplantDefaults.Colors[2][1], 0.5f);
  EXPECT_EQ(saved.ImplantDefaults.Flip, 1);
  const CQlmDocumentValues::SavedReformat& reformat = saved.Values.Saved;
  EXPECT_FLOAT_EQ(reformat.SectionSpacing, 1.0f);
  EXPECT_EQ(reformat.ArchPointCount, 0);
  EXPECT_EQ(reformat.ArchPoints[3][1], 0.0f);
  EXPECT_EQ(reformat.ArchPoints[20][0], 0.0f);
  EXPECT_EQ(reformat.ArchPoints[8][0], 36.0f);
  ASSERT_EQ(saved.Report->templates.GetCount(), 2);
  EXPECT_FLOAT_EQ(saved.Report->templates.GetAt(0)->paperRatio, 0.707f);
  EXPECT_EQ(saved.Report->templates.GetAt(0)->cells.GetAt(0)->scale, -1.0f);
  EXPECT_FLOAT_EQ(saved.Report->templates.GetAt(1)->paperRatio, 0.708f);
}

// A value that is not a number in the project being saved: the save fails
// naming what holds it (the project itself when no object does), and the
// file at the path is the one that was there.
TEST_F(ProjectNonNumbersTest, ASaveThatMeetsANonNumberFailsNamingItAndKeepsThePreviousFile) {
  struct Case {
    const char* Name;
    std::function<void(CQlmQuorvantile&)> Damage;
    const char* Holder;
  };
  const Case cases[] = {
      {"nerve point",
       [](CQlmQuorvantile& q) {
         CQlmNerve& nerve = *q.NerveContainer->GetNerveList()->GetListItemAt(1);
         CQlmNerveRecord record;
         record.CaptureFrom(nerve);
         record.Axial.Points[7][1] = NotANumber;
         ASSERT_TRUE(nerve.GetAxialLine().SetPoints(record.Axial.Count, &record.Axial.Points[0][0]));
       },
       "o nervo Nervo Direito"},
      {"imported object opacity",
       [](CQlmQuorvantile& q) { q.Geometries->GetObjectList().GetFirst()->SetOpacity(Infinite); },
       "o objeto importado Guia cirúrgica"},
      {"imported object mesh, its block made anew",
       [](CQlmQuorvantile& q) {
         q.Creator202106->HasGeometryBlock = 0;
         q.Geometries->GetObjectList().GetFirst()->GetPolyData()->GetPoints()->SetPoint(3, 0, NotANumber, 0);
       },
       "o objeto importado Guia cirúrgica"},
      {"imported object mesh 6e38 across, beyond the floats of the block's box, its block made anew",
       [](CQlmQuorvantile& q) {
         q.Creator202106->HasGeometryBlock = 0;
         vtkPoints* points = q.Geometries->GetObjectList().GetFirst()->GetPolyData()->GetPoints();
         points->SetPoint(0, -3e38, 0, 0);
         points->SetPoint(1, 3e38, 0, 0);
       },
       "o objeto importado Guia cirúrgica"},
      {"imported object buffer in the kept block",
       [](CQlmQuorvantile& q) { PokeBox(q.Creator202106->GeometryBlock, 1, 4, -Infinite); },
       "o objeto importado Modelo inferior"},
      {"saved reformat", [](CQlmQuorvantile& q) { q.SavedReformat.CurveSpacing = NotANumber; }, "o projeto"},
  };
  CQlmProjectData model;
  FillModel(model);
  const QlmBytes::Bytes file = GenerationFixtures::File(model, 800901);
  const std::string path = this->Folder.File("Paciente.qlm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QlmBytes::WriteFile(path, file);
    ASSERT_EQ(this->Controller->OpenProject(path, "Paciente", "Paciente.qlm", "qlm"), 1);
    c.Damage(*this->Controller);
    this->Prompter.Messages.clear();
    EXPECT_EQ(this->Controller->SaveProject(path, "Paciente.qlm"), 0);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text,
              CString("Erro ao salvar Paciente.qlm: " + std::string(c.Holder) + " tem um valor que não é um número"));
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Erro"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
    EXPECT_EQ(QlmBytes::ReadFile(path), file);
    this->ReplaceController();
  }
}
