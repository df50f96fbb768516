// The tool bars and an open project: the implant fields show the defaults
// the project file carries (a value they cannot show replaced, with a
// warning) and the save takes them back from the fields; the
// fields and the library bars follow every open attempt and File/Close.
#include <limits>
#include <string>
#include <vector>

#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "app/CQlmQuorvantile.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Fields(CMainFrame& frame) {
  CMainToolBar& bar = frame.MainToolBar;
  return (bar.Diameter.GetWindowText() + " " + bar.Length.GetWindowText() + " " + bar.Connector.GetWindowText()).Str();
}

bool FieldsEnabled(CMainFrame& frame) { return frame.MainToolBar.Length.IsWindowEnabled(); }

// Implants of 4.1 x 9.5 mm with a 3 mm connector, turned for the maxilla.
void SetImplantDefaults(CQlmProjectData& data) {
  data.ImplantDefaults.Diameter = 4.1f;
  data.ImplantDefaults.Length = 9.5f;
  data.ImplantDefaults.ConnectorHeight = 3.0f;
  data.ImplantDefaults.Flip = 1;
}

TEST_F(ProjectFrameFixture, TheFieldsShowTheProjectsImplantDefaultsAndTheSaveTakesThemBack) {
  const std::string path = SmallProject("Campos.qlm", SetImplantDefaults);
  auto frame = Start(path);
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  EXPECT_TRUE(FieldsEnabled(*frame));
  EXPECT_EQ(Fields(*frame), "4.10 9.50 3.00");
  EXPECT_EQ(q.GetImplantOrientation(), 1);

  // What the user typed, clamped by the save.
  frame->MainToolBar.Diameter.SetWindowText("12");
  frame->MainToolBar.Length.SetWindowText("8.5");
  frame->RunCommand(32938);  // "Mandíbula"
  frame->RunCommand(57603);
  EXPECT_EQ(Fields(*frame), "10.00 8.50 3.00");
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(path));
  EXPECT_FLOAT_EQ(saved.ImplantDefaults.Diameter, 10.0f);
  EXPECT_FLOAT_EQ(saved.ImplantDefaults.Length, 8.5f);
  EXPECT_FLOAT_EQ(saved.ImplantDefaults.ConnectorHeight, 3.0f);
  EXPECT_EQ(saved.ImplantDefaults.Flip, 0);

  frame->OnFileClose();
  EXPECT_FALSE(FieldsEnabled(*frame));
  EXPECT_EQ(Fields(*frame), "  ");
  App.m_pMainWnd = nullptr;
}

// A file without implant defaults gives the program's; a refused file leaves the fields empty and disabled.
TEST_F(ProjectFrameFixture, AnOlderFileGivesTheDefaultValuesAndARefusedOneEmptyFields) {
  CQlmProjectData source;
  ProjectFixtures::FillSmallProject(source);
  Bytes older;
  for (int32_t word : {800900, 0, 0}) ProjectFixtures::AppendInt32(older, word);
  ProjectFixtures::AppendInt32(older, static_cast<int32_t>(source.MainVolumeBlock->GetNumberOfValues()));
  older.insert(older.end(), source.MainVolumeBlock->GetPointer(0),
               source.MainVolumeBlock->GetPointer(0) + source.MainVolumeBlock->GetNumberOfValues());
  for (int32_t word : {0, 0, 0, 0, 1, 2, 3, 4, 5, 6}) ProjectFixtures::AppendInt32(older, word);

  auto frame = Start(SmallProject("Atual.qlm", SetImplantDefaults));
  frame->MainToolBar.Connector.SetWindowText("7");
  Prompter.QueueFile(CString(RawFile("Antigo.qlm", older)));
  frame->RunCommand(57601);
  ASSERT_EQ(frame->GetController()->LoadedVersion, 800900);
  EXPECT_EQ(Fields(*frame), "3.50 11.00 2.50");
  EXPECT_TRUE(FieldsEnabled(*frame));

  const Bytes whole = QlmBytes::ReadFile(SmallProject("Inteiro.qlm"));
  Prompter.QueueFile(CString(RawFile("Cortado.qlm", Bytes(whole.begin(), whole.begin() + whole.size() / 2))));
  frame->RunCommand(57601);
  EXPECT_EQ(frame->GetController()->ProjectOpen, 0);
  EXPECT_EQ(Fields(*frame), "  ");
  EXPECT_FALSE(FieldsEnabled(*frame));
  App.m_pMainWnd = nullptr;
}

