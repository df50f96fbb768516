// Values that are not numbers (NaN, infinities) in files of the serialised
// generations, opened as File/Abrir opens them: an imported object whose
// mesh has such a point, and in 645789 an implant or ruler that holds one,
// is left out with a warning naming it; the others keep what the file gave
// them, and the project then saves without a value that is not a number.
#include <gtest/gtest.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SerialisedCreatorTest.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmObject.h"
#include "objects/CQlmObjectList.h"
#include "objects/CQlmRullers.h"
#include "toolkit/QlmMeshNumbers.h"
#include "toolkit/vtkRullerSource.h"

using namespace SerialisedFixtures;

namespace {

// The cases use a quiet NaN and both signs of infinity, each in a different kind of holder.
constexpr float Infinite = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Names are collected in list order, so a comparison checks both which objects were kept and their
// order.
std::vector<CString> ObjectNames(CQlmQuorvantile& q) {
  std::vector<CString> names;
  q.Geometries->GetObjectList().ForEach([&names](const CQlmObject* object) { names.push_back(object->Name); });
  return names;
}

std::vector<int> ImplantNumbers(CQlmQuorvantile& q) {
  std::vector<int> numbers;
  q.ImplantContainer->GetList3D()->ForEach([&numbers](const CQlmImplant3D* implant) {
    numbers.push_back(implant->GetNumber());
  });
  return numbers;
}

// Only the y coordinate of point 0 becomes a non-number. It is called on the source before the
// file is built, so the file carries the value.
void DamageFirstPoint(CQlmQuorvantile& q, int object, float value) {
  q.Geometries->GetObjectList().GetListItemAt(object)->GetPolyData()->GetPoints()->SetPoint(0, 1.0, value, 2.0);
}

class SerialisedNonNumbersTest : public SerialisedCreatorTest {};

}  // namespace

