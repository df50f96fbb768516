// The geometry import dialog driven by mouse and keys: the STL read, the
// placement tools in world axes, align, refused steps and files, "Reset",
// the checks of "OK", the colour and the fixed reference.
#include <gtest/gtest.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <QLineEdit>
#include <array>
#include <memory>

#include "../../views/QlmRenderCounter.h"
#include "EditorDriver.h"
#include "QlmDisplay.h"
#include "QlmGuiTestApp.h"
#include "QlmTempDir.h"
#include "StlFixtures.h"
#include "editors/CDialogImportGeometry.h"
#include "editors/QlmStlImport.h"
#include "platform/CQlmScriptedPrompter.h"
#include "views/CQlm3DWindow.h"

namespace {

using namespace EditorDriver;
using Bounds = std::array<double, 6>;
using Dialog = CDialogImportGeometry;

// Copies the six values VTK returns as xmin, xmax, ymin, ymax, zmin, zmax into an array, so the
// snapshot no longer depends on the object whose bounds pointer was read.
Bounds BoundsOf(const double* values) { return {values[0], values[1], values[2], values[3], values[4], values[5]}; }

// Checks all six bounds within 1e-3 and tags each failure with its index, so a mismatch tells
// which side of the box moved.
void ExpectBounds(const Bounds& actual, const Bounds& expected) {
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "bound " << i;
}

// Flattens the transform's 4x4 matrix row by row into 16 doubles, so two placements compare with
// one EXPECT_EQ; element 3 is then the X translation and element 7 the Y translation, as the later
// tests read them.
std::array<double, 16> Matrix(vtkTransform* transform) {
  std::array<double, 16> values;
  vtkMatrix4x4::DeepCopy(values.data(), transform->GetMatrix());
  return values;
}

// Each test gets a fresh dialog, a scratch folder and the scripted prompter, whose queued files
// and colours answer the dialog's questions and which records every message it is asked to show.
class ImportGeometryTest : public ::testing::Test {
protected:
  // The application instance is obtained before the dialog is constructed, as the comment on
  // Importer requires.
  void SetUp() override {
    QLM_REQUIRE_DISPLAY();
    QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
    QlmGuiTestApp::Instance();
    this->Spider = QlmTestData::Path(StlFixtures::Spider).string();
    this->Importer = std::make_unique<Dialog>();
  }

