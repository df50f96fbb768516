// Implants of a project file that no view can draw: a placement holding a
// value beyond what a float holds, or lying so far from the volume that no
// cut reaches it. Opened through File/Abrir after another project, each
// such implant is left out with a warning naming it; the other opens, is
// drawn and saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"

namespace {

class OutOfReachObjects : public ProjectFrameFixture {
protected:
  void SetUp() override {
    ProjectFrameFixture::SetUp();
    if (IsSkipped()) return;
    QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
    ProjectFixtures::Load(QlmBytes::ReadFile(SampleFile("Amostra.qlm")), Data);
  }

  // The sample with implants 1 and 2 at the volume's centre, implant 1 then changed by `change`.
  std::string WithImplants(const std::function<void(CQlmImplantRecord&)>& change) {
    Data.Implants.assign(2, CQlmImplantRecord());
    Data.Implants[0].Number = 1;
    Data.Implants[1].Number = 2;
    change(Data.Implants[0]);
    return RawFile("Caso.qlm", ProjectFixtures::Stored(Data));
  }

  void Open(CMainFrame& frame, const std::string& path) {
    Prompter.Messages.clear();
    Prompter.QueueFile(CString(path));
    frame.OnFileOpen();
  }

  CQlmProjectData Data;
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
  struct Case {
    const char* Name;
    std::function<void(CQlmImplantRecord&)> Change;
  };
  const Case cases[] = {
      {"placement x 1e100", [](CQlmImplantRecord& r) { r.Matrix[3] = 1e100; }},
      {"placement turn -1e300", [](CQlmImplantRecord& r) { r.Matrix[1] = -1e300; }},
      {"connector turn 1e38", [](CQlmImplantRecord& r) { r.ConnectorMatrix[6] = 1e38; }},
      {"connector z -1e300", [](CQlmImplantRecord& r) { r.ConnectorMatrix[11] = -1e300; }},
      {"placement 100 km away", [](CQlmImplantRecord& r) { r.Matrix[7] = 1e8; }},
  };
  auto frame = Start();
  Open(*frame, SampleFile("Amostra.qlm"));
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(*frame, WithImplants(c.Change));
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.ProjectOpen, 1);
    ViewPictures(q);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text, CString("O projeto está danificado: o implante 1 está fora do alcance das "
                                                 "vistas.\nO projeto será aberto sem esse objeto."));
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

// Within reach, however far a planner may put one: both open, no warning.
TEST_F(OutOfReachObjects, AnImplantWithinReachOpens) {
  auto frame = Start();
  Open(*frame, WithImplants([](CQlmImplantRecord& r) { r.Matrix[3] = 1000.0; }));
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  ViewPictures(*frame->GetController());
  EXPECT_TRUE(Prompter.Messages.empty());
  EXPECT_EQ(ImplantNumbers(*frame->GetController()), (std::vector<int>{1, 2}));
}

}  // namespace
