// The object commands on the sample project of the real head CT: the STL
// import (names, the kept geometry block, save and reopen, refused files),
// the nerve export, the guide export and the screen capture.
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkUnsignedCharArray.h>

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../editors/StlFixtures.h"
#include "QlmBytes.h"
#include "QlmOpenDialog.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTData.h"
#include "lists/CDialogImplantAngle.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerves.h"
#include "output/CDialogPrintParam.h"
#include "output/CDlgExportStelvane.h"
#include "project/CQlmGeometryBlock.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"

namespace fs = std::filesystem;

namespace {

// Relative path of the sample mesh, required in SetUp. The tests copy it under new names, because
// the imported object's name comes from the copied file's title.
constexpr const char* SpiderStl = "meshes/stl/Spider_binary.stl";

class ObjectCommandsTest : public SampleProjectFixture {
protected:
  // When the sample project did not open, the fixture stops before requiring the mesh; each test's
  // own Opened() check then ends it.
  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (!this->Opened()) return;
    QLM_REQUIRE_TEST_DATA(SpiderStl);
  }

  // The import command on `path`.
  void Import(const std::string& path) {
    // The file is queued before the command runs, so the command's file prompt is answered with
    // path.
    this->Prompter.QueueFile(CString(path));
    this->Frame->RunCommand(33088);
  }

  // `source` copied under the test's files as `name`.
  std::string CopyAs(const std::string& name, const fs::path& source) const {
    // Overwrites any earlier copy of the same name in the test's files and returns the full target
    // path.
    const std::string target = this->Files.File(name);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    return target;
  }

  CQlmObjectList& Objects() const { return this->Q->Geometries->GetObjectList(); }

  // Names in object-list order; the tests compare the tail, where the newest imports land.
  std::vector<CString> Names() const {
    std::vector<CString> names;
    this->Objects().ForEach([&names](CQlmObject* object) { names.push_back(object->Name); });
    return names;
  }
};

// Reads the first four bytes as a native-endian int32 through memcpy, rather than by casting the
// pointer. Returns 0 when the file holds fewer than four bytes.
int32_t FirstWord(const std::string& path) {
  const QlmBytes::Bytes bytes = QlmBytes::ReadFile(path);
  int32_t word = 0;
  if (bytes.size() >= 4) std::memcpy(&word, bytes.data(), 4);
  return word;
}

}  // namespace

