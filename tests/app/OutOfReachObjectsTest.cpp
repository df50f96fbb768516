// Implants of a project file that no view can draw: a placement holding a
// value beyond what a float holds, or lying so far from the volume that no
// cut reaches it, or a diameter, length or connector height beyond a metre
// or of 0 or below. Opened through File/Abrir after another
// project, each such implant is left out with a warning naming it; the
// others open, are drawn and save. An implant of a library item whose guide
// ring no view draws opens generic, the item left out of its library.
#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <QColor>
#include <QImage>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FixtureTeethLibrary.h"
#include "GenerationFixtures.h"
#include "LibraryFixtures.h"
#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "ct/QlmViewLayers.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "views/CQlm3DWindow.h"

namespace {

class OutOfReachObjects : public ProjectFrameFixture {
protected:
  void SetUp() override {
    ProjectFrameFixture::SetUp();
    if (IsSkipped()) return;
    QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
    ProjectFixtures::Load(QlmBytes::ReadFile(SampleFile("Amostra.qlm")), Data);
    // The block's header: int32 type and components, int32 dimensions, float spacing, float origin.
    const uint8_t* header = Data.MainVolumeBlock->GetPointer(0);
    for (int axis = 0; axis < 3; ++axis) {
      int32_t dimension = 0;
      float spacing = 0.0f;
      float origin = 0.0f;
      std::memcpy(&dimension, header + 8 + 4 * axis, 4);
      std::memcpy(&spacing, header + 20 + 4 * axis, 4);
      std::memcpy(&origin, header + 32 + 4 * axis, 4);
      Centre[axis] = origin + (dimension - 1) * spacing / 2.0;
    }
  }

  // `record`'s placement moved to the volume's centre.
  template <class Record>
  void Centred(Record& record) const {
    for (int axis = 0; axis < 3; ++axis) record.Matrix[4 * axis + 3] += Centre[axis];
  }

  // The sample with implants 1 and 2 at the volume's centre, implant 1 then changed by `change`.
  std::string WithImplants(const std::function<void(CQlmImplantRecord&)>& change) {
    Data.Implants.assign(2, CQlmImplantRecord());
    Data.Implants[0].Number = 1;
    Data.Implants[1].Number = 2;
    for (CQlmImplantRecord& implant : Data.Implants) Centred(implant);
    change(Data.Implants[0]);
    return RawFile("Caso.qlm", ProjectFixtures::Stored(Data));
  }

  // The sample as a `code` file (one that stores implants), written from its
  // byte layout, with implant 1 at the volume's centre and in pure colours
  // beside it implant 2 blue, an imported mesh green and, in 800901, a tooth
  // red; then changed by `change`.
  std::string WithOthers(int32_t code, const std::function<void(CQlmProjectData&)>& change) {
    Data.Implants.assign(2, CQlmImplantRecord());
    for (int k = 0; k < 2; ++k) Data.Implants[k].Number = k + 1;
    CQlmImplantRecord& blue = Data.Implants[1];
    blue.Matrix[3] = 20.0;
    for (CQlmImplantRecord& implant : Data.Implants) Centred(implant);
    for (float* colour : {blue.ScrewColor, blue.ConnectorColor}) SetColour(colour, Qt::blue);
    CQlmLibraryObjectRecord tooth =
        ProjectFixtures::LibraryObject(2, FixtureTeethLibrary::Name, FixtureTeethLibrary::Identifier, "Incisivo");
    tooth.Matrix[1] = 0.0;
    tooth.Matrix[3] = -20.0;
    Centred(tooth);
    SetColour(tooth.Color, Qt::red);
    Data.Teeth = {tooth};
    CQlmGeometryRecord mesh;
    mesh.Name = "Modelo";
    mesh.Opacity = 1.0f;
    SetColour(mesh.Color, Qt::green);
    mesh.Mesh = Moved(ProjectFixtures::Sphere(16), {Centre[0], Centre[1], Centre[2] - 25.0});
    Data.Geometries = {mesh};
    EXPECT_TRUE(Data.BuildGeometryBlock());
    change(Data);
    return RawFile("Caso.qlm", GenerationFixtures::File(Data, code));
  }

