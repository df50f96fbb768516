// The implant library editor's fields: the automatic and typed washers, the
// checks and their order, the number fields' ranges, what "Edita" shows and
// keeps, and the list entries shown whole.
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "ImplantLibEditorFixture.h"
#include "editors/CQlmLibraryFields.h"
#include "libraries/CImpLibFile.h"

namespace {

using namespace ImplantLibEditor;

// Each row adds an implant named "W" plus its diameter under Auto and expects the washers {height,
// distance, outer, inner} and the colour that row gives. Rows come in pairs on either side of a
// band's bound: "2.0" keeps the first band and "2.01" takes the next.
TEST_F(ImplantLibEditorTest, AutomaticWashersFollowTheDiameterAndStayAsTheyAreBeyondTheTable) {
  // The diameter as typed, then the washers and washer colour (RGB fractions) expected for it.
  const struct {
    const char* Diameter;
    Washers Washer;
    Color Colour;
  } rows[] = {
      {"0.11", {8, 0, 3, 1.5f}, {1, 0, 0}},
      {"2.0", {8, 0, 3, 1.5f}, {1, 0, 0}},
      {"2.01", {4, 5, 4, 3.5f}, {1, 1, 0}},
      {"3.5", {4, 5, 4, 3.5f}, {1, 1, 0}},
      {"3.51", {4, 5, 5, 4.1f}, {0, 1, 0}},
      {"4.0999", {4, 5, 5, 4.1f}, {0, 1, 0}},
      // The bounds are floats: 4.1 and 5.1 typed lie above them.
      {"4.1", {4, 5, 6, 5.1f}, {0, 0, 1}},
      {"5.0999", {4, 5, 6, 5.1f}, {0, 0, 1}},
      {"5.1", {4, 5, 7, 6.1f}, {0, 1, 1}},
      {"6.0999", {4, 5, 7, 6.1f}, {0, 1, 1}},
      // Beyond: the emptied fields (0) and the last colour.
      {"6.1", {0, 0, 0, 0}, {0, 1, 1}},
  };
  this->Run([&](Editor& e) {
    int added = 0;
    for (const auto& row : rows) {
      // The assertion's message shows the last message text, telling why a row was refused.
      this->Add(true, QString("W") + row.Diameter, row.Diameter);
      ASSERT_EQ(e.GetLibrary()->Implants->GetNumberOfItems(), ++added)
          << row.Diameter << ": " << this->MessageTexts().back();
      // The library keeps implants in the order they were added while the list sorts them, so the
      // newest item is at added - 1.
      ExpectWashers(e.GetLibrary()->GetImplant(added - 1), row.Washer, row.Colour);
      EXPECT_EQ(this->Field(Editor::WasherIDs[0]), "") << "auto washers cleared after the add";
    }
    EXPECT_TRUE(this->Prompter.Messages.empty());

    // Typed washers of a wide implant, then "Auto": stored again beyond the
    // table, the fields Edita wrote and the washer colour stay.
    Click(e, Editor::ManualWashersID);
    this->Prompter.QueueColor(QlmRgb{0, 51, 255});
    Click(e, Editor::WasherColorID);
    this->Import();
    // A diameter of 8 lies beyond the last band, where Auto has no washers of its own.
    this->TypeItem("Largo", "8", "12");
    this->TypeWashers({"1.5", "2.5", "9.0", "8.5"});
    Click(e, Editor::AddImplantID);
    // The queued 51 and 255 out of 255 give 0.2 and 1.
    const Color typedColour = {0, 0.2f, 1};
    const int wide = 0;  // "Largo" sorts first
    vtkImplantCustom* largo = this->ImplantAt(wide);
    ASSERT_EQ(largo->Name, CString("Largo"));
    ExpectWashers(largo, {1.5f, 2.5f, 9, 8.5f}, typedColour);
    Click(e, Editor::ManualWashersID);
    EXPECT_EQ(this->Field(Editor::WasherIDs[2]), "") << "Auto empties the washer fields";
    // Under Auto, "Edita" writes the stored washers back into the fields, so storing with only the
    // length changed keeps both the washers and their colour.
    ClickEntry(e, Editor::ImplantListID, wide);
    Click(e, Editor::EditImplantID);
    EXPECT_EQ(this->Field(Editor::WasherIDs[2]), "9.0");
    Type(e, Editor::LengthID, "14");
    Click(e, Editor::StoreImplantID);
    EXPECT_FLOAT_EQ(largo->Length, 14);
    ExpectWashers(largo, {1.5f, 2.5f, 9, 8.5f}, typedColour);
    // No refusal or question came up anywhere in this test.
    EXPECT_TRUE(this->Prompter.Messages.empty());
  });
}

// The refusals of the number fields, with the range each takes: an
// implant's sizes as the tool bar and the value boxes hold them, a
// component's and a typed washer's up to 100 mm, an angle from 0 to 360.
constexpr const char* ImplantDiameter = "Campo Diametro Inválido: digite um diâmetro acima de 0.1 e abaixo de 10 mm";
constexpr const char* ImplantLength = "Campo Comprimento Inválido: digite um comprimento acima de 1 e abaixo de 100 mm";
constexpr const char* ComponentDiameter = "Campo Diametro Inválido: digite um diâmetro acima de 0 e até 100 mm";
constexpr const char* ComponentLength = "Campo Comprimento Inválido: digite um comprimento acima de 0 e até 100 mm";
constexpr const char* AngleRefused = "Campo Ângulo Inválido: digite um ângulo de 0 a 360 graus";
// The washer messages differ only in the value they name. The rows below take a distance of 0 but
// refuse a height of 0, and an outer diameter of 0.
constexpr const char* HeightRefused = "Campo Anilha Inválido: digite uma altura acima de 0 e até 100 mm";
constexpr const char* DistanceRefused = "Campo Anilha Inválido: digite uma distância de 0 a 100 mm";
constexpr const char* OuterRefused = "Campo Anilha Inválido: digite um diâmetro externo acima de 0 e até 100 mm";
constexpr const char* InnerRefused = "Campo Anilha Inválido: digite um diâmetro interno acima de 0 e até 100 mm";

// Each row resets the editor and fills every field; where several fields are wrong, the message
// shows which check comes first. From the rows, the order is: empty name, diameter, length, angle,
// mesh ("Geometria Inválida" when nothing was imported), then the typed washers. A trailing unit
// ("10mm"), "inf", "nan", "1e39" and an empty field all count as no number.
TEST_F(ImplantLibEditorTest, ChecksTakeACommaAndRefuseInTheirOrderWithTheFieldsMessageTextThatIsNoNumber) {
  // The message lists, separated by spaces, the name's characters the file cannot keep.
  constexpr const char* UnkeptName = "Campo Nome Inválido: nome com caracteres que o arquivo não pode guardar (З у б)";
  const struct {
    bool Implant;
    const char* Name;
    const char* Diameter;
    const char* Length;
    const char* Angle;
    bool Mesh;
    std::array<const char*, 4> Washer;  // typed under "Set"; null: "Auto"
    const char* Refused;                // null: added
  } cases[] = {
      {true, "", "abc", "0", "-1", false, {}, "Campo Nome vazio"},
      {true, "A", "0", "0", "-1", false, {}, ImplantDiameter},
      {true, "A", "abc", "10", "0", true, {}, ImplantDiameter},
      {true, "A", "-3", "10", "0", true, {}, ImplantDiameter},
      {true, "A", "inf", "10", "0", true, {}, ImplantDiameter},
      {true, "A", "nan", "10", "0", true, {}, ImplantDiameter},
      {true, "A", "1e39", "10", "0", true, {}, ImplantDiameter},
      {true, "A", "3.75", "0", "-1", false, {}, ImplantLength},
      {true, "A", "3.75", "1e39", "0", true, {}, ImplantLength},
      {true, "A", "3.75", "10", "-1", false, {}, AngleRefused},
      {true, "A", "3.75", "10", "nan", true, {}, AngleRefused},
      {true, "A", "3.75", "10", "1e39", true, {}, AngleRefused},
      {true, "A", "3.75", "10", "abc", true, {}, AngleRefused},
      {true, "A", "3.75", "10", "", true, {}, AngleRefused},
      {true, "A", "3.75", "10mm", "0", true, {}, ImplantLength},
      {true, "Зуб", "3.75", "10", "0", true, {}, UnkeptName},
      {true, "A", "3.75", "10", "0", false, {}, "Geometria Inválida"},
      {true, "Implante 3,5 x 8,5", "3,5", "8,5", "0,0", true, {}, nullptr},
      {true, "A", "3.75", "10", "0", false, {"0", "5", "5", "4"}, "Geometria Inválida"},
      {true, "A", "3.75", "10", "0", true, {"0", "5", "5", "4"}, HeightRefused},
      {true, "A", "3.75", "10", "0", true, {"4", "-0.5", "5", "4"}, DistanceRefused},
      {true, "A", "3.75", "10", "0", true, {"4", "5", "0", "4"}, OuterRefused},
      {true, "A", "3.75", "10", "0", true, {"4", "5", "5", "abc"}, InnerRefused},
      {true, "A", "3.75", "10", "0", true, {"4", "", "5", "4"}, DistanceRefused},
      {true, "A", "3.75", "10", "0", true, {"1e39", "5", "5", "4"}, HeightRefused},
      {true, "A", "3.75", "10", "0", true, {"4", "nan", "5", "4"}, DistanceRefused},
      {true, "Distância 0", "3.75", "10", "0", true, {"4,5", "0", "5,25", "4"}, nullptr},
      {false, "C", "inf", "2", "0", true, {}, ComponentDiameter},
      {false, "C", "4.5", "2", "0", false, {}, "Geometria Inválida"},
      {false, "C", "4.5", "2", "abc", true, {}, AngleRefused},
      {false, "Comp", "4,5", "2,5", "15,5", true, {}, nullptr},
      // "Cônico" with the circumflex typed after the "o".
      {false, "Co\xCC\x82nico", "4,5", "2", "0", true, {}, nullptr},
  };
  this->Run([&](Editor& e) {
    // Messages pile up over the rows, so this counts the refusals so far; an accepted row must
    // leave the count unchanged.
    size_t shown = 0;
    for (const auto& c : cases) {
      const std::string label = std::string(c.Name) + "/" + c.Diameter + "/" + c.Length + "/" + c.Angle;
      Click(e, Editor::ResetID);
      // Set is toggled only when its state differs from what the row needs: checked for typed
      // washers, unchecked otherwise. Component rows leave it as it is.
      if ((c.Washer[0] != nullptr) != (e.ManualWashers == 1) && c.Implant) Click(e, Editor::ManualWashersID);
      if (c.Washer[0] && c.Implant) this->TypeWashers(c.Washer);
      // A row without a mesh keeps the preview that Reset emptied, which the add refuses as having
      // no geometry.
      if (c.Mesh) this->Import(c.Implant ? StlFixtures::Spider : Sphere);
      this->TypeItem(QString::fromUtf8(c.Name), c.Diameter, c.Length, c.Angle);
      // Both lists are counted, since a row adds either an implant or a component.
      const int before = e.GetLibrary()->Implants->GetNumberOfItems() + e.GetLibrary()->Components->GetNumberOfItems();
      Click(e, c.Implant ? Editor::AddImplantID : Editor::AddComponentID);
      const int after = e.GetLibrary()->Implants->GetNumberOfItems() + e.GetLibrary()->Components->GetNumberOfItems();
      if (!c.Refused) {
        EXPECT_EQ(after, before + 1) << label;
        EXPECT_EQ(this->Prompter.Messages.size(), shown) << label;
        continue;
      }
      EXPECT_EQ(after, before) << label;
      // An assertion, so that back() below reads a message that exists.
      ASSERT_EQ(this->Prompter.Messages.size(), ++shown) << label;
      EXPECT_EQ(this->Prompter.Messages.back().Text, CString(c.Refused)) << label;
      EXPECT_EQ(this->Prompter.Messages.back().Caption, CString()) << label;
      EXPECT_EQ(this->Prompter.Messages.back().Icon, QlmIcon::Error) << label;
      // After a refusal the typed fields stay, for correcting.
      EXPECT_EQ(this->Field(Editor::NameID), c.Name) << "a refusal keeps the fields";
    }
    // A comma is the decimal point in every number field; the automatic washers follow 3.5.
    vtkImplantCustom* first = e.GetLibrary()->GetImplant(0);
    // The refused rows added nothing, so library index 0 is the first accepted row. Its text shows
    // the diameter and length with two decimals, and the angle and washers with one.
    EXPECT_EQ(QlmImplantItemFields::ImplantText(first),
              CString("Implante 3,5 x 8,5   Diam.: 3.50   Comp.: 8.50  Ang.: 0.0  Anilhas: H:4.0 D:5.0 DE:4.0 DI:3.5"));
    // 3.5 lies in the band (2.0, 3.5], which gives {4, 5, 4, 3.5} in yellow.
    ExpectWashers(first, {4, 5, 4, 3.5f}, {1, 1, 0});
    // The typed washers are kept as typed, the distance of 0 included.
    ExpectWashers(e.GetLibrary()->GetImplant(1), {4.5f, 0, 5.25f, 4}, {1, 1, 0});
    vtkImplantCustom* component = e.GetLibrary()->GetComponent(0);
    EXPECT_FLOAT_EQ(component->Diameter, 4.5f);
    EXPECT_FLOAT_EQ(component->Length, 2.5f);
    EXPECT_FLOAT_EQ(component->Angle, 15.5f);
    // The name is stored composed: the o and the circumflex after it become the single character
    // ô.
    EXPECT_EQ(e.GetLibrary()->GetComponent(1)->Name.Str(), "C\xC3\xB4nico");
  });
}

// One field at a time on an item that passes otherwise (washers typed): a
// dropped comma, "1e30", the bounds either side. A refusal selects the
// field for retyping; nothing is added.
TEST_F(ImplantLibEditorTest, NumberFieldsRefuseSizesNoImplantHasWithTheirRangeAndSelectTheField) {
  using E = Editor;
  // Each row changes one field of an otherwise valid item, and the rows fix the bounds. An
  // implant's diameter must lie strictly between 0.1 and 10, and its length strictly between 1 and
  // 100. The angle takes 360; a height, distance, inner washer and a component's diameter take
  // 100.
  const struct {
    bool Implant;
    UINT Field;
    const char* Typed;
    const char* Refused;  // null: added
  } cases[] = {
      {true, E::DiameterID, "45", ImplantDiameter},
      {true, E::DiameterID, "1e30", ImplantDiameter},
      {true, E::DiameterID, "0,1", ImplantDiameter},
      {true, E::DiameterID, "10", ImplantDiameter},
      {true, E::DiameterID, "0.11", nullptr},
      {true, E::DiameterID, "9,99", nullptr},
      {true, E::LengthID, "110", ImplantLength},
      {true, E::LengthID, "1e30", ImplantLength},
      {true, E::LengthID, "1", ImplantLength},
      {true, E::LengthID, "100", ImplantLength},
      {true, E::LengthID, "1,01", nullptr},
      {true, E::LengthID, "99.9", nullptr},
      {true, E::AngleID, "1e30", AngleRefused},
      {true, E::AngleID, "360,5", AngleRefused},
      {true, E::AngleID, "360", nullptr},
      {true, E::WasherIDs[0], "1e30", HeightRefused},
      {true, E::WasherIDs[0], "100,5", HeightRefused},
      {true, E::WasherIDs[0], "100", nullptr},
      {true, E::WasherIDs[1], "1e30", DistanceRefused},
      {true, E::WasherIDs[1], "100", nullptr},
      {true, E::WasherIDs[2], "1e30", OuterRefused},
      {true, E::WasherIDs[2], "150", OuterRefused},
      {true, E::WasherIDs[3], "1e30", InnerRefused},
      {true, E::WasherIDs[3], "100", nullptr},
      {false, E::DiameterID, "1e30", ComponentDiameter},
      {false, E::DiameterID, "100,5", ComponentDiameter},
      {false, E::DiameterID, "45", nullptr},
      {false, E::DiameterID, "100", nullptr},
      {false, E::LengthID, "1e30", ComponentLength},
      {false, E::LengthID, "0,5", nullptr},
      {false, E::AngleID, "-1", AngleRefused},
      {false, E::AngleID, "1e30", AngleRefused},
  };
  this->Run([&](Editor& e) {
    Click(e, Editor::ManualWashersID);
    for (const auto& c : cases) {
      const std::string label =
          std::string(c.Implant ? "implant " : "component ") + std::to_string(c.Field) + " " + c.Typed;
      // Messages are cleared on each row, so that a refusal can be compared as the only message.
      this->Prompter.Messages.clear();
      // The mesh is imported on each row, because an add or a Reset empties the preview.
      this->Import(c.Implant ? StlFixtures::Spider : Sphere);
      // 3.75, 10 and 0, with washers 4, 5, 5 and 4, pass every check, so only the field typed next
      // can be refused.
      this->TypeItem("Item", "3.75", "10", "0");
      if (c.Implant) this->TypeWashers({"4", "5", "5", "4"});
      Type(e, c.Field, c.Typed);
      const int before = e.GetLibrary()->Implants->GetNumberOfItems() + e.GetLibrary()->Components->GetNumberOfItems();
      Click(e, c.Implant ? Editor::AddImplantID : Editor::AddComponentID);
      const int after = e.GetLibrary()->Implants->GetNumberOfItems() + e.GetLibrary()->Components->GetNumberOfItems();
      if (!c.Refused) {
        EXPECT_EQ(after, before + 1) << label;
        EXPECT_TRUE(this->Prompter.Messages.empty()) << label << ": " << this->MessageTexts().front();
        continue;
      }
      EXPECT_EQ(after, before) << label;
      ASSERT_EQ(this->MessageTexts(), std::vector<std::string>{c.Refused}) << label;
      EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Error) << label;
      // The refused field must hold the focus with its whole text selected, ready to be typed
      // over.
      auto* edit = qobject_cast<QLineEdit*>(Control(e, c.Field));
      EXPECT_EQ(e.GetSafeHwnd()->focusWidget(), edit) << label;
      EXPECT_EQ(edit->selectedText().toStdString(), c.Typed) << label;
      // Reset only after a refusal: a refused add keeps the fields, while an accepted one empties
      // them.
      Click(e, Editor::ResetID);
    }
  });
}