TEST_F(ObjectCommandsTest, ImportNamesByTitleGrowsTheKeptBlockAndSurvivesSaveAndReopen) {
  if (!this->Opened()) return;
  // The copy is named Aranha.stl so that the first import is named "Aranha".
  const std::string spider = this->CopyAs("Aranha.stl", QlmTestData::Path(SpiderStl));
  const int before = this->Objects().GetCount();
  const vtkIdType blockBefore = this->Q->Creator202106->GeometryBlock->GetNumberOfValues();
  // With the geometry block flag at 1, each import is expected to append its mesh to the kept
  // block.
  ASSERT_EQ(this->Q->GeometryBlock, 1);
  vtkIdType expectedBlock = blockBefore;
  // Each pass imports the same file and measures what AppendMesh adds to an empty array for the
  // imported mesh. The block's final size must equal the start plus those three amounts.
  for (int k = 0; k < 3; ++k) {
    this->Import(spider);
    ASSERT_EQ(this->Objects().GetCount(), before + k + 1);
    EXPECT_EQ(this->Q->StatusObserver->GetProgressBar().GetPos(), 0) << "the bar empty once the import ended";
    vtkNew<vtkUnsignedCharArray> alone;
    ASSERT_TRUE(CQlmGeometryBlock::AppendMesh(alone, this->Objects().GetLast()->GetPolyData()));
    expectedBlock += alone->GetNumberOfValues();
  }
  EXPECT_TRUE(this->Prompter.Messages.empty());
  EXPECT_EQ(this->Q->Modified, 1);
  const std::vector<CString> names = this->Names();
  // A clashing title gets "_new" appended until it is unique: the first import is "Aranha", the
  // second "Aranha_new" and the third "Aranha_new_new".
  EXPECT_EQ(std::vector<CString>(names.end() - 3, names.end()),
            (std::vector<CString>{"Aranha", "Aranha_new", "Aranha_new_new"}));
  EXPECT_EQ(this->Q->Creator202106->GeometryBlock->GetNumberOfValues(), expectedBlock);
  EXPECT_EQ(this->Q->Geometries->GetAxialList().GetCount(), before + 3);
  const vtkIdType triangles = this->Objects().GetLast()->GetPolyData()->GetNumberOfPolys();
  EXPECT_GT(triangles, 0);

  // A title of 30 characters (one of them two bytes long) keeps 22 of them.
  this->Import(this->CopyAs("Mandíbula_superior_esquerda_01.stl", QlmTestData::Path(SpiderStl)));
  // The title is cut after "Mandíbula_superior_esq" (22 characters, 23 bytes because í takes two),
  // and three dots follow, giving a 25-character name.
  EXPECT_EQ(this->Names().back(), CString("Mandíbula_superior_esq..."));

  this->Frame->RunCommand(57603);  // save
  // Saving clears the modified flag. The project is then opened from disk into a separate
  // CQlmProjectData, so the checks read what the file holds.
  ASSERT_EQ(this->Q->Modified, 0);
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(this->Q->ProjectPath.Str()));
  ASSERT_EQ(static_cast<int>(saved.Geometries.size()), before + 4);
  EXPECT_EQ(saved.Geometries[before + 1].Name, CString("Aranha_new"));
  // Index before + 2 is the third spider copy, whose triangle count was taken before the
  // long-title import.
  EXPECT_EQ(saved.Geometries[before + 2].Mesh->GetNumberOfPolys(), triangles);
  EXPECT_EQ(saved.GeometryBlock->GetNumberOfValues(), this->Q->Creator202106->GeometryBlock->GetNumberOfValues());
}

// Titles in letters outside Windows-1252, which the project file holds: each
// such letter is named "_", the user is told, and two such titles keep
// distinct names through a save. A title whose accent follows its letter
// is composed and kept as it is.
TEST_F(ObjectCommandsTest, TitlesTheProjectCannotHoldGiveDistinctNamesItCanThatSurviveSaveAndReopen) {
  if (!this->Opened()) return;
  const int before = this->Objects().GetCount();
  // Three imports: two Cyrillic titles, then "Jose" followed by a combining accent.
  for (const char* title : {"Зуб", "Дом", "Jose\xCC\x81"})
    this->Import(this->CopyAs(std::string(title) + ".stl", QlmTestData::Path(SpiderStl)));
  ASSERT_EQ(this->Objects().GetCount(), before + 3);
  // Each letter that cannot be held becomes one underscore, so "Зуб" gives "___". "Дом" also gives
  // "___", which clashes, so "_new" is added and the name becomes "____new". The accent composes
  // into é and needs no change.
  const std::vector<CString> expected{"___", "____new", "Jos\xC3\xA9"};
  const std::vector<CString> names = this->Names();
  EXPECT_EQ(std::vector<CString>(names.end() - 3, names.end()), expected);
  const char* const renamed = ": geometria importada como %s.\nO nome pode ser trocado na Lista de Geometrias do 3D.";
  // Only the two Cyrillic titles are reported; the composed é raises no message.
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            "Título Зуб com caracteres que o arquivo não pode guardar (З у б)" + CString::Formatted(renamed, "___"));
  EXPECT_EQ(this->Prompter.Messages[1].Text,
            "Título Дом com caracteres que o arquivo não pode guardar (Д о м)" + CString::Formatted(renamed, "____new"));
  EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Atenção"));

  this->Frame->RunCommand(57603);  // save
  ASSERT_EQ(this->Q->Modified, 0);
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(this->Q->ProjectPath.Str()));
  ASSERT_EQ(static_cast<int>(saved.Geometries.size()), before + 3);
  // Each name, including both underscore names, must read back unchanged after the save.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(saved.Geometries[before + k].Name, expected[k]) << k;
}

