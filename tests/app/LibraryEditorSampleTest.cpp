// The library editors on the sample project, driven by mouse and keys:
// "Criar/Editar Biblioteca Dentes" saves a library made from the real
// spider, which the teeth chooser lists and a tooth placed from it shows in
// the views; "Criar/Editar Biblioteca Implante" saves an implant with its
// component, which "Insere Imp. Personalizado" places with the editor's
// washer colour on its guide ring; an implant typed with commas and saved
// over the library in use shows at once on the implant tool bar.
#include <vtkActor.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

#include "../editors/EditorDriver.h"
#include "../editors/StlFixtures.h"
#include "QlmComboEntries.h"
#include "QlmLibraryFolderFiles.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleProjectFixture.h"
#include "editors/CDialogDentesLib.h"
#include "editors/CDialogImplantLib.h"
#include "editors/QlmStlImport.h"
#include "libraries/CDialogSelImpLib.h"
#include "libraries/vtkGeomsLib.h"
#include "libraries/vtkImplantCustom.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantRing3D.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "views/CAxialWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStyle2.h"

namespace {

using namespace EditorDriver;
using Kind = CQlmQuorvantile::LibraryKind;

// The chooser's entry `name` clicked and confirmed with Enter.
DialogScript::Step ChooseLibrary(const char* name, std::vector<std::string>& offered) {
  // Records every chooser entry into `offered` before anything else, so the test can compare the
  // list even when `name` is missing. Enter is pressed in either case, and the step reports
  // StillOpen.
  return [name, &offered](CDialog& chooser) {
    offered = Entries(chooser, CDialogSelImpLib::ListID);
    // std::find yields end() when `name` is absent, so row equals offered.size() and the click
    // below is skipped. For {"Bichos", "Minha"} and "Minha", row is 1.
    const auto row = std::find(offered.begin(), offered.end(), name) - offered.begin();
    if (row < static_cast<long>(offered.size())) ClickEntry(chooser, CDialogSelImpLib::ListID, static_cast<int>(row));
    QTest::keyClick(Control(chooser, CDialogSelImpLib::ListID), Qt::Key_Return);
    return QlmOpenDialog::StillOpen;
  };
}

class LibraryEditorSampleTest : public SampleProjectFixture {
protected:
  // Writes a teeth library named "Bichos" before the project opens and records that one such
  // library is expected. The test is skipped, with the reason, if the file cannot be written.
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
    // The item name "Aranha" given here is the one AddTooth asks for below.
    script.Then(PlaceStl(this->Prompter, QlmTestData::Path(StlFixtures::Spider).string(), "Aranha", QlmRgb{255, 0, 0}));
    Click(editor, CDialogDentesLib::AddID);
    Type(editor, CQlmLibraryFields::PlatformID, "Minha");
    Click(editor, IDOK);
    Click(editor, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  // Runs the command that opens the teeth editor; every step queued on `script` answers one dialog
  // in turn.
  this->Frame->RunCommand(33217);
  EXPECT_EQ(script.Shown, (std::vector<UINT>{CDialogDentesLib::TemplateID, CDialogImportGeometry::TemplateID}));
  // Only the save confirmation is expected, so any other prompt raised by the editor fails here.
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Biblioteca Minha.dnt salva com sucesso"));
  const CStringArray& names = q.LibraryNames[Kind::Teeth];
  // Two names: "Bichos", written before the project opened, plus "Minha", saved by the editor.
  ASSERT_EQ(names.GetSize(), 2) << "listed again after the editor";

  std::vector<std::string> offered;
  script.Then(ChooseLibrary("Minha", offered));
  // Opens the chooser answered by ChooseLibrary; after it, the teeth library in use should be
  // "Minha".
  this->Frame->RunCommand(33216);
  EXPECT_EQ(offered, (std::vector<std::string>{"Bichos", "Minha"}));
  auto* library = vtkGeomsLib::SafeDownCast(q.Libraries[Kind::Teeth]);
  ASSERT_EQ(library->Name, CString("Minha"));
  // The single item is the spider placed through the import dialog.
  ASSERT_EQ(library->GetNumberOfItems(), 1);
  vtkGeom* spider = library->GetItem(0);

  double grey = 0.0;
  const float arch = q.PanoramicCalc->GetArchLength();
  // The crown point is taken halfway along the panoramic arch; `grey` is filled in by CrownPoint.
  const SampleCrowns::Vector crown = SampleCrowns::CrownPoint(q, 0.5f * arch, 0.0, HUGE_VAL, grey);
  // Moves the axial view to the crown's slice before placing, so the tooth lands on the slice
  // being shown.
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
  ASSERT_EQ(q.DentesContainer->AddTooth(q.WindowAxial, SampleCrowns::ToPlanning(q, crown).data(), library->Name,
                                        library->Identifier, "Aranha", 0, -1),
            1);
  CQlmGeom3D* tooth = q.DentesContainer->GetList3D()->GetLast();
  EXPECT_TRUE(q.Window3D->Renderer3->HasViewProp(tooth->GetActor()));
  // Equal polygon counts show the placed tooth uses the library's spider mesh.
  EXPECT_EQ(tooth->GetPlacedMesh()->GetNumberOfPolys(), spider->Mesh->GetNumberOfPolys());
}

class ImplantLibraryEditorSampleTest : public SampleProjectFixture {
protected:
  // Same preparation as the teeth fixture, with one implant library named "Genéricos".
  void WriteSettings() override {
    std::string why;
    if (!QlmLibraryFolderFiles::WriteImplantLibrary("Genéricos", ".imp", why)) GTEST_SKIP() << why;
    ProjectFrameFixture::LibrariesFound[Kind::Implants] = 1;
  }