  static vtkSmartPointer<vtkPolyData> Moved(vtkPolyData* mesh, const std::array<double, 3>& by) {
    vtkNew<vtkTransform> move;
    move->Translate(by.data());
    vtkNew<vtkTransformPolyDataFilter> moved;
    moved->SetInputData(mesh);
    moved->SetTransform(move);
    moved->Update();
    return moved->GetOutput();
  }

  void Open(CMainFrame& frame, const std::string& path) {
    Prompter.Messages.clear();
    Prompter.QueueFile(CString(path));
    frame.OnFileOpen();
  }

  CQlmProjectData Data;
  // The middle of the sample's volume (mm).
  double Centre[3] = {};
};

constexpr const char* Implant1LeftOut =
    "O projeto está danificado: o implante 1 está fora do alcance das vistas.\nO projeto será aberto sem esse objeto.";

// A change of implant 1, named.
struct ImplantChange {
  const char* Name;
  std::function<void(CQlmImplantRecord&)> Change;
};

std::vector<int> ImplantNumbers(const CQlmQuorvantile& q) {
  std::vector<int> numbers;
  q.ImplantContainer->GetList3D()->ForEach([&numbers](const CQlmImplant3D* implant) {
    numbers.push_back(implant->GetNumber());
  });
  return numbers;
}

// The sample's volume is some 200 mm across: 100 of its sides is about 20 m.
TEST_F(OutOfReachObjects, AnImplantNoViewCanDrawIsLeftOutWithAWarningAndTheProjectSaves) {
  const ImplantChange cases[] = {
      {"placement x 1e100", [](CQlmImplantRecord& r) { r.Matrix[3] = 1e100; }},
      {"placement turn -1e300", [](CQlmImplantRecord& r) { r.Matrix[1] = -1e300; }},
      {"connector turn 1e38", [](CQlmImplantRecord& r) { r.ConnectorMatrix[6] = 1e38; }},
      {"connector z -1e300", [](CQlmImplantRecord& r) { r.ConnectorMatrix[11] = -1e300; }},
      {"placement 100 km away", [](CQlmImplantRecord& r) { r.Matrix[7] = 1e8; }},
  };
  auto frame = Start();
  Open(*frame, SampleFile("Amostra.qlm"));
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  for (const ImplantChange& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(*frame, WithImplants(c.Change));
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.ProjectOpen, 1);
    ViewPictures(q);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text, CString(Implant1LeftOut));
    EXPECT_EQ(Prompter.Messages[0].Caption, CString("Carregando Projeto"));
    EXPECT_EQ(Prompter.Messages[0].Icon, QlmIcon::Warning);
    EXPECT_EQ(ImplantNumbers(q), std::vector<int>{2});
  }

  // Saved and opened again: implant 2 alone, without a warning.
  Prompter.Messages.clear();
  frame->GetController()->Modified = 1;
  EXPECT_TRUE(frame->OnFileSave());
  EXPECT_TRUE(Prompter.Messages.empty());
  Open(*frame, Files.File("Caso.qlm"));
  EXPECT_TRUE(Prompter.Messages.empty());
  EXPECT_EQ(ImplantNumbers(*frame->GetController()), std::vector<int>{2});
}

// The 3D view draws implant 2, the mesh and, with `tooth`, the tooth, each
// on some tens of pixels at least.
void ExpectOthersDrawn(const CQlmQuorvantile& q, bool tooth) {
  constexpr int Drawn = 20;
  const QImage picture = q.Window3D->GetImage();
  EXPECT_GE(PixelsOf(picture, Qt::blue), Drawn) << "implant 2";
  EXPECT_GE(PixelsOf(picture, Qt::green), Drawn) << "the mesh";
  if (tooth) {
    EXPECT_GE(PixelsOf(picture, Qt::red), Drawn) << "the tooth";
  }
}

