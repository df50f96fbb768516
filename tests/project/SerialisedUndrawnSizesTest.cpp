// Sizes that no view draws in a 645789 file, opened as File/Abrir opens it:
// a nerve's diameter of -1 gives way to a new nerve's, an implant placed at
// a scale of 0 is left out, each with one warning naming the object, the
// field and the value; the project then saves what it opened.
#include <gtest/gtest.h>
#include <vtkMatrix4x4.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SerialisedCreatorTest.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerve.h"
#include "objects/CQlmNerves.h"

using namespace SerialisedFixtures;

namespace {

class SerialisedUndrawnSizesTest : public SerialisedCreatorTest {};

TEST_F(SerialisedUndrawnSizesTest, ANerveDiameterGivesWayAndAnImplantOfNoScaleIsLeftOut) {
  CQlmQuorvantile& source = *this->Source;
  source.NerveContainer->GetNerveList()->GetListItemAt(2)->SetDiameter(-1.0f);
  CQlmImplant3D& flat = *source.ImplantContainer->GetList3D()->GetListItemAt(1);
  double elements[16];
  std::copy_n(&flat.GetMatrix()->Element[0][0], 16, elements);
  for (int row = 0; row < 3; ++row) std::fill_n(elements + 4 * row, 3, 0.0);
  flat.SetMatrix(elements);
  const std::string path = this->Folder.File("Antigo.qlm");
  QlmBytes::WriteFile(path, Build645789(source, ModelViewValues(), Sections645789{}).Data());
  this->Prompter.Messages.clear();
  ASSERT_EQ(this->Controller->OpenProject(path, "Antigo", "Antigo.qlm", "qlm"), 1);
  std::vector<std::string> texts;
  for (const auto& message : this->Prompter.Messages) texts.push_back(message.Text.Str());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "O projeto está danificado: o campo Escala do implante 2 tem o valor 0, fora do intervalo "
                       "acima de 0.\nO projeto será aberto sem esse objeto.",
                       "O projeto está danificado: o campo Diâmetro do nervo Nervo Esquerdo tem o valor -1, fora do "
                       "intervalo acima de 0 e até 1000.\nO projeto será aberto com 3.00 nesse campo."}));

  const std::string saved = this->Folder.File("Salvo.qlm");
  ASSERT_EQ(this->Controller->SaveProject(saved, "Salvo.qlm"), 1);
  CQlmProjectData reread;
  ASSERT_TRUE(reread.Open(saved));
  ASSERT_EQ(reread.Implants.size(), 1u);
  EXPECT_EQ(reread.Implants[0].Number, 1);
  ASSERT_EQ(reread.Nerves.size(), 3u);
  EXPECT_EQ(reread.Nerves[2].Diameter, CQlmNerve::NewDiameter);
}

}  // namespace