  std::string Spider;
  QlmTempDir Files;
  CQlmScriptedPrompter Prompter;
  // Made once the application exists.
  std::unique_ptr<Dialog> Importer;
};

TEST_F(ImportGeometryTest, ToolsActInWorldAxesAndMinusZPutsTheLowestPointOnZero) {
  QlmOpenDialog::Run(*this->Importer, [this] {
    Dialog& d = *this->Importer;
    // These are the defaults the later clicks use, which is where the 90 degree turn and the +1
    // shift in the expected bounds come from.
    EXPECT_EQ(d.GetDlgItemText(1242), CString("90.0"));
    EXPECT_EQ(d.GetDlgItemText(1011), CString("1.0"));
    // The queued file answers the file question that the Import STL click raises.
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    EXPECT_EQ(d.GetDlgItemText(Dialog::NameID), CString("Spider_binary"));
    ASSERT_GT(d.GetWorkingMesh()->GetNumberOfPolys(), 1000);
    ASSERT_NE(d.GetWorkingMesh()->GetPointData()->GetNormals(), nullptr);
    const Bounds read = BoundsOf(d.GetWorkingMesh()->GetBounds());

    // Counts renders from here on: each placement click must render the preview exactly once,
    // neither skipping it nor rendering twice.
    const QlmRenderCounter renders(d.GetPreview().GetWrapper()->RenderWindow);
    Click(d, Dialog::RotateIDs[0]);
    EXPECT_EQ(renders.Count, 1);
    Click(d, Dialog::MoveIDs[1]);
    EXPECT_EQ(renders.Count, 2);
    // Only the actor's transform changes, not the mesh.
    ExpectBounds(BoundsOf(d.GetWorkingMesh()->GetBounds()), read);
    // 90 degrees about X takes (x, y, z) to (x, -z, y); the move is along the world's Y after it.
    ExpectBounds(BoundsOf(d.GetWorkingActor()->GetBounds()),
                 {read[0], read[1], -read[5] + 1, -read[4] + 1, read[2], read[3]});

    // The first index of AlignIDs picks the side and the second the axis: [0][2] puts the lowest z
    // on 0, [2][0] the highest x, [1][1] the Y centre.
    Click(d, Dialog::AlignIDs[0][2]);
    const Bounds aligned = BoundsOf(d.GetWorkingActor()->GetBounds());
    EXPECT_NEAR(aligned[4], 0.0, 1e-4);
    // The transformed mesh carries the placement into the data itself, so its bounds must equal
    // the actor's.
    ExpectBounds(BoundsOf(d.GetTransformedMesh()->GetBounds()), aligned);
    Click(d, Dialog::AlignIDs[2][0]);
    EXPECT_NEAR(d.GetWorkingActor()->GetBounds()[1], 0.0, 1e-4) << "+X: the highest x on 0";
    Click(d, Dialog::AlignIDs[1][1]);
    // The pointer is read right after the click it checks, before any further change to the actor.
    const double* centred = d.GetWorkingActor()->GetBounds();
    EXPECT_NEAR(centred[2] + centred[3], 0.0, 1e-4) << "Y: the centre on 0";
  });
}

// Each step read as every typed number field reads it; a refused one moves
// nothing and names its field and range, the field left selected for retyping.
TEST_F(ImportGeometryTest, StepsTakeACommaAndRefuseTextThatIsNoNumberOrBeyondTheirRange) {
  QlmOpenDialog::Run(*this->Importer, [this] {
    Dialog& d = *this->Importer;
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    Click(d, Dialog::RotateIDs[2]);
    // Taken after a Z turn, so refused steps are checked against a placement that is not the
    // identity.
    const auto placed = Matrix(d.GetPlacement());
    const struct {
      bool Rotate;
      const char* Text;
    } refused[] = {{true, "abc"},  {true, ""},      {true, "361"},   {true, "inf"},  {true, "1,5gr"},
                   {false, "abc"}, {false, "1e30"}, {false, "-101"}, {false, "nan"}, {false, "2.5mm"}};
    const char* axes = "XYZ";
    // Ten texts on three axes make 30 attempts; each must show exactly one message and leave the
    // matrix as it was.
    for (const auto& step : refused) {
      for (int axis = 0; axis < 3; ++axis) {
        const UINT field = step.Rotate ? Dialog::RotateFieldIDs[axis] : Dialog::MoveFieldIDs[axis];
        const std::string label = std::string(step.Text) + " " + axes[axis];
        // Cleared per attempt so a size of one means this attempt alone showed a message.
        this->Prompter.Messages.clear();
        Type(d, field, step.Text);
        Click(d, step.Rotate ? Dialog::RotateIDs[axis] : Dialog::MoveIDs[axis]);
        ASSERT_EQ(this->Prompter.Messages.size(), 1u) << label;
        const CQlmScriptedPrompter::Shown& shown = this->Prompter.Messages[0];
        EXPECT_EQ(shown.Text.Str(),
                  step.Rotate
                      ? std::string("Campo Girar ") + axes[axis] + " Inválido: digite um ângulo de -360 a 360 graus"
                      : std::string("Campo Mover ") + axes[axis] + " Inválido: digite uma distância de -100 a 100 mm")
            << label;
        EXPECT_EQ(shown.Caption, CString("Importar Geo"));
        EXPECT_EQ(shown.Icon, QlmIcon::Error);
        EXPECT_EQ(Matrix(d.GetPlacement()), placed) << label;
        auto* edit = qobject_cast<QLineEdit*>(Control(d, field));
        // After the refusal focus returns to the bad field with its whole text selected, so typing
        // replaces it.
        EXPECT_EQ(d.GetSafeHwnd()->focusWidget(), edit) << label;
        EXPECT_EQ(edit->selectedText().toStdString(), step.Text) << label;
      }
    }
    this->Prompter.Messages.clear();
    // A decimal comma is accepted: "2,5" adds 2.5 to the X translation, measured against the
    // earlier snapshot.
    Type(d, Dialog::MoveFieldIDs[0], "2,5");
    Click(d, Dialog::MoveIDs[0]);
    EXPECT_NEAR(d.GetPlacement()->GetMatrix()->GetElement(0, 3) - placed[3], 2.5, 1e-9);
    // -100 sits on the edge of the range and is accepted, unlike -101 above.
    Type(d, Dialog::MoveFieldIDs[1], "-100");
    Click(d, Dialog::MoveIDs[1]);
    EXPECT_NEAR(d.GetPlacement()->GetMatrix()->GetElement(1, 3) - placed[7], -100, 1e-9);
    // PostMultiply makes RotateZ act after the current matrix, that is about the world Z axis,
    // matching the world-axis rule of the first test.
    vtkNew<vtkTransform> expected;
    expected->PostMultiply();
    expected->SetMatrix(d.GetPlacement()->GetMatrix());
    expected->RotateZ(45.5);
    // "45,5" turns by 45.5 degrees; "360" is a full turn that leaves the matrix unchanged, so both
    // compare to the same expected matrix.
    for (const char* angle : {"45,5", "360"}) {
      Type(d, Dialog::RotateFieldIDs[2], angle);
      Click(d, Dialog::RotateIDs[2]);
      const auto turned = Matrix(d.GetPlacement());
      const auto wanted = Matrix(expected);
      for (int k = 0; k < 16; ++k) EXPECT_NEAR(turned[k], wanted[k], 1e-6) << angle << " element " << k;
    }
    EXPECT_TRUE(this->Prompter.Messages.empty());
  });
}

TEST_F(ImportGeometryTest, RefusedFilesKeepMeshNameAndPlacementAndAGoodReadResetsThePlacement) {
  QlmOpenDialog::Run(*this->Importer, [this] {
    Dialog& d = *this->Importer;
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    // A move and a new name give a state the refused reads must leave alone.
    Click(d, Dialog::MoveIDs[0]);
    Type(d, Dialog::NameID, "Meu dente");
    const auto placed = Matrix(d.GetPlacement());
    const vtkIdType points = d.GetWorkingMesh()->GetNumberOfPoints();
    // Each refused case is written to the scratch folder and offered to Import STL; each must show
    // one error naming the file.
    for (const StlFixtures::Case& refused : StlFixtures::Refused()) {
      SCOPED_TRACE(refused.Name);
      QlmBytes::WriteFile(this->Files.File(refused.Name), refused.File);
      this->Prompter.Messages.clear();
      this->Prompter.QueueFile(CString(this->Files.File(refused.Name)));
      Click(d, Dialog::ImportStlID);
      ASSERT_EQ(this->Prompter.Messages.size(), 1u);
      EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Error importing " + refused.Name + " !"));
      EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Error Importing File"));
      EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
      EXPECT_EQ(d.GetDlgItemText(Dialog::NameID), CString("Meu dente"));
      EXPECT_EQ(d.GetWorkingMesh()->GetNumberOfPoints(), points);
      EXPECT_EQ(Matrix(d.GetPlacement()), placed);
    }
    // A good read afterwards takes the file's name and sets the placement back to identity,
    // dropping the earlier X move.
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    EXPECT_TRUE(d.GetPlacement()->GetMatrix()->IsIdentity());
    EXPECT_EQ(d.GetDlgItemText(Dialog::NameID), CString("Spider_binary"));
  });
}

TEST_F(ImportGeometryTest, ResetEmptiesNameAndMeshKeepsThePlacementAndOkRefusesUntilBothAreThereAndStorable) {
  const INT_PTR result = QlmOpenDialog::Run(*this->Importer, [this] {
    Dialog& d = *this->Importer;
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    Click(d, Dialog::RotateIDs[1]);
    const auto placed = Matrix(d.GetPlacement());
    // Reset empties name and mesh but keeps the Y turn taken just before.
    Click(d, Dialog::ResetID);
    EXPECT_EQ(d.GetDlgItemText(Dialog::NameID), CString());
    EXPECT_EQ(d.GetWorkingMesh()->GetNumberOfPoints(), 0);
    EXPECT_EQ(Matrix(d.GetPlacement()), placed);
    // Align has no bounds to go by on an empty preview.
    Click(d, Dialog::AlignIDs[0][2]);
    EXPECT_EQ(Matrix(d.GetPlacement()), placed);

    // Three refused OKs in turn: no name; a name but no mesh, with Return in the name field acting
    // as OK; a mesh but a name the file cannot store.
    Click(d, IDOK);
    Type(d, Dialog::NameID, "Canino");
    QTest::keyClick(Control(d, Dialog::NameID), Qt::Key_Return);
    this->Prompter.QueueFile(CString(this->Spider));
    Click(d, Dialog::ImportStlID);
    Type(d, Dialog::NameID, QString::fromUtf8("Зуб"));
    Click(d, IDOK);
    ASSERT_EQ(this->Prompter.Messages.size(), 3u);
    EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Nome Inválido"));
    EXPECT_EQ(this->Prompter.Messages[1].Text, CString("Geometria Inválida"));
    EXPECT_EQ(this->Prompter.Messages[2].Text,
              CString("Nome Inválido: nome com caracteres que o arquivo não pode guardar (З у б)"));
    for (const auto& shown : this->Prompter.Messages) {
      EXPECT_EQ(shown.Caption, CString("Importar Geo"));
      EXPECT_EQ(shown.Icon, QlmIcon::Error);
    }
    // The dialog stays open after the refusals; only the last OK, with a storable name and a mesh,
    // ends it with IDOK and leaves the name in Name.
    EXPECT_FALSE(d.IsEnded());
    Type(d, Dialog::NameID, "Canino");
    Click(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(this->Importer->Name, CString("Canino"));
}

TEST_F(ImportGeometryTest, OkUnchangedHandsBackTheMeshHandedInAndTheReferenceNeverMoves) {
  // Read outside the dialog so both the handed-in mesh and the reference can be compared against
  // it.
  vtkSmartPointer<vtkPolyData> spider = QlmStlImport::Read(this->Spider);
  ASSERT_TRUE(spider);
  Dialog& d = *this->Importer;
  // Fields set before Run are the handed-in state: name, red at 0.2, the working and reference
  // meshes, and the reference green at 0.5.
  d.Name = "Aranha";
  d.Color[0] = 0.2f;
  d.GetWorkingMesh()->DeepCopy(spider);
  d.GetReferenceMesh()->DeepCopy(spider);
  d.ReferenceColor[1] = 0.5f;
  const Bounds reference = BoundsOf(spider->GetBounds());
  this->Prompter.QueueColor(QlmRgb{255, 0, 128});
  const INT_PTR result = QlmOpenDialog::Run(d, [this, &d, reference] {
    EXPECT_EQ(d.GetDlgItemText(Dialog::NameID), CString("Aranha"));
    Click(d, Dialog::ColorID);
    ASSERT_EQ(this->Prompter.ColorsOffered.size(), 1u);
    // The colour offered is the current one scaled to 0-255, so red 0.2 becomes 51; the chosen
    // colour then goes straight to the working actor.
    EXPECT_EQ(this->Prompter.ColorsOffered[0], (QlmRgb{51, 255, 0}));
    double colour[3];
    d.GetWorkingActor()->GetProperty()->GetColor(colour);
    EXPECT_NEAR(colour[2], 128 / 255.0, 1e-6);
    EXPECT_DOUBLE_EQ(d.GetReferenceActor()->GetProperty()->GetColor()[1], 0.5);

    // Rotate, move and align act on the working actor alone; the reference keeps its bounds.
    for (UINT id : {Dialog::RotateIDs[0], Dialog::MoveIDs[2], Dialog::AlignIDs[0][0]}) Click(d, id);
    ExpectBounds(BoundsOf(d.GetReferenceActor()->GetBounds()), reference);
    // Back to where it was handed in.
    d.GetPlacement()->Identity();
    Click(d, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // After OK the chosen 255 and 128 are stored as 1.0 and 128/255.
  EXPECT_EQ(d.Color[0], 1.0f);
  EXPECT_EQ(d.Color[2], 128 / 255.0f);
  vtkPolyData* handedBack = d.GetTransformedMesh();
  ASSERT_EQ(handedBack->GetNumberOfPoints(), spider->GetNumberOfPoints());
  ASSERT_EQ(handedBack->GetNumberOfPolys(), spider->GetNumberOfPolys());
  // Every 97th point is compared exactly, not within a tolerance: an identity placement must leave
  // the coordinates unchanged.
  for (vtkIdType id = 0; id < spider->GetNumberOfPoints(); id += 97) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(handedBack->GetPoint(id)[k], spider->GetPoint(id)[k]);
  }
}

}  // namespace