TEST_F(ObjectCommandsTest, FilesWithoutATriangleOrCutOrNonFiniteAreRefusedAndChangeNothing) {
  if (!this->Opened()) return;
  struct Case {
    const char* Name;
    const char* Text;
  };
  // Two extra refused files: plain text, and an ASCII solid with no facet. They are added to the
  // shared refused STL cases.
  const Case cases[] = {
      {"Texto.stl", "Este arquivo nao e uma malha.\n"},
      {"Vazio.stl", "solid vazio\nendsolid vazio\n"},
  };
  std::vector<StlFixtures::Case> files = StlFixtures::Refused();
  // The bytes are taken without the string's terminating zero.
  for (const Case& c : cases) files.push_back({c.Name, QlmBytes::Bytes(c.Text, c.Text + std::strlen(c.Text))});
  const int before = this->Objects().GetCount();
  const vtkIdType block = this->Q->Creator202106->GeometryBlock->GetNumberOfValues();
  for (const StlFixtures::Case& c : files) {
    // Messages are cleared for each file, so each refused import must raise exactly one error of
    // its own.
    this->Prompter.Messages.clear();
    this->Import(this->RawFile(c.Name, c.File));
    ASSERT_EQ(this->Prompter.Messages.size(), 1u) << c.Name;
    // Unreadable files get the generic English error, unlike the cause-naming Portuguese message
    // for meshes that are out of range.
    EXPECT_EQ(this->Prompter.Messages[0].Text, "Error importing " + CString(c.Name) + " !");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Error Importing File"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
  }
  // After all the refusals, the object count, the kept block and the modified flag are as they
  // were.
  EXPECT_EQ(this->Objects().GetCount(), before);
  EXPECT_EQ(this->Q->Creator202106->GeometryBlock->GetNumberOfValues(), block);
  EXPECT_EQ(this->Q->Modified, 0);
}

// A mesh the project cannot keep: the geometry block stores a span of at most
// what a float holds (about 3.4e38) on each axis, and a project open leaves
// out a mesh lying beyond 100 volume sides of the volume's centre. Each
// refused file is named with its cause; a mesh just within reach is taken,
// and the project saves and reopens with it.
TEST_F(ObjectCommandsTest, AMeshTheProjectCouldNotStoreOrOpenIsRefusedByNameAndTheProjectSaves) {
  if (!this->Opened()) return;
  const float* size = this->Q->CTData->GetPhysicalSize();
  // The volume side used for the reach limit is the largest of the three physical sizes.
  const float side = std::max({size[0], size[1], size[2]});
  const CString beyondFloats = "a malha vai além do que o arquivo do projeto pode guardar";
  const CString outOfReach = "a malha está fora do alcance das vistas";
  struct Case {
    const char* Name;
    float Half;  // the triangle spans -Half to Half on each axis
    CString Cause;
  };
  // "Perto" at 100 sides is within reach, and "Longe" at 101 is beyond it. 1.7e38 spans 3.4e38,
  // which still fits a float but is out of reach. 1.71e38 spans 3.42e38, past the largest float
  // (about 3.40e38), so the float cause is reported rather than reach.
  const Case cases[] = {
      {"Perto.stl", 100 * side, CString()},  {"Longe.stl", 101 * side, outOfReach},
      {"NoLimite.stl", 1.7e38f, outOfReach}, {"AlemDoFloat.stl", 1.71e38f, beyondFloats},
      {"Distante.stl", 3e38f, beyondFloats},
  };
  const int before = this->Objects().GetCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int count = this->Objects().GetCount();
    const vtkIdType block = this->Q->Creator202106->GeometryBlock->GetNumberOfValues();
    this->Prompter.Messages.clear();
    const float h = c.Half;
    // One triangle with corners (-h,-h,-h), (h,-h,-h) and (-h,h,h), so its bounds run from -h to h
    // on every axis.
    this->Import(this->RawFile(c.Name, StlFixtures::Binary({{-h, -h, -h, h, -h, -h, -h, h, h}})));
    // The accepted case must raise no message and add one object; nothing else is checked for it.
    if (c.Cause.IsEmpty()) {
      EXPECT_TRUE(this->Prompter.Messages.empty());
      EXPECT_EQ(this->Objects().GetCount(), count + 1);
      continue;
    }
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text, "Erro importando " + CString(c.Name) + ": " + c.Cause);
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Error Importing File"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
    EXPECT_EQ(this->Objects().GetCount(), count);
    EXPECT_EQ(this->Q->Creator202106->GeometryBlock->GetNumberOfValues(), block);
    // A refused import must also leave the progress bar empty.
    EXPECT_EQ(this->Q->StatusObserver->GetProgressBar().GetPos(), 0);
  }

  this->Prompter.Messages.clear();
  this->Frame->RunCommand(57603);  // save
  // Only "Perto" was added, so the save raises no message, and the reopened project holds one more
  // geometry.
  EXPECT_TRUE(this->Prompter.Messages.empty());
  ASSERT_EQ(this->Q->Modified, 0);
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(this->Q->ProjectPath.Str()));
  ASSERT_EQ(static_cast<int>(saved.Geometries.size()), before + 1);
  EXPECT_EQ(saved.Geometries.back().Name, CString("Perto"));
  // Given the volume's physical size, LeaveOutUndrawable finds nothing to leave out, so "Perto"
  // would survive an open.
  EXPECT_TRUE(saved.LeaveOutUndrawable(size).empty());
}