// A value of the file's implant defaults that its field would not show as
// it is (not a number, or beyond the field's bounds) gives way to a new
// project's, with one warning each naming the field and what replaces it,
// in every generation that stores them; the save takes the fields back.
TEST_F(ProjectFrameFixture, ImplantDefaultsTheFieldsCannotShowGiveWayWithAWarningNamingThem) {
  const std::string nan = "tem um valor que não é um número";
  const auto warning = [](const std::string& reason, const char* value) {
    return "O projeto está danificado: o campo " + reason + ".\nO projeto será aberto com " + value +
           " nesse campo.";
  };
  struct Case {
    const char* Name;
    int32_t Code;
    float Diameter, Length, Connector;
    std::vector<std::string> Warnings;
    const char* Shown;
  };
  const Case cases[] = {
      {"800901 all three", 800901, 1e30f, std::numeric_limits<float>::quiet_NaN(), -1.0f,
       {warning("Diam Impl tem um valor fora do intervalo de 0.10 a 10.00", "3.50"),
        warning("Comp Impl " + nan, "11.00"),
        warning("Conector tem um valor fora do intervalo de 0.10 a 100.00", "2.50")},
       "3.50 11.00 2.50"},
      {"800701 length below its field", 800701, 4.1f, 0.5f, 3.0f,
       {warning("Comp Impl tem um valor fora do intervalo de 1.00 a 100.00", "11.00")}, "4.10 11.00 3.00"},
      {"800501 diameter infinite", 800501, std::numeric_limits<float>::infinity(), 9.5f, 3.0f,
       {warning("Diam Impl " + nan, "3.50")}, "3.50 9.50 3.00"},
      {"800001 connector 0", 800001, 4.1f, 9.5f, 0.0f,
       {warning("Conector tem um valor fora do intervalo de 0.10 a 100.00", "2.50")}, "4.10 9.50 2.50"},
      {"800901 the fields' bounds", 800901, 10.0f, 1.0f, 100.0f, {}, "10.00 1.00 100.00"},
  };
  auto frame = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CQlmProjectData data;
    ProjectFixtures::FillSmallProject(data);
    data.ImplantDefaults.Diameter = c.Diameter;
    data.ImplantDefaults.Length = c.Length;
    data.ImplantDefaults.ConnectorHeight = c.Connector;
    const std::string path = RawFile("Campos.qlm", GenerationFixtures::File(data, c.Code));
    Prompter.Messages.clear();
    Prompter.QueueFile(CString(path));
    frame->RunCommand(57601);
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.ProjectOpen, 1);
    ASSERT_EQ(q.LoadedVersion, c.Code);
    std::vector<std::string> shown;
    for (const auto& message : Prompter.Messages) {
      shown.push_back(message.Text.Str());
      EXPECT_EQ(message.Caption, CString("Carregando Projeto"));
      EXPECT_EQ(message.Icon, QlmIcon::Warning);
    }
    EXPECT_EQ(shown, c.Warnings);
    EXPECT_EQ(Fields(*frame), c.Shown);

    frame->RunCommand(57603);
    CQlmProjectData saved;
    ASSERT_TRUE(saved.Open(path));
    EXPECT_EQ(CString::Formatted("%.2f %.2f %.2f", saved.ImplantDefaults.Diameter, saved.ImplantDefaults.Length,
                                 saved.ImplantDefaults.ConnectorHeight)
                  .Str(),
              c.Shown);
  }
  App.m_pMainWnd = nullptr;
}

// After an open a library bar is enabled only when its kind has a library; File/Close disables both.
TEST_F(ProjectFrameFixture, LibraryBarsAreEnabledByTheProjectAndTheLibrariesOfTheirKind) {
  const std::string path = SmallProject("Bibliotecas.qlm");
  const std::pair<int, int> cases[] = {{1, 0}, {0, 1}};
  for (const auto& [implants, orthodontic] : cases) {
    SCOPED_TRACE(std::to_string(implants) + std::to_string(orthodontic));
    LibrariesFound[CQlmQuorvantile::Implants] = implants;
    LibrariesFound[CQlmQuorvantile::Orthodontic] = orthodontic;
    auto frame = Start();
    EXPECT_FALSE(frame->ImplantToolBar.ItemList.IsWindowEnabled());
    EXPECT_FALSE(frame->OrtoToolBar.ItemList.IsWindowEnabled());
    Prompter.QueueFile(CString(path));
    frame->RunCommand(57601);
    ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
    EXPECT_EQ(frame->ImplantToolBar.ItemList.IsWindowEnabled(), implants);
    EXPECT_EQ(frame->ImplantToolBar.ProsthesisList.IsWindowEnabled(), implants);
    EXPECT_EQ(frame->OrtoToolBar.ItemList.IsWindowEnabled(), orthodontic);
    frame->OnFileClose();
    EXPECT_FALSE(frame->ImplantToolBar.ItemList.IsWindowEnabled());
    EXPECT_FALSE(frame->OrtoToolBar.ItemList.IsWindowEnabled());
    App.m_pMainWnd = nullptr;
  }
}

}  // namespace