// An implant's own size beyond a metre (values a float holds), or of 0 or
// below (a part of no width or length, or one turned inside out), in every
// generation that stores implants: left out with a warning naming it, the
// field (as the implant list's column) and the value; the 3D view draws the
// others, and the project saves and opens again without a warning.
TEST_F(OutOfReachObjects, AnImplantOfASizeNoViewCanDrawIsLeftOutAndTheOthersAreDrawn) {
  struct Case {
    const char* Name;
    int32_t Code;
    std::function<void(CQlmImplantRecord&)> Change;
    const char* Field;  // and its value
  };
  const float beyondAMetre = std::nextafter(1000.0f, 2000.0f);
  const Case cases[] = {
      {"800701 connector height 1e38", 800701, [](CQlmImplantRecord& r) { r.ConnectorHeight = 1e38f; },
       "C.Comprimento do implante 1 tem o valor 1e+38"},
      {"800501 diameter -3e38", 800501, [](CQlmImplantRecord& r) { r.Diameter = -3e38f; },
       "Diâmetro do implante 1 tem o valor -3e+38"},
      {"800001 length 3e38", 800001, [](CQlmImplantRecord& r) { r.Length = 3e38f; },
       "Comprimento do implante 1 tem o valor 3e+38"},
      {"length just beyond a metre", 800901, [beyondAMetre](CQlmImplantRecord& r) { r.Length = beyondAMetre; },
       "Comprimento do implante 1 tem o valor 1000.00006"},
      {"800701 diameter below 0", 800701, [](CQlmImplantRecord& r) { r.Diameter = -3.75f; },
       "Diâmetro do implante 1 tem o valor -3.75"},
      {"800001 diameter 0", 800001, [](CQlmImplantRecord& r) { r.Diameter = 0.0f; },
       "Diâmetro do implante 1 tem o valor 0"},
      {"diameter 1e38", 800901, [](CQlmImplantRecord& r) { r.Diameter = 1e38f; },
       "Diâmetro do implante 1 tem o valor 1e+38"},
      {"length 0", 800901, [](CQlmImplantRecord& r) { r.Length = 0.0f; }, "Comprimento do implante 1 tem o valor 0"},
      {"800501 length -1", 800501, [](CQlmImplantRecord& r) { r.Length = -1.0f; },
       "Comprimento do implante 1 tem o valor -1"},
      {"800701 connector height 0", 800701, [](CQlmImplantRecord& r) { r.ConnectorHeight = 0.0f; },
       "C.Comprimento do implante 1 tem o valor 0"},
      {"connector height -1", 800901, [](CQlmImplantRecord& r) { r.ConnectorHeight = -1.0f; },
       "C.Comprimento do implante 1 tem o valor -1"},
  };
  ControllerReady = [](CQlmQuorvantile& q) { FixtureTeethLibrary::Put(q); };
  auto frame = Start();
  Open(*frame, SampleFile("Amostra.qlm"));
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(*frame, WithOthers(c.Code, [&c](CQlmProjectData& data) { c.Change(data.Implants[0]); }));
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.ProjectOpen, 1);
    ASSERT_EQ(q.LoadedVersion, c.Code);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text.Str(), std::string("O projeto está danificado: o campo ") + c.Field +
                                                   ", fora do intervalo acima de 0 e até 1000.\nO projeto será "
                                                   "aberto sem esse objeto.");
    EXPECT_EQ(ImplantNumbers(q), std::vector<int>{2});
    ExpectOthersDrawn(q, c.Code == 800901);
  }

  // The last, of the newest generation, saved and opened again.
  frame->GetController()->Modified = 1;
  EXPECT_TRUE(frame->OnFileSave());
  Open(*frame, Files.File("Caso.qlm"));
  EXPECT_TRUE(Prompter.Messages.empty());
  EXPECT_EQ(ImplantNumbers(*frame->GetController()), std::vector<int>{2});
  ExpectOthersDrawn(*frame->GetController(), true);
}