  // Selects the entry of the bar's list whose item is `name`.
  static void Choose(CQlmFlatComboBox& entries, const char* name) {
    // Entries with no item are skipped; the first entry whose item name matches is chosen.
    for (int i = 0; i < entries.GetCount(); ++i) {
      if (entries.GetItem(i) && entries.GetItem(i)->Name == name) {
        QlmChooseComboEntry(entries, i);
        // A fatal assertion here returns only from Choose, so the calling test goes on running
        // after a failure.
        ASSERT_EQ(entries.GetCurSel(), i);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << name;
  }
};

TEST_F(ImplantLibraryEditorSampleTest, AnImplantOfALibraryMadeInTheEditorShowsTheEditorsWasherColourOnItsRing) {
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
  CQlmQuorvantile& q = *this->Q;
  using Editor = CDialogImplantLib;
  DialogScript script;
  script.Then([&](CDialog& open) {
    // The first dialog the command opens is the implant editor, so the cast is made without a
    // check.
    auto& editor = static_cast<Editor&>(open);
    const CString spider(QlmTestData::Path(StlFixtures::Spider).string());
    // The file is queued before Import is clicked, so the prompter answers the file dialog that
    // Import opens.
    this->Prompter.QueueFile(spider);
    Click(editor, CQlmPlacementDialog::ImportStlID);
    Type(editor, Editor::NameID, "Aranha 4.0");
    Type(editor, Editor::DiameterID, "4.0");
    Type(editor, Editor::LengthID, "10");
    Click(editor, Editor::ManualWashersID);
    // The colour is queued before the colour button is clicked; it is the colour checked later on
    // the guide ring.
    this->Prompter.QueueColor(QlmRgb{255, 0, 255});
    Click(editor, Editor::WasherColorID);
    const char* washers[] = {"5.0", "1.0", "6.0", "4.2"};
    // The four washer fields, in the order of WasherIDs, get 5.0, 1.0, 6.0 and 4.2.
    for (int k = 0; k < 4; ++k) Type(editor, Editor::WasherIDs[k], washers[k]);
    Click(editor, Editor::AddImplantID);
    // A second import of the same STL, this time for the component added under "Pilar Aranha".
    this->Prompter.QueueFile(spider);
    Click(editor, CQlmPlacementDialog::ImportStlID);
    Type(editor, Editor::NameID, "Pilar Aranha");
    Type(editor, Editor::DiameterID, "4.5");
    Type(editor, Editor::LengthID, "2");
    Click(editor, Editor::AddComponentID);
    Type(editor, CQlmLibraryFields::PlatformID, "Minha");
    Type(editor, CQlmLibraryFields::PasswordID, "1234");
    // OK saves the library; Cancel then closes the editor.
    Click(editor, IDOK);
    Click(editor, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  this->Frame->RunCommand(33156);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Biblioteca Minha.imp salva com sucesso"));
  ASSERT_EQ(q.LibraryNames[Kind::Implants].GetSize(), 2) << "listed again after the editor";

  std::vector<std::string> offered;
  script.Then(ChooseLibrary("Minha", offered));
  this->Frame->RunCommand(33169);  // "Selecionar Plataforma Implante"
  EXPECT_EQ(offered, (std::vector<std::string>{"Genéricos", "Minha"}));
  ASSERT_EQ(q.Libraries[Kind::Implants]->Name, CString("Minha"));
  // Chooses the new implant and its component on the tool bar, which "Insere Imp. Personalizado"
  // then places.
  Choose(this->Frame->ImplantToolBar.ItemList, "Aranha 4.0");
  Choose(this->Frame->ImplantToolBar.ProsthesisList, "Pilar Aranha");

  this->Frame->RunCommand(32937);  // maxilla
  this->Frame->RunCommand(33165);  // "Insere Imp. Personalizado"
  double enamel = 0.0;
  const SampleCrowns::Vector crown =
      SampleCrowns::CrownPoint(q, 0.5f * q.PanoramicCalc->GetArchLength(), 0.0, HUGE_VAL, enamel);
  const SampleCrowns::Vector planning = SampleCrowns::ToPlanning(q, crown);
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
  // Converts the planning point's x and y into window coordinates and clicks there on the axial
  // view.
  QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, planning[0], planning[1]));
  ASSERT_EQ(q.ImplantContainer->GetCount(), 1);
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(0);
  EXPECT_EQ(implant.ImplantName, CString("Aranha 4.0"));
  EXPECT_EQ(implant.ComponentName, CString("Pilar Aranha"));
  ASSERT_EQ(q.RingContainer->GetCount(), 1);
  const double* ring = q.RingContainer->GetList3D()->GetListItemAt(0)->GetActor()->GetProperty()->GetColor();
  // The queued colour 255, 0, 255 reaches the actor as 1.0, 0.0, 1.0.
  EXPECT_DOUBLE_EQ(ring[0], 1.0);
  EXPECT_DOUBLE_EQ(ring[1], 0.0);
  EXPECT_DOUBLE_EQ(ring[2], 1.0);
  // These match the second and third washer fields typed above, 1.0 and 6.0.
  EXPECT_FLOAT_EQ(implant.RingValues[0], 1.0f) << "from the distance";
  EXPECT_FLOAT_EQ(implant.RingValues[1], 6.0f) << "to distance and height";
}

// A new user's implant: a comma as the decimal point throughout, saved over
// the library in use, which the tool bar then offers at once.
TEST_F(ImplantLibraryEditorSampleTest, SavingTheLibraryInUseWithCommaSizesRefillsItsToolBar) {
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
  CQlmQuorvantile& q = *this->Q;
  // The save below must overwrite the library already in use, so the test requires it to be
  // "Genéricos" from the start.
  ASSERT_EQ(q.Libraries[Kind::Implants]->Name, CString("Genéricos"));
  using Editor = CDialogImplantLib;
  DialogScript script;
  script.Then([&](CDialog& open) {
    auto& editor = static_cast<Editor&>(open);
    this->Prompter.QueueFile(CString(QlmTestData::Path(StlFixtures::Spider).string()));
    Click(editor, CQlmPlacementDialog::ImportStlID);
    Type(editor, CQlmPlacementDialog::MoveFieldIDs[2], "0,5");
    Click(editor, CQlmPlacementDialog::MoveIDs[2]);
    Type(editor, Editor::NameID, "Implante 3,5 x 8,5");
    Type(editor, Editor::DiameterID, "3,5");
    Type(editor, Editor::LengthID, "8,5");
    Click(editor, Editor::AddImplantID);
    Type(editor, CQlmLibraryFields::PlatformID, QString::fromUtf8("Genéricos"));
    Type(editor, CQlmLibraryFields::PasswordID, "1234");
    // The Yes is queued before OK is clicked. Two messages are expected, and the success message
    // is the second.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(editor, IDOK);
    Click(editor, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  this->Frame->RunCommand(33156);
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[1].Text, CString("Biblioteca Genéricos.imp salva com sucesso"));
  // The entry's sizes appear with dots and two decimals: "3,5" and "8,5" show as 3.50mm and
  // 8.50mm.
  EXPECT_EQ(QlmComboEntries(this->Frame->ImplantToolBar.ItemList),
            std::vector<std::string>{"Implante 3,5 x 8,5  3.50mm x 8.50mm"});
  auto* implant = static_cast<vtkImplantCustom*>(this->Frame->ImplantToolBar.ItemList.GetItem(0));
  ASSERT_NE(implant, nullptr);
  // No washers were typed, so the inner diameter expected is the implant's typed diameter, 3.5.
  EXPECT_FLOAT_EQ(implant->WasherInnerDiameter, 3.5f) << "the automatic washers follow 3.5";
  // GetBounds()[4] is the minimum z; the implant's value is compared with a fresh read of the same
  // STL plus 0.5, within 1e-4.
  EXPECT_NEAR(implant->Mesh->GetBounds()[4],
              QlmStlImport::Read(QlmTestData::Path(StlFixtures::Spider).string())->GetBounds()[4] + 0.5, 1e-4)
      << "moved 0.5 mm up";
}

}  // namespace
