// "Criar/Editar Biblioteca Dentes" on the sample project, driven by mouse
// and keys: a library made from the real spider is saved, listed by the
// teeth chooser, chosen, and a tooth placed from it shows in the views.
#include <vtkActor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

#include "../libraries/editors/EditorDriver.h"
#include "../libraries/editors/StlFixtures.h"
#include "QlmLibraryFolderFiles.h"
#include "SampleCrowns.h"
#include "SampleProjectFixture.h"
#include "libraries/CDialogSelImpLib.h"
#include "libraries/editors/CDialogDentesLib.h"
#include "libraries/vtkGeomsLib.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeom3D.h"
#include "views/CAxialWnd.h"
#include "views/CQlm3DWindow.h"

namespace {

using namespace EditorDriver;
using Kind = CQlmQuorvantile::LibraryKind;

class LibraryEditorSampleTest : public SampleProjectFixture {
protected:
  void WriteSettings() override {
    std::string why;
    if (!QlmLibraryFolderFiles::WriteMeshLibrary("Bichos", ".dnt", why)) GTEST_SKIP() << why;
    ProjectFrameFixture::LibrariesFound[Kind::Teeth] = 1;
  }
};

TEST_F(LibraryEditorSampleTest, ALibraryMadeInTheEditorIsListedChosenAndItsToothShows) {
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
  CQlmQuorvantile& q = *this->Q;
  DialogScript script;
  script.Then([&](CDialog& editor) {
    script.Then(PlaceStl(this->Prompter, QlmTestData::Path(StlFixtures::Spider).string(), "Aranha", QlmRgb{255, 0, 0}));
    Click(editor, CDialogDentesLib::AddID);
    Type(editor, CQlmLibraryEditor::PlatformID, "Minha");
    Click(editor, IDOK);
    Click(editor, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  this->Frame->RunCommand(33217);
  EXPECT_EQ(script.Shown, (std::vector<UINT>{CDialogDentesLib::TemplateID, CDialogImportGeometry::TemplateID}));
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Biblioteca Minha.dnt salva com sucesso"));
  const CStringArray& names = q.LibraryNames[Kind::Teeth];
  ASSERT_EQ(names.GetSize(), 2) << "listed again after the editor";

  std::vector<std::string> offered;
  script.Then([&](CDialog& chooser) {
    offered = Entries(chooser, CDialogSelImpLib::ListID);
    const auto row = std::find(offered.begin(), offered.end(), "Minha") - offered.begin();
    if (row < static_cast<long>(offered.size())) ClickEntry(chooser, CDialogSelImpLib::ListID, static_cast<int>(row));
    QTest::keyClick(Control(chooser, CDialogSelImpLib::ListID), Qt::Key_Return);
    return QlmOpenDialog::StillOpen;
  });
  this->Frame->RunCommand(33216);
  EXPECT_EQ(offered, (std::vector<std::string>{"Bichos", "Minha"}));
  auto* library = vtkGeomsLib::SafeDownCast(q.Libraries[Kind::Teeth]);
  ASSERT_EQ(library->Name, CString("Minha"));
  ASSERT_EQ(library->GetNumberOfItems(), 1);
  vtkGeom* spider = library->GetItem(0);

  double grey = 0.0;
  const float arch = q.PanoramicCalc->GetArchLength();
  const SampleCrowns::Vector crown = SampleCrowns::CrownPoint(q, 0.5f * arch, 0.0, HUGE_VAL, grey);
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
  ASSERT_EQ(q.DentesContainer->AddTooth(q.WindowAxial, SampleCrowns::ToPlanning(q, crown).data(), library->Name,
                                        library->Identifier, "Aranha", 0, -1),
            1);
  CQlmGeom3D* tooth = q.DentesContainer->GetList3D()->GetLast();
  EXPECT_TRUE(q.Window3D->Renderer3->HasViewProp(tooth->GetActor()));
  EXPECT_EQ(tooth->GetPlacedMesh()->GetNumberOfPolys(), spider->Mesh->GetNumberOfPolys());
}

}  // namespace