// Every object the 3D view shows lies within the head CT's reach: no bound
// a metre from its centre.
void ExpectBoundsOnTheObjects(const CQlmQuorvantile& q) {
  double bounds[6];
  q.Window3D->GetLayerRenderer(QlmViewLayers::SurfaceLayer)->ComputeVisiblePropBounds(bounds);
  for (double bound : bounds) EXPECT_LT(std::fabs(bound), 1000.0);
}

// An implant library item whose guide ring is 1e30 mm across is left out of
// its library when the program starts, with one warning; the project's
// implant of it opens as a generic one, with a warning saying why the item
// is left out of which library file, and the 3D view draws it beside the
// others within their bounds, also after the project is saved and opened again.
TEST_F(OutOfReachObjects, AnImplantOfALibraryItemWhoseRingNoViewDrawsOpensGeneric) {
  using namespace LibraryFixtures;
  const HeaderSpec library = ImplantHeader();
  std::vector<ImplantSpec> implants = Implants();
  implants[0].Washer[2] = 1e30f;
  std::filesystem::create_directories(DataFolder());
  QlmBytes::WriteFile((DataFolder() / (library.Name + ".imp")).string(), ImplantFile(library, implants, Components()));
  ControllerReady = [](CQlmQuorvantile& q) { FixtureTeethLibrary::Put(q); };
  auto frame = Start();
  ASSERT_EQ(Prompter.Messages.size(), 1u);
  const std::string ring = "o campo Diam Ext da Anilha do implante " + implants[0].Name +
                           " tem o valor 1e+30, fora do intervalo acima de 0 e até 1000";
  EXPECT_EQ(Prompter.Messages[0].Text, CString("A biblioteca " + library.Name + ".imp está danificada: " + ring +
                                               ".\nA biblioteca será carregada sem esse item."));
  const std::string path = WithOthers(800901, [&](CQlmProjectData& data) {
    CQlmImplantRecord& fromLibrary = data.Implants[0];
    fromLibrary.LibraryFlag = 1;
    fromLibrary.LibraryName = library.Name;
    fromLibrary.LibraryIdentifier = library.Identifier;
    fromLibrary.ImplantName = implants[0].Name;
  });
  const CString generic("A biblioteca " + library.Name + ".imp está danificada: " + ring +
                        ".\nUm Implante genérico será criado para o implante 1.");
  const auto expectGenericAndOthers = [&frame, &generic, this](const char* when) {
    SCOPED_TRACE(when);
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.ProjectOpen, 1);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text, generic);
    EXPECT_EQ(Prompter.Messages[0].Caption, CString("Bibliotecas"));
    EXPECT_EQ(ImplantNumbers(q), (std::vector<int>{1, 2}));
    ExpectBoundsOnTheObjects(q);
    EXPECT_GE(PixelsOf(q.Window3D->GetImage(), Qt::magenta), 20) << "implant 1";
    ExpectOthersDrawn(q, true);
  };
  Open(*frame, path);
  expectGenericAndOthers("opened");
  frame->GetController()->Modified = 1;
  EXPECT_TRUE(frame->OnFileSave());
  Open(*frame, path);
  expectGenericAndOthers("saved and opened again");
}

// Within reach, however far a planner may put one (up to a metre either
// way) and however large it is made (up to a metre): both open, no warning.
TEST_F(OutOfReachObjects, AnImplantWithinReachOpens) {
  const ImplantChange cases[] = {
      {"placement a metre away", [](CQlmImplantRecord& r) { r.Matrix[3] = 1000.0; }},
      {"sizes of a metre",
       [](CQlmImplantRecord& r) {
         r.Diameter = 1000.0f;
         r.Length = 1000.0f;
         r.ConnectorHeight = 1000.0f;
       }},
  };
  auto frame = Start();
  for (const ImplantChange& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(*frame, WithImplants(c.Change));
    ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
    ViewPictures(*frame->GetController());
    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(ImplantNumbers(*frame->GetController()), (std::vector<int>{1, 2}));
  }
}

}  // namespace