TEST_F(ObjectCommandsTest, NerveExportWritesOneReadableStlPerNerveAndReportsAFailure) {
  if (!this->Opened()) return;
  CQlmNerves& nerves = *this->Q->NerveContainer;
  while (nerves.GetCount() < 3) nerves.AddNerve();
  // From the chosen name "nervo.stl", the export writes nervo1.stl to nervo3.stl, a number per
  // nerve before the extension, and no fourth file.
  this->Prompter.QueueFile(CString(this->Files.File("nervo.stl")));
  this->Frame->RunCommand(33123);
  EXPECT_TRUE(this->Prompter.Messages.empty());
  for (int n = 1; n <= 3; ++n) {
    vtkNew<vtkSTLReader> reader;
    reader->SetFileName(this->Files.File("nervo" + std::to_string(n) + ".stl").c_str());
    reader->Update();
    EXPECT_GT(reader->GetOutput()->GetNumberOfPolys(), 0) << n;
  }
  EXPECT_FALSE(fs::exists(this->Files.File("nervo4.stl")));

  // A letter typed in the axial view with Shift and Ctrl held, not without Ctrl.
  this->Prompter.QueueFile(CString(this->Files.File("tecla.stl")));
  for (Qt::KeyboardModifiers held :
       {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::ShiftModifier | Qt::ControlModifier}) {
    QlmViewMouse::PressKey(*this->Q->AxialView, Qt::Key_N, held);
    EXPECT_EQ(fs::exists(this->Files.File("tecla1.stl")), held.testFlag(Qt::ControlModifier));
  }

  // The folder "falta" does not exist, so the files cannot be created; three messages are
  // expected, the first naming nervo1.stl with its full path.
  this->Prompter.QueueFile(CString(this->Files.File("falta/nervo.stl")));
  this->Frame->RunCommand(33123);
  ASSERT_EQ(this->Prompter.Messages.size(), 3u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            CString("Erro ao criar arquivo:\n" + this->Files.File("falta/nervo1.stl")));
}

TEST_F(ObjectCommandsTest, WithNoProjectTheNerveExportAsksForNoFile) {
  if (!this->Opened()) return;
  // The controller is read again from the frame after the project is closed.
  this->Frame->OnFileClose();
  CQlmQuorvantile& q = *this->Frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 0);
  // Neither the key nor the direct call may prompt for a file: no file caption is recorded, and
  // the prompter's Unscripted count stays 0.
  QlmViewMouse::PressKey(*q.AxialView, Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier);
  q.ExportNerveGeometry();
  EXPECT_TRUE(this->Prompter.FileCaptions.empty());
  EXPECT_EQ(this->Prompter.Unscripted, 0);
}