TEST_F(SerialisedNonNumbersTest, AnObjectHoldingOneIsLeftOutWithAWarningNamingItAndTheProjectSaves) {
  struct Case {
    const char* Name;
    int32_t Code;
    std::function<void(CQlmQuorvantile&)> Damage;
    const char* Holder;
    std::function<void(CQlmQuorvantile&)> Kept;  // what the project holds of the others
  };
  // The expected names are captured by value, so each case's checker outlives the temporary list
  // it was given.
  const auto objectsKept = [](std::vector<CString> names) {
    return [names](CQlmQuorvantile& q) { EXPECT_EQ(ObjectNames(q), names); };
  };
  // The 445890 case damages object 1 and writes no names. The warning therefore names the object
  // by its position counted from 1, and the object kept has an empty name.
  const Case cases[] = {
      {"767768 object point NaN", 767768, [](CQlmQuorvantile& q) { DamageFirstPoint(q, 0, NaN); },
       "o objeto importado Guia cirúrgica", objectsKept({"Modelo inferior"})},
      {"445890 object point infinite, no names", 445890, [](CQlmQuorvantile& q) { DamageFirstPoint(q, 1, Infinite); },
       "o objeto importado 2", objectsKept({""})},
      {"645789 object point -infinite", 645789, [](CQlmQuorvantile& q) { DamageFirstPoint(q, 0, -Infinite); },
       "o objeto importado Guia cirúrgica",
       [](CQlmQuorvantile& q) {
         // ASSERT here returns only from this lambda, so the two checks that follow are skipped
         // when the wrong object was kept.
         ASSERT_EQ(ObjectNames(q), std::vector<CString>{"Modelo inferior"});
         // Its own cut visibilities, not those of the object left out.
         const int* shown = q.Geometries->GetObjectList().GetFirst()->CutShown;
         // {0, 1, 1} is what FillModel gives Modelo inferior; Guia cirúrgica, the object left out,
         // had {1, 0, 0}, so visibilities shifted from it would show here.
         EXPECT_EQ(std::vector<int>(shown, shown + 3), (std::vector<int>{0, 1, 1}));
         EXPECT_EQ(ImplantNumbers(q), (std::vector<int>{1, 2}));
       }},
      {"645789 implant placement NaN", 645789,
       [](CQlmQuorvantile& q) {
         // vtkMatrix4x4 elements are row-major, so index 7 is row 1, column 3, the y translation;
         // the damaged copy is then set back on the implant.
         CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(0);
         double elements[16];
         std::copy_n(&implant.GetMatrix()->Element[0][0], 16, elements);
         elements[7] = NaN;
         implant.SetMatrix(elements);
       },
       "o implante 1",
       [](CQlmQuorvantile& q) {
         // Only implant 1 is left out; both imported objects are untouched.
         EXPECT_EQ(ImplantNumbers(q), std::vector<int>{2});
         EXPECT_EQ(ObjectNames(q).size(), 2u);
       }},
      {"645789 axial ruler end infinite", 645789,
       [](CQlmQuorvantile& q) { q.Rullers->GetListAxial()->GetFirst()->GetSource()->SetPoint2(0.5f, Infinite, 0.0f); },
       "a régua 1 da vista axial",
       [](CQlmQuorvantile& q) {
         // Each list holds one ruler from the model, and only the axial list loses it.
         EXPECT_EQ(q.Rullers->GetListAxial()->GetCount(), 0);
         EXPECT_EQ(q.Rullers->GetListPanoramic()->GetCount(), 1);
         EXPECT_EQ(q.Rullers->GetListCross()->GetCount(), 1);
       }},
      {"645789 cross-section ruler colour NaN", 645789,
       [](CQlmQuorvantile& q) { q.Rullers->GetListCross()->GetFirst()->SetColor(1.0f, NaN, 0.0f); },
       "a régua 1 da vista transversal",
       [](CQlmQuorvantile& q) {
         // A non-number colour, and not only a non-number point, is enough to leave a ruler out.
         EXPECT_EQ(q.Rullers->GetListCross()->GetCount(), 0);
         EXPECT_EQ(q.Rullers->GetListAxial()->GetCount(), 1);
       }},
  };
  // All cases share one source and one path, Antigo.qlm, rewritten for each case. The messages are
  // cleared first, so the single warning counted comes from this open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage(*this->Source);
    // Any code other than 767768 and 445890 builds a 645789 file with default sections.
    const FileBuilder file = c.Code == 767768   ? Build767768(*this->Source, Trailer767768{})
                             : c.Code == 445890 ? Build445890(*this->Source, ModelViewValues())
                                                : Build645789(*this->Source, ModelViewValues(), Sections645789{});
    const std::string path = this->Folder.File("Antigo.qlm");
    QlmBytes::WriteFile(path, file.Data());
    this->Prompter.Messages.clear();
    // The open still returns 1 despite the damage, and LoadedVersion shows which generation was
    // read.
    ASSERT_EQ(this->Controller->OpenProject(path, "Antigo", "Antigo.qlm", "qlm"), 1);
    EXPECT_EQ(this->Controller->LoadedVersion, c.Code);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(), "O projeto está danificado: " + std::string(c.Holder) +
                                                         " tem um valor que não é um número.\n"
                                                         "O projeto será aberto sem esse objeto.");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Warning);
    c.Kept(*this->Controller);

    // The save is read back apart from the controller. Its object and implant counts must equal
    // what the controller kept, and no mesh may hold a non-number.
    const std::string saved = this->Folder.File("Salvo.qlm");
    ASSERT_EQ(this->Controller->SaveProject(saved, "Salvo.qlm"), 1);
    CQlmProjectData reread;
    ASSERT_TRUE(reread.Open(saved));
    EXPECT_EQ(reread.Geometries.size(), ObjectNames(*this->Controller).size());
    for (const CQlmGeometryRecord& geometry : reread.Geometries) EXPECT_FALSE(QlmMeshNumbers::HoldsNonNumber(geometry.Mesh));
    EXPECT_EQ(reread.Implants.size(), ImplantNumbers(*this->Controller).size());
    this->ReplaceController();  // and the source: the next case damages the model afresh
  }
}
