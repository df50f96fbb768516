// Project files of the older generations opened on a main frame: they show
// what the model's 800901 file shows and a tooth placed afterwards is cut on
// the current slice and sections; opening one over a modified project asks
// first, and a damaged one leaves no project.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureTeethLibrary.h"
#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmGeomCross9.h"
#include "platform/CQlmPrompter.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

namespace fs = std::filesystem;

// The sample with two nerves, a generic implant and a ruler in each 2D view.
bool FillModel(const std::string& sample, CQlmProjectData& model) {
  if (!model.Open(sample)) return false;
  CQlmProjectData rich;
  ProjectFixtures::FillRichProject(rich);
  model.Nerves = rich.Nerves;
  model.Implants = {ProjectFixtures::Implant(1)};
  CQlmRullerRecord ruler;
  ruler.Point1[0] = -10.0f;
  ruler.Point2[0] = 10.0f;
  ruler.Slice = model.ViewState.AxialSlice;
  model.RulersAxial = {ruler};
  ruler.Slice = model.ViewState.PanoramicCurve;
  model.RulersPanoramic = {ruler};
  ruler.Slice = model.ViewState.CrossPosition;
  model.RulersCross = {ruler};
  return true;
}

}  // namespace

TEST_F(ProjectFrameFixture, OlderGenerationsShowWhatTheModels800901FileShows) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  QLM_REQUIRE_TEST_DATA(FixtureTeethLibrary::ToothMesh);
  CQlmProjectData model;
  ASSERT_TRUE(FillModel(SampleFile("Amostra.qlm"), model));
  const std::string current = Files.File("Modelo.qlm");
  ASSERT_TRUE(model.Save(current));
  std::vector<QImage> expected;
  {
    auto frame = Start(current);
    ASSERT_EQ(frame->GetController()->LoadedVersion, 800901);
    expected = ViewPictures(*frame->GetController());
    App.m_pMainWnd = nullptr;
  }
  for (int32_t code : {800701, 800501, 800001}) {
    SCOPED_TRACE(code);
    const std::string path = RawFile("Geracao" + std::to_string(code) + ".qlm", GenerationFixtures::File(model, code));
    auto frame = Start(path);
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.LoadedVersion, code);
    const std::vector<QImage> pictures = ViewPictures(q);
    for (size_t view = 0; view < pictures.size(); ++view) {
      EXPECT_FALSE(pictures[view].isNull()) << view;
      EXPECT_TRUE(pictures[view] == expected[view]) << "view " << view;
    }
    // A tooth placed now is cut where the views stand.
    ASSERT_TRUE(FixtureTeethLibrary::Put(q));
    const double point[3] = {0.0, 20.0, 0.0};
    ASSERT_EQ(q.DentesContainer->AddTooth(q.WindowAxial, point, FixtureTeethLibrary::Name,
                                          FixtureTeethLibrary::Identifier, "Incisivo", 0, -1),
              1);
    EXPECT_EQ(q.DentesContainer->GetListAxial()->GetListItemAt(0)->GetAxialIndex(),
              q.CTFilter->GetAxialFilter()->GetCurrentSlice());
    EXPECT_EQ(q.DentesContainer->GetListCross()->GetListItemAt(0)->GetCrossIndex(),
              q.CTFilter->GetCrossFilter()->GetFirstIndex());
    App.m_pMainWnd = nullptr;
  }
}

TEST_F(ProjectFrameFixture, OpeningOverAModifiedProjectAsksFirstAndADamagedFileLeavesNoProject) {
  CQlmProjectData small;
  ProjectFixtures::FillSmallProject(small);
  QlmBytes::Bytes damaged = GenerationFixtures::File(small, 800001);
  damaged.resize(damaged.size() / 2 + 40);
  const std::string broken = RawFile("Danificado.qlm", damaged);
  for (QlmAnswer answer : {QlmAnswer::Cancel, QlmAnswer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    const std::string path = SmallProject("Paciente.qlm");
    auto frame = Start(path);
    ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
    fs::remove(path);
    frame->GetController()->Modified = 1;
    const std::vector<std::string> recent = RecentList();
    Prompter.Messages.clear();
    Prompter.FileCaptions.clear();
    Prompter.QueueAnswer(answer);
    Prompter.QueueFile(CString(broken));

    frame->OnFileOpen();

    CQlmQuorvantile& q = *frame->GetController();
    std::vector<std::string> shown;
    for (const auto& message : Prompter.Messages) shown.push_back(message.Text.Str());
    if (answer == QlmAnswer::Cancel) {
      // Nothing saved, no dialog, the project as it was.
      EXPECT_EQ(shown, std::vector<std::string>{"Salvar alterações para Paciente.qlm"});
      EXPECT_TRUE(Prompter.FileCaptions.empty());
      EXPECT_FALSE(fs::exists(path));
      EXPECT_EQ(q.ProjectOpen, 1);
      EXPECT_EQ(q.Modified, 1);
    } else {
      // Saved before the close, then the file refused: no project, the list as it was.
      EXPECT_EQ(shown,
                (std::vector<std::string>{"Salvar alterações para Paciente.qlm", "Erro ao abrir projeto\nDanificado"}));
      EXPECT_TRUE(fs::exists(path));
      EXPECT_EQ(q.ProjectOpen, 0);
      EXPECT_EQ(q.LoadedVersion, 0);
    }
    EXPECT_EQ(RecentList(), recent);
    App.m_pMainWnd = nullptr;
  }
}

// An 800700 file whose attachment text was made two bytes longer read to an
// end of its own and opened without its two imported objects: it is refused
// as any damaged file.
TEST_F(ProjectFrameFixture, AnOlderFileReadOutOfStepIsRefusedWithTheOpenMessage) {
  CQlmProjectData rich;
  ProjectFixtures::FillRichProject(rich);
  QlmBytes::Bytes damaged = GenerationFixtures::File(rich, 800700);
  const std::string text = "Anexo 1";
  const auto found = std::search(damaged.begin(), damaged.end(), text.begin(), text.end());
  ASSERT_NE(found, damaged.end());
  *(found - 1) += 2;
  auto frame = Start();
  Prompter.QueueFile(CString(RawFile("Danificado.qlm", damaged)));

  frame->OnFileOpen();

  ASSERT_EQ(Prompter.Messages.size(), 1u);
  EXPECT_EQ(Prompter.Messages[0].Text, CString("Erro ao abrir projeto\nDanificado"));
  EXPECT_EQ(frame->GetController()->ProjectOpen, 0);
  EXPECT_EQ(frame->GetController()->LoadedVersion, 0);
  App.m_pMainWnd = nullptr;
}