TEST_F(ObjectCommandsTest, TheAngleCommandShowsBothTablesOverTheImplants) {
  if (!this->Opened()) return;
  int shown = 0;
  // The hook cancels any other dialog, counts the angle dialog and checks that both of its lists
  // work on the controller's implant container.
  CDialog::SetModalHook([&](CDialog& dialog) {
    auto* angles = dynamic_cast<CDialogImplantAngle*>(&dialog);
    if (!angles) return INT_PTR(IDCANCEL);
    ++shown;
    EXPECT_EQ(angles->ListImplants.Implants, this->Q->ImplantContainer);
    EXPECT_EQ(angles->ListConectors.Implants, this->Q->ImplantContainer);
    return INT_PTR(IDOK);
  });
  this->Frame->RunCommand(33120);
  EXPECT_EQ(shown, 1);
}

TEST_F(ObjectCommandsTest, GuideExportWritesTheProjectOnTheChosenBaseOrReportsAFailure) {
  if (!this->Opened()) return;
  this->Import(this->CopyAs("Base.stl", QlmTestData::Path(SpiderStl)));
  vtkPolyData* base = this->Objects().GetLast()->GetPolyData();
  const std::string old = this->Files.File("Antigo.stv");
  // A seven-byte file stands in the folder beforehand, and the failed export must leave it byte
  // for byte.
  QlmBytes::WriteFile(old, QlmBytes::Bytes(7, 0x5A));
  std::string target;
  // The hook checks the dialog's defaults (a .stv output and "Base" as the last geometry), then
  // sets the output to target and the base to the imported mesh. Because target is captured by
  // reference, changing it redirects the next run.
  CDialog::SetModalHook([&](CDialog& dialog) {
    auto* export_ = dynamic_cast<CDlgExportStelvane*>(&dialog);
    if (!export_) return INT_PTR(IDCANCEL);
    EXPECT_EQ(export_->OutputPath.Str().substr(export_->OutputPath.GetLength() - 4), ".stv");
    EXPECT_EQ(export_->Geometries->back().Name, CString("Base"));
    export_->OutputPath = target;
    export_->BaseMesh = base;
    return INT_PTR(IDOK);
  });

  target = this->Files.File("Guia.stv");
  this->Frame->RunCommand(33154);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Arquivo Stelvane exportado com sucesso"));
  EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Information);
  // The written file must begin with the format code that the successful exports are checked for.
  EXPECT_EQ(FirstWord(target), 2021070);
  // The sample plans no object: the format code, five zero counts, then N points and T triangles of the base.
  const QlmBytes::Bytes written = QlmBytes::ReadFile(target);
  // The byte count is 4 for the code, 20 for the five counts, 4 plus 24 per point and 4 plus 12
  // per triangle. For example, 100 points and 50 triangles give 4 + 20 + 4 + 2400 + 4 + 600 = 3032
  // bytes.
  ASSERT_EQ(written.size(),
            4 + 5 * 4 + 4 + 24 * size_t(base->GetNumberOfPoints()) + 4 + 12 * size_t(base->GetNumberOfPolys()));
  // Bytes 4 to 23 hold the five counts, all zero because the sample plans nothing.
  EXPECT_EQ(QlmBytes::Bytes(written.begin() + 4, written.begin() + 24), QlmBytes::Bytes(20, 0));

  target = this->Files.File("falta/Guia.stv");
  this->Frame->RunCommand(33154);
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_EQ(this->Prompter.Messages[1].Text, CString("Erro gravando arquivo Stelvane"));
  EXPECT_EQ(this->Prompter.Messages[1].Caption, CString("Stelvane"));
  EXPECT_EQ(this->Prompter.Messages[1].Icon, QlmIcon::Error);
  // The failed export must not create the missing folder, and the earlier file must stay as
  // written.
  EXPECT_FALSE(fs::exists(this->Files.File("falta")));
  EXPECT_EQ(QlmBytes::ReadFile(old), QlmBytes::Bytes(7, 0x5A));
}