// "Edita" shows what is stored, so that "Salva" without a change keeps it;
// the list keeps its one and two decimals.
TEST_F(ImplantLibEditorTest, EditaShowsTheStoredNumbersSoThatSalvaUnchangedKeepsThemInTheSavedFile) {
  // The step runs once DoModal has opened the dialog, so the editor is driven while DoModal waits.
  this->Script.Then([&](CDialog&) -> INT_PTR {
    Editor& e = this->E();
    Click(e, Editor::ManualWashersID);
    this->TypeWashers({"1,25", "0", "4,75", "4"});
    this->Add(true, "Hexagonal", "4,125", "11,5", "12,345");
    // The list rounds exactly held halves to the even digit, as printf does: 4.125 to 4.12, 1.25
    // to 1.2 and 4.75 to 4.8.
    const std::vector<std::string> listed = {
        "Hexagonal   Diam.: 4.12   Comp.: 11.50  Ang.: 12.3  Anilhas: H:1.2 D:0.0 DE:4.8 DI:4.0"};
    EXPECT_EQ(this->ImplantEntries(), listed);

    ClickEntry(e, Editor::ImplantListID, 0);
    Click(e, Editor::EditImplantID);
    // The fields keep at least the list's decimals and show more when the stored value needs them.
    // So 4.125 is not cut to 4.12, and storing without a change keeps it.
    EXPECT_EQ(this->Field(Editor::DiameterID), "4.125");
    EXPECT_EQ(this->Field(Editor::LengthID), "11.50");
    EXPECT_EQ(this->Field(Editor::AngleID), "12.345");
    const std::vector<std::string> washers = {this->Field(Editor::WasherIDs[0]), this->Field(Editor::WasherIDs[1]),
                                              this->Field(Editor::WasherIDs[2]), this->Field(Editor::WasherIDs[3])};
    EXPECT_EQ(washers, (std::vector<std::string>{"1.25", "0.0", "4.75", "4.0"}));
    Click(e, Editor::StoreImplantID);
    EXPECT_EQ(this->ImplantEntries(), listed);

    // Platform and password are the fields a save needs besides implants.
    Type(e, CQlmLibraryFields::PlatformID, "Sistema");
    Type(e, CQlmLibraryFields::PasswordID, "segredo");
    Click(e, IDOK);
    // The save emptied the lists, so closing asks nothing; the only message is the save's.
    Click(e, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  EXPECT_EQ(this->E().DoModal(), IDCANCEL);
  EXPECT_EQ(this->MessageTexts(), std::vector<std::string>{"Biblioteca Sistema.imp salva com sucesso"});

  auto read = vtkSmartPointer<vtkImplantLib>::New();
  CImpLibFile file;
  file.Library = read;
  ASSERT_EQ(file.Load(this->Folder.File("Sistema.imp")), 1) << file.GetReason().Str();
  ASSERT_EQ(read->Implants->GetNumberOfItems(), 1);
  const vtkImplantCustom* implant = read->GetImplant(0);
  // The comparison is exact: the floats came back from the file unchanged after passing through
  // the fields.
  EXPECT_EQ(implant->Diameter, 4.125f);
  EXPECT_EQ(implant->Length, 11.5f);
  EXPECT_EQ(implant->Angle, 12.345f);
  // No washer colour was picked, so the implant keeps the red the washer swatch starts with under
  // Set.
  ExpectWashers(implant, {1.25f, 0, 4.75f, 4}, {1, 0, 0});
}

// A loaded library's implants: "Edita" checks "Set/Auto" when "Auto" would
// not store the item's washers and washer colour as they are, so that
// "Salva" without a change keeps them.
TEST_F(ImplantLibEditorTest, EditaOfALoadedImplantChecksSetForWashersAutoWouldReplaceAndSalvaKeepsThem) {
  const MeshSpec mesh = LibraryFixtures::Implants()[0].Mesh;
  // A case expects Set after "Edita" when its washers or washer colour differ from what Auto gives
  // its diameter. "Automáticas", at diameter 4, matches the band {4, 5, 5, 4.1} in green, while
  // "Cor escolhida" differs only by its magenta colour.
  const struct {
    ImplantSpec Implant;
    bool Typed;  // "Set/Auto" checked after "Edita"
  } cases[] = {
      {{"Digitadas", 4, 10, 0, {1, 1, 0}, {1.25f, 4.75f, 5.5f, 4.25f}, {0, 0.5f, 1}, mesh}, true},
      {{"Automáticas", 4, 10, 0, {1, 1, 0}, {4, 5, 5, 4.1f}, {0, 1, 0}, mesh}, false},
      {{"Cor escolhida", 4, 10, 0, {1, 1, 0}, {4, 5, 5, 4.1f}, {1, 0, 1}, mesh}, true},
      // Shown as "4.10", which lies above the float bound 4.1: the next row's washers.
      {{"Limite", 4.1f, 10, 0, {1, 1, 0}, {4, 5, 5, 4.1f}, {0, 1, 0}, mesh}, true},
      {{"Limite automático", 4.1f, 10, 0, {1, 1, 0}, {4, 5, 6, 5.1f}, {0, 0, 1}, mesh}, false},
      // Beyond the table "Auto" keeps the fields as "Edita" wrote them.
      {{"Largo", 8, 12, 0, {1, 1, 0}, {1.5f, 2.5f, 9, 8.5f}, {0, 0.2f, 1}, mesh}, false},
  };
  // The file holds the cases in table order; the editor lists them sorted.
  std::vector<ImplantSpec> implants;
  for (const auto& c : cases) implants.push_back(c.Implant);
  const HeaderSpec header = ImplantHeader();
  QlmBytes::WriteFile(this->Folder.File("Genericos.imp"), ImplantFile(header, implants, {}));
  this->Run([&](Editor& e) {
    this->Prompter.QueueFile(CString(this->Folder.File("Genericos.imp")));
    this->AnswerPassword(header.Password.c_str());
    Click(e, Editor::LoadID);
    ASSERT_EQ(this->ImplantEntries().size(), std::size(cases));
    auto* manual = qobject_cast<QCheckBox*>(Control(e, Editor::ManualWashersID));
    for (const auto& c : cases) {
      const ImplantSpec& spec = c.Implant;
      // The box stands the other way first: "Edita" sets it either way.
      if (manual->isChecked() == c.Typed) Click(e, Editor::ManualWashersID);
      const std::vector<std::string> entries = this->ImplantEntries();
      // The name is matched together with the three spaces that follow it in an entry, so "Limite"
      // does not match the entry of "Limite automático".
      const auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const std::string& text) { return text.starts_with(spec.Name + "   "); });
      ASSERT_NE(entry, entries.end()) << spec.Name;
      const int row = static_cast<int>(entry - entries.begin());
      ClickEntry(e, Editor::ImplantListID, row);
      Click(e, Editor::EditImplantID);
      // "Edita" set the box, and the first washer field is enabled only under Set.
      EXPECT_EQ(manual->isChecked(), c.Typed) << spec.Name;
      EXPECT_EQ(e.GetDlgItem(Editor::WasherIDs[0])->IsWindowEnabled(), c.Typed) << spec.Name;
      Click(e, Editor::StoreImplantID);
      // After the store the entry's row still gives the same item, whose values are compared
      // exactly with what was loaded.
      const vtkImplantCustom* item = this->ImplantAt(row);
      EXPECT_EQ(item->Name.Str(), spec.Name);
      EXPECT_EQ(item->Diameter, spec.Diameter) << spec.Name;
      ExpectWashers(item, spec.Washer, spec.WasherRgb);
    }
    EXPECT_TRUE(this->Prompter.Messages.empty()) << this->MessageTexts().front();
  });
}

// The width an entry of `list` needs: its text in the list's font between
// the margins the style keeps either side of an item's text.
int EntryWidth(const QListWidget& list, const std::string& entry) {
  // The margin is the style's focus frame margin plus one pixel, taken on each side.
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  return QFontMetrics(list.font()).horizontalAdvance(QString::fromStdString(entry)) + 2 * margin;
}

// Each entry shows whole, its washers included, for the largest numbers
// the fields take and a name of some length; a longer name scrolls sideways
// as far as its entry's end.
TEST_F(ImplantLibEditorTest, ListEntriesShowWholeWithTheirWashersAndALongerNameScrollsToItsEnd) {
  this->Run([&](Editor& e) {
    // The dialog is shown and exposed, so that the lists' viewports have their laid-out widths.
    e.GetSafeHwnd()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.GetSafeHwnd()));
    Click(e, Editor::ManualWashersID);
    // The largest numbers the fields take: washers of 100, an implant of 9,99 by 99,9 at 360
    // degrees, and a component of 99,99.
    this->TypeWashers({"100", "100", "100", "100"});
    this->Add(true, QString::fromUtf8("Cone Morse Hexágono Interno 3,75 x 13"), "9,99", "99,9", "360");
    this->Add(false, QString::fromUtf8("Pilar Cônico Angulado Cimentado 4,5 x 2"), "99,99", "99,99", "359,9");
    ASSERT_TRUE(this->Prompter.Messages.empty()) << this->MessageTexts().front();
    for (UINT id : {Editor::ImplantListID, Editor::ComponentListID}) {
      const auto& list = *qobject_cast<QListWidget*>(Control(e, id));
      const std::string entry = Entries(e, id).at(0);
      EXPECT_LE(EntryWidth(list, entry), list.viewport()->width()) << entry;
    }
    EXPECT_EQ(this->ImplantEntries()[0],
              "Cone Morse Hexágono Interno 3,75 x 13   Diam.: 9.99   Comp.: 99.90  Ang.: 360.0  "
              "Anilhas: H:100.0 D:100.0 DE:100.0 DI:100.0");

    // A 150-letter name makes the entry wider than the list.
    this->Add(true, QString(150, 'L'), "4", "10");
    const auto& list = *qobject_cast<QListWidget*>(Control(e, Editor::ImplantListID));
    const std::string longest = this->ImplantEntries().at(1);
    ASSERT_EQ(longest.substr(0, 150), std::string(150, 'L'));
    // The scroll bar appears only after the list lays itself out again, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.horizontalScrollBar()->isVisible(); }));
    // The farthest scroll position plus the visible width reaching the entry's width means the
    // entry's end can be scrolled into view.
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), EntryWidth(list, longest));
  });
}

}  // namespace