// The guide file never holds a value that is not a number: an export that
// meets one in a planned object or in the chosen base fails, naming what
// holds it, and the previous file stays. The dialog is answered with the
// mouse: "Nome/Folder", the base's entry, "Export".
TEST_F(ObjectCommandsTest, GuideExportRefusesAValueThatIsNotANumberNamingWhatHoldsIt) {
  if (!this->Opened()) return;
  this->Import(this->CopyAs("Base.stl", QlmTestData::Path(SpiderStl)));
  CQlmImplants& implants = *this->Q->ImplantContainer;
  const double left[3] = {-12.0, 0.0, 0.0}, right[3] = {12.0, 0.0, 0.0};
  // Two implants 24 mm apart on the x axis; the second must carry number 2, because the expected
  // message names "o implante 2".
  ASSERT_EQ(implants.AddImplant(this->Q->WindowPanoramic, left, 4.0f, 10.0f, 1.0f, 0, -1), 1);
  ASSERT_EQ(implants.AddImplant(this->Q->WindowPanoramic, right, 4.0f, 10.0f, 1.0f, 0, -1), 1);
  CQlmImplant3D& second = *implants.GetList3D()->GetListItemAt(1);
  ASSERT_EQ(second.GetNumber(), 2);
  // The target is given without an extension, and the export is expected to write target.stv over
  // the seven-byte file.
  const std::string target = this->Files.File("Guia");
  const QlmBytes::Bytes previous(7, 0x5A);
  QlmBytes::WriteFile(target + ".stv", previous);
  CDialog::SetModalHook([&](CDialog& dialog) {
    if (!dynamic_cast<CDlgExportStelvane*>(&dialog)) return INT_PTR(IDCANCEL);
    this->Prompter.QueueFile(CString(target));
    // The file is queued each time the dialog opens, and the controls are clicked in turn. The
    // hook returns StillOpen rather than a button code.
    QTest::mouseClick(dialog.FindControl(1208), Qt::LeftButton);
    auto* bases = qobject_cast<QListWidget*>(dialog.FindControl(1025));
    QListWidgetItem* base = bases->findItems("Base", Qt::MatchExactly).value(0);
    EXPECT_NE(base, nullptr);
    if (base)
      QTest::mouseClick(bases->viewport(), Qt::LeftButton, Qt::NoModifier, bases->visualItemRect(base).center());
    QTest::mouseClick(dialog.FindControl(IDOK), Qt::LeftButton);
    return QlmOpenDialog::StillOpen;
  });

  // A row-major 4×4 placement moved 12 along x, with NaN in the y translation entry.
  const double placement[16] = {1, 0, 0, 12, 0, 1, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0, 0, 0, 1};
  vtkPoints* basePoints = this->Objects().GetLast()->GetPolyData()->GetPoints();
  double corner[3];
  // Point 5 is saved first so that the mend can put it back exactly.
  basePoints->GetPoint(5, corner);
  struct Case {
    const char* Name;
    std::function<void()> Damage;
    std::function<void()> Mend;
    const char* Holder;
  };
  const Case cases[] = {
      {"implant placement", [&] { second.SetMatrix(placement); },
       [&] {
         const double mended[16] = {1, 0, 0, 12, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         second.SetMatrix(mended);
       },
       "o implante 2"},
      {"base point", [&] { basePoints->SetPoint(5, corner[0], -std::numeric_limits<double>::infinity(), corner[2]); },
       [&] { basePoints->SetPoint(5, corner); }, "o objeto importado Base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage();
    this->Prompter.Messages.clear();
    this->Frame->RunCommand(33154);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(),
              "Erro gravando arquivo Stelvane: " + std::string(c.Holder) + " tem um valor que não é um número");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Stelvane"));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error);
    // Whatever fails, the previous file must still hold its seven bytes.
    EXPECT_EQ(QlmBytes::ReadFile(target + ".stv"), previous);
    // Each case is mended before the next, so each failure comes from that case alone and the
    // final export can succeed.
    c.Mend();
  }
  // Mended, the export writes over the previous file.
  this->Prompter.Messages.clear();
  this->Frame->RunCommand(33154);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Arquivo Stelvane exportado com sucesso"));
  EXPECT_EQ(FirstWord(target + ".stv"), 2021070);
  // After the overwrite, no file ending in .tmp may remain in the test's folder.
  for (const auto& entry : fs::directory_iterator(this->Files.Path()))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << "no temporary file left";
}

TEST_F(ObjectCommandsTest, CaptureWritesOnePicturePerViewAndReportsTheOneThatFails) {
  if (!this->Opened()) return;
  // The frame is sized and shown, and pending events are processed, so the views have real client
  // sizes for the capture.
  QWidget& window = *this->Frame->GetSafeHwnd();
  window.resize(1280, 960);
  window.show();
  QApplication::processEvents();
  // The dialog shows the settings line: its default first, then what the capture kept.
  int shownResolution = 200;
  CDialog::SetModalHook([&shownResolution](CDialog& dialog) {
    auto* parameters = dynamic_cast<CDialogPrintParam*>(&dialog);
    if (!parameters) return INT_PTR(IDCANCEL);
    EXPECT_EQ(parameters->Resolution, shownResolution);
    // All four views are chosen at resolution 150.
    parameters->Axial = parameters->Panoramic = parameters->View3D = parameters->CrossSection = 1;
    parameters->Resolution = 150;
    return INT_PTR(IDOK);
  });
  // The typed spelling of the extension is kept; a folder takes the panoramic file's name.
  fs::create_directory(this->Files.File("capPanoramic.JPG"));
  this->Prompter.QueueFile(CString(this->Files.File("cap.JPG")));
  this->Frame->RunCommand(32788);

  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Erro ao criar arquivo:\ncapPanoramic.JPG"));
  // The single error names only the file, not the folder path.
  EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Erro"));
  // Without true scale each picture has its view's size.
  const std::pair<const char*, CWnd*> views[] = {
      {"Axial", this->Q->AxialView}, {"3D", this->Q->View3D}, {"Cross", this->Q->CrossView}};
  for (const auto& [view, wnd] : views) {
    QImage picture(QString::fromStdString(this->Files.File(std::string("cap") + view + ".JPG")), "JPG");
    ASSERT_FALSE(picture.isNull()) << view;
    CRect client;
    wnd->GetClientRect(&client);
    // Without true scale, each picture must match its view's client rectangle in width and height.
    EXPECT_EQ(picture.width(), client.Width()) << view;
    EXPECT_EQ(picture.height(), client.Height()) << view;
    // With QLM_CAPTURE_PICTURES set, the pictures are kept there as PNG.
    if (const char* keep = std::getenv("QLM_CAPTURE_PICTURES"))
      picture.save(QString::fromStdString(std::string(keep) + "/capture-" + view + ".png"));
  }
  int dpi = 0, trueScale = -1, rectangle = -1, width = 0, height = 0, scale = -1;
  float multiple = 0;
  // The settings the capture kept are read back; the call returns 1 when it reads them.
  ASSERT_EQ(ReadConfigScreenShot(dpi, multiple, trueScale, rectangle, width, height, scale), 1);
  EXPECT_EQ(dpi, 150);
  EXPECT_FLOAT_EQ(multiple, 2.0f);
  EXPECT_EQ(width, 150);

  // Another extension: a message, no picture, the settings as they were.
  shownResolution = 150;
  this->Prompter.QueueFile(CString(this->Files.File("cap.png")));
  this->Frame->RunCommand(32810);
  // The png request adds exactly one message and writes no picture.
  ASSERT_EQ(this->Prompter.Messages.size(), 2u);
  EXPECT_FALSE(fs::exists(this->Files.File("capAxial.png")));
}
