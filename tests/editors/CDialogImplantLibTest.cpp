// The implant library editor's lists and files, driven by mouse and keys:
// items made from the real STL files in the preview, edit and store in
// sorted lists, remove, reset, save and read back through the file class,
// load with the password, the swatches and the close question.
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <QImage>
#include <algorithm>
#include <limits>
#include <random>

#include "ImplantLibEditorFixture.h"
#include "editors/CQlmLibraryFields.h"
#include "editors/QlmStlImport.h"
#include "libraries/CImpLibFile.h"

namespace {

using namespace ImplantLibEditor;

// An implant and a component are made from two STL files, each with its own fields and colour. The
// test checks the list entries, that each row carries its library item, and that the mesh is
// stored turned as the preview shows it.
TEST_F(ImplantLibEditorTest, AnImplantAndAComponentFromStlFilesAreStoredAsShownAndListedAsFormatted) {
  this->Run([&](Editor& e) {
    // Import with no argument reads the spider mesh, and the name field takes the file's title.
    this->Import();
    EXPECT_EQ(this->Field(Editor::NameID), "Spider_binary") << "the file's title";
    this->TypeItem("Cilíndrico", "3.75", "11.5", "0");
    this->Prompter.QueueColor(QlmRgb{0, 128, 255});
    Click(e, Editor::ItemColorID);
    // The first rotate button of the placement turns the preview, as the bounds check below shows.
    Click(e, CQlmPlacementDialog::RotateIDs[0]);
    Click(e, Editor::AddImplantID);
    // An empty name is refused, giving the test's only message; the component is then added with
    // its fields typed one by one.
    this->Add(false, "", "4.5", "2", "15");
    EXPECT_EQ(this->MessageTexts(), std::vector<std::string>{"Campo Nome vazio"});
    // The sphere's file title, sphereWithHole, becomes the component's name.
    this->Import(Sphere);
    Type(e, Editor::DiameterID, "4.5");
    Type(e, Editor::LengthID, "2");
    Type(e, Editor::AngleID, "15");
    Click(e, Editor::AddComponentID);

    // 3.75 lies above 3.5 and below 4.1, so the automatic washers are 4, 5, 5 and 4.1.
    EXPECT_EQ(this->ImplantEntries(), std::vector<std::string>{"Cilíndrico   Diam.: 3.75   Comp.: 11.50  Ang.: 0.0  "
                                                               "Anilhas: H:4.0 D:5.0 DE:5.0 DI:4.1"});
    EXPECT_EQ(this->ComponentEntries(),
              std::vector<std::string>{"sphereWithHole   Diam.: 4.50   Comp.: 2.00   Ang.: 15.0"});
    vtkImplantCustom* implant = e.GetLibrary()->GetImplant(0);
    vtkImplantCustom* component = e.GetLibrary()->GetComponent(0);
    EXPECT_EQ(this->ImplantAt(0), implant);
    // A list row's item data is the library's item itself.
    EXPECT_EQ(e.GetComponentList().GetItemDataPtr(0), component);
    EXPECT_EQ(implant->Kind, vtkImplantCustom::Implant);
    EXPECT_EQ(component->Kind, vtkImplantCustom::Component);
    EXPECT_FLOAT_EQ(implant->Color[1], 128.0f / 255);
    EXPECT_FLOAT_EQ(component->Color[1], 128.0f / 255) << "the colour stays for the next item";
    // The colour dialog was opened once, offered the default yellow; the component took the chosen
    // colour without asking.
    EXPECT_EQ(this->Prompter.ColorsOffered, (std::vector<QlmRgb>{{255, 255, 0}}));
    // Stored as shown: turned 90 degrees about X.
    vtkSmartPointer<vtkPolyData> spider = QlmStlImport::Read(QlmTestData::Path(StlFixtures::Spider).string());
    // A +90 degree turn about X sends (x, y, z) to (x, -z, y), so the stored mesh's lowest y is
    // minus the file's highest z.
    EXPECT_NEAR(implant->Mesh->GetBounds()[2], -spider->GetBounds()[5], 1e-3);
    // The turn moves only points and keeps every polygon.
    EXPECT_EQ(implant->Mesh->GetNumberOfPolys(), spider->GetNumberOfPolys());
    EXPECT_GT(component->Mesh->GetNumberOfPolys(), 0);
    // Each add ends with empty item fields and preview.
    EXPECT_EQ(this->Field(Editor::NameID), "");
    EXPECT_EQ(this->Field(Editor::AngleID), "0.0");
    EXPECT_EQ(e.GetPreviewMesh()->GetNumberOfPoints(), 0);
  });
}

// While an implant is in edit, adding it again is refused with a warning, and adding a component
// ends that edit.
TEST_F(ImplantLibEditorTest, AddingAnImplantWhileOneIsEditedIsRefusedAndAComponentEndsTheEdit) {
  this->Run([&](Editor& e) {
    this->Add(true, "Reto", "3.75");
    ClickEntry(e, Editor::ImplantListID, 0);
    Click(e, Editor::EditImplantID);
    // GetImplantEditIndex gives the row in edit, -1 when there is none.
    EXPECT_EQ(e.GetImplantEditIndex(), 0);
    EXPECT_EQ(this->Field(Editor::DiameterID), "3.75");
    Click(e, Editor::AddImplantID);
    ASSERT_EQ(this->MessageTexts(), std::vector<std::string>{"Este implante já foi inserido, use a função Salvar"});
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Warning);
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString());
    EXPECT_EQ(this->ImplantEntries().size(), 1u);

    // Adding a component succeeds and clears the implant edit.
    this->Add(false, "Pilar", "4.5", "2");
    EXPECT_EQ(this->ComponentEntries().size(), 1u);
    EXPECT_EQ(e.GetImplantEditIndex(), -1);
    ClickEntry(e, Editor::ComponentListID, 0);
    Click(e, Editor::EditComponentID);
    // A component in edit is refused the same way, with its own message.
    Click(e, Editor::AddComponentID);
    EXPECT_EQ(this->MessageTexts().back(), "Este Componente já foi inserido, use a função Salvar");
    // "Salva" with nothing in edit does nothing.
    Click(e, Editor::ResetID);
    Click(e, Editor::StoreImplantID);
    Click(e, Editor::StoreComponentID);
    // Two messages in all: the store clicks without an edit show nothing.
    EXPECT_EQ(this->Prompter.Messages.size(), 2u);
  });
}

// Zeta is added before Alfa, so the library holds Zeta at 0 while the sorted list shows Alfa on
// row 0. Storing must change the row's item, not the library item at the row's index.
TEST_F(ImplantLibEditorTest, EditAndStoreInSortedListsKeepEachEntryWithItsItem) {
  this->Run([&](Editor& e) {
    this->Add(true, "Zeta", "3.75", "13");
    this->Add(true, "Alfa", "4.0", "10");
    vtkImplantCustom* zeta = e.GetLibrary()->GetImplant(0);
    vtkImplantCustom* alfa = e.GetLibrary()->GetImplant(1);
    ASSERT_EQ(this->ImplantAt(0), alfa) << "sorted: Alfa first";

    ClickEntry(e, Editor::ImplantListID, 0);
    Click(e, Editor::EditImplantID);
    EXPECT_EQ(this->Field(Editor::NameID), "Alfa");
    // "Edita" writes the diameter, length and angle with two decimals, and the automatic inner
    // washer 4.1 that diameter 4 gets.
    EXPECT_EQ(this->Field(Editor::DiameterID), "4.00");
    EXPECT_EQ(this->Field(Editor::LengthID), "10.00");
    EXPECT_EQ(this->Field(Editor::AngleID), "0.00");
    EXPECT_EQ(this->Field(Editor::WasherIDs[3]), "4.1");
    // While an item is in edit, the preview shows that item's mesh.
    EXPECT_EQ(e.GetPreviewMesh()->GetNumberOfPolys(), alfa->Mesh->GetNumberOfPolys());
    Type(e, Editor::LengthID, "11.5");
    Click(e, Editor::StoreImplantID);
    EXPECT_FLOAT_EQ(alfa->Length, 11.5f);
    EXPECT_FLOAT_EQ(zeta->Length, 13) << "the library's item at the entry's position is another";
    EXPECT_EQ(this->ImplantAt(0), alfa);

    // Renamed, the entry keeps its place (no sorting on insert) and its item.
    ClickEntry(e, Editor::ImplantListID, 1);
    Click(e, Editor::EditImplantID);
    // Another "Edita" while one is in edit asks; No keeps the edit.
    ClickEntry(e, Editor::ImplantListID, 0);
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, Editor::EditImplantID);
    // "No" to the question leaves the edit on row 1.
    EXPECT_EQ(e.GetImplantEditIndex(), 1);
    ASSERT_EQ(this->MessageTexts(),
              std::vector<std::string>{"Você tem um implante em edição não salvo. Deseja continuar?"});
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Question);
    EXPECT_EQ(this->Prompter.Messages[0].Buttons, QlmButtons::YesNo);
    Type(e, Editor::NameID, "Aaa");
    // The store renames Zeta, whose entry stays on row 1 although "Aaa" would sort first.
    Click(e, Editor::StoreImplantID);
    EXPECT_EQ(zeta->Name, CString("Aaa"));
    EXPECT_EQ(this->ImplantEntries()[1].substr(0, 6), "Aaa   ");
    EXPECT_EQ(this->ImplantAt(1), zeta);
    EXPECT_EQ(alfa->Name, CString("Alfa"));
    // Storing ends the edit and clears the list's selection.
    EXPECT_EQ(e.GetImplantList().GetCurSel(), LB_ERR);

    // Yes to the question moves the edit to the other entry.
    ClickEntry(e, Editor::ImplantListID, 1);
    Click(e, Editor::EditImplantID);
    ClickEntry(e, Editor::ImplantListID, 0);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, Editor::EditImplantID);
    EXPECT_EQ(e.GetImplantEditIndex(), 0);
    EXPECT_EQ(this->Field(Editor::NameID), "Alfa");
  });
}

// Remove takes the selected row's item, asking first when another item is in edit and unsaved.
// Reset clears the fields, the preview and the placement.
TEST_F(ImplantLibEditorTest, RemoveTakesTheEntrysItemAfterTheUnsavedQuestionAndResetClearsTheItem) {
  this->Run([&](Editor& e) {
    this->Add(true, "Zeta", "3.75");
    this->Add(true, "Alfa", "4.0");
    this->Add(false, "Pilar", "4.5", "2");
    // A reference held here lets the test see the library release Zeta.
    vtkSmartPointer<vtkImplantCustom> zeta = e.GetLibrary()->GetImplant(0);
    // Nothing selected: nothing happens.
    Click(e, Editor::RemoveImplantID);
    Click(e, Editor::RemoveComponentID);
    EXPECT_EQ(e.GetLibrary()->Implants->GetNumberOfItems(), 2);

    // Alfa (row 0) goes into edit and row 1 is selected, so removing Zeta asks about the unsaved
    // edit; "No" keeps both items.
    ClickEntry(e, Editor::ImplantListID, 0);
    Click(e, Editor::EditImplantID);
    ClickEntry(e, Editor::ImplantListID, 1);
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, Editor::RemoveImplantID);
    EXPECT_EQ(e.GetLibrary()->Implants->GetNumberOfItems(), 2);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    ClickEntry(e, Editor::ImplantListID, 1);
    // "Yes" removes the selected Zeta and ends the edit.
    Click(e, Editor::RemoveImplantID);
    ASSERT_EQ(e.GetLibrary()->Implants->GetNumberOfItems(), 1);
    EXPECT_EQ(e.GetLibrary()->GetImplant(0)->Name, CString("Alfa")) << "Zeta, the second entry, went";
    EXPECT_EQ(this->ImplantEntries().size(), 1u);
    EXPECT_EQ(e.GetImplantEditIndex(), -1);
    EXPECT_EQ(zeta->GetReferenceCount(), 1) << "the library let it go";

    ClickEntry(e, Editor::ComponentListID, 0);
    Click(e, Editor::RemoveComponentID);
    EXPECT_EQ(e.GetLibrary()->Components->GetNumberOfItems(), 0);
    EXPECT_TRUE(this->ComponentEntries().empty());
    // With no edit, removing the component asks nothing: the two messages are the earlier
    // questions.
    EXPECT_EQ(this->Prompter.Messages.size(), 2u) << "no further confirmation";

    ClickEntry(e, Editor::ImplantListID, 0);
    Click(e, Editor::EditImplantID);
    // A move changes the placement, which Reset must bring back to the identity.
    Click(e, CQlmPlacementDialog::MoveIDs[0]);
    Click(e, Editor::ResetID);
    EXPECT_EQ(this->Field(Editor::NameID), "");
    EXPECT_EQ(this->Field(Editor::DiameterID), "");
    EXPECT_EQ(this->Field(Editor::AngleID), "0.0");
    EXPECT_EQ(e.GetImplantEditIndex(), -1);
    EXPECT_EQ(e.GetImplantList().GetCurSel(), LB_ERR);
    EXPECT_EQ(e.GetPreviewMesh()->GetNumberOfPoints(), 0);
    EXPECT_TRUE(e.GetPlacement()->GetMatrix()->IsIdentity());
  });
}

// Saves are refused one reason at a time: empty platform, a forbidden character, a name too long,
// empty password, no implants, and a password the file cannot keep. A declined overwrite fails. An
// accepted one writes a file that CImpLibFile reads back, and empties the editor.
TEST_F(ImplantLibEditorTest, SaveRefusesWithoutPlatformPasswordOrImplantsAndWritesAFileTheFileClassReadsBack) {
  // A fixed seed makes the identifier draws repeatable.
  std::mt19937 generator(57);
  this->E().LibraryFields.IdentifierGenerator = &generator;
  CString firstIdentifier;
  this->Script.Then([&](CDialog&) -> INT_PTR {
    Editor& e = this->E();
    // The identifier drawn when the editor opened, which the saved file must carry.
    firstIdentifier = e.GetDlgItemText(CQlmLibraryFields::IdentifierID);
    Click(e, IDOK);
    Type(e, CQlmLibraryFields::PlatformID, "a:b");
    Click(e, IDOK);
    Type(e, CQlmLibraryFields::PlatformID, QString(300, 'P'));
    Click(e, IDOK);
    Type(e, CQlmLibraryFields::PlatformID, "Sistema");
    Click(e, IDOK);
    Type(e, CQlmLibraryFields::PasswordID, QString::fromUtf8("Пароль"));
    // A component alone is not enough: the next save is refused for lacking implants.
    this->Add(false, "Pilar", "4.5", "2", "15");
    Click(e, IDOK);
    Click(e, Editor::ManualWashersID);
    this->Prompter.QueueColor(QlmRgb{0, 255, 0});
    Click(e, Editor::WasherColorID);
    this->TypeWashers({"1.0", "5.0", "5.25", "4.0"});
    this->Add(true, "Cônico", "4.0", "10", "0");
    // The file cannot keep the password: the reason is told, nothing is written.
    Click(e, IDOK);
    EXPECT_TRUE(this->Folder.AllFiles().empty());
    Type(e, CQlmLibraryFields::PasswordID, "segredo");
    // A declined overwrite is a failed save that keeps everything.
    QlmBytes::WriteFile(this->Folder.File("Sistema.imp"), ImplantFile({"Sistema", "", "    1"}, {}, {}));
    this->Prompter.QueueAnswer(QlmAnswer::No);
    QTest::keyClick(Control(e, CQlmLibraryFields::PasswordID), Qt::Key_Return);  // Enter saves
    EXPECT_EQ(this->ImplantEntries().size(), 1u);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    // The same draw again: the identifier the saved file carries is drawn anew.
    generator.seed(57);
    Click(e, IDOK);
    EXPECT_TRUE(this->ImplantEntries().empty());
    EXPECT_TRUE(this->ComponentEntries().empty());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PasswordID), CString());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID).GetLength(), 5);
    EXPECT_NE(e.GetDlgItemText(CQlmLibraryFields::IdentifierID), firstIdentifier);
    // After the save, Set is unchecked and the washer fields are disabled.
    EXPECT_EQ(e.ManualWashers, 0);
    EXPECT_FALSE(e.GetDlgItem(Editor::WasherIDs[0])->IsWindowEnabled());
    // Empty now: "Fechar" closes without a question.
    Click(e, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  EXPECT_EQ(this->E().DoModal(), IDCANCEL);
  EXPECT_TRUE(this->Script.Done());
  EXPECT_EQ(
      this->MessageTexts(),
      (std::vector<std::string>{
          "Campo Nome da Plataforma vazio", "Nome Inválido: o nome tem um dos caracteres / \\ < > : \" | ? *",
          "Nome Inválido: o nome passa de 251 caracteres (letras de A a Z sem acento, algarismos, espaço e ! # $ % & "
          "' ( ) + , - . ; = @ [ ] ^ _ ` { } ~ contam como 1; € ™ … – — ‘ ’ “ ” ‚ „ ‹ › † ‡ ‰ • contam como 3; os "
          "demais, como letras acentuadas, ç, º e °, contam como 2)",
          "Campo Senha vazio", "Nenhum implante foi adicionado",
          "Senha Inválida: senha com caracteres que o arquivo não pode guardar (П а р о л ь)",
          "Sistema.imp já existe. Deseja continuar?", "Erro salvando a biblioteca de Implantes",
          "Sistema.imp já existe. Deseja continuar?", "Biblioteca Sistema.imp salva com sucesso"}));
  // Messages 6 and 8 are the overwrite questions; the others up to 7 are refusals with an error
  // icon and no caption.
  for (size_t i : {0, 1, 2, 3, 4, 5, 7}) {
    EXPECT_EQ(this->Prompter.Messages[i].Caption, CString()) << i;
    EXPECT_EQ(this->Prompter.Messages[i].Icon, QlmIcon::Error) << i;
  }
  // Only the success message carries a caption, with an information icon.
  EXPECT_EQ(this->Prompter.Messages[9].Caption, CString("Biblioteca de Implantes"));
  EXPECT_EQ(this->Prompter.Messages[9].Icon, QlmIcon::Information);

  auto read = vtkSmartPointer<vtkImplantLib>::New();
  CImpLibFile file;
  file.Library = read;
  ASSERT_EQ(file.Load(this->Folder.File("Sistema.imp")), 1) << file.GetReason().Str();
  EXPECT_EQ(read->Name, CString("Sistema"));
  EXPECT_EQ(read->Password, CString("segredo"));
  EXPECT_EQ(read->Identifier, firstIdentifier);
  ASSERT_EQ(read->Implants->GetNumberOfItems(), 1);
  ASSERT_EQ(read->Components->GetNumberOfItems(), 1);
  vtkImplantCustom* implant = read->GetImplant(0);
  EXPECT_EQ(implant->Name, CString("Cônico"));
  EXPECT_FLOAT_EQ(implant->Diameter, 4);
  EXPECT_FLOAT_EQ(implant->Length, 10);
  // The item colour was never picked, so it keeps the default yellow; the washer colour is the
  // queued green.
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(implant->Color[k], k == 2 ? 0.0f : 1.0f) << "yellow";
  ExpectWashers(implant, {1, 5, 5.25f, 4}, {0, 1, 0});
  vtkImplantCustom* component = read->GetComponent(0);
  EXPECT_EQ(component->Name, CString("Pilar"));
  EXPECT_FLOAT_EQ(component->Angle, 15);
  EXPECT_GT(implant->Mesh->GetNumberOfPolys(), 0);
  EXPECT_GT(component->Mesh->GetNumberOfPolys(), 0);
  // The save wrote this one file and nothing else under the folder.
  EXPECT_EQ(this->Folder.AllFiles(), std::vector<std::string>{"Quillmar/Quorvantile/Sistema.imp"});
}

// Loading over a non-empty editor asks first, and a wrong password changes nothing. The right
// password fills both lists, and fills the platform, identifier and password fields from the
// file's header.
TEST_F(ImplantLibEditorTest, LoadWithThePasswordFillsBothListsAndFieldsAfterTheQuestion) {
  QlmBytes::WriteFile(this->Folder.File("Genericos.imp"),
                      ImplantFile(ImplantHeader(), LibraryFixtures::Implants(), LibraryFixtures::Components()));
  const HeaderSpec header = ImplantHeader();
  this->Run([&](Editor& e) {
    // An item in the list makes the load ask before replacing it.
    this->Add(true, "Meu", "3.75");
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(this->Folder.File("Genericos.imp")));
    this->AnswerPassword("errada");
    Click(e, Editor::LoadID);
    EXPECT_EQ(this->MessageTexts().back(), "Senha incorreta");
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString("Biblioteca de Implantes"));
    EXPECT_EQ(this->ImplantEntries().size(), 1u) << "a wrong password changes nothing";
    EXPECT_EQ(this->Prompter.FileCaptions.back(), CString("Importar Biblioteca de Implantes"));

    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(this->Folder.File("Genericos.imp")));
    this->AnswerPassword(header.Password.c_str());
    Click(e, Editor::LoadID);
    // The first message is the first load's question; the wrong-password message and the second
    // load's question follow it.
    EXPECT_EQ(this->Prompter.Messages[0].Text,
              CString("Você tem itens nas listas de implantes e componentes \nEles serão apagados se carregar outra "
                      "plataforma \nDeseja continuar?"));
    std::vector<std::string> implants, components;
    for (int i = 0; i < e.GetLibrary()->Implants->GetNumberOfItems(); ++i)
      implants.push_back(QlmImplantItemFields::ImplantText(e.GetLibrary()->GetImplant(i)).Str());
    for (int i = 0; i < e.GetLibrary()->Components->GetNumberOfItems(); ++i)
      components.push_back(QlmImplantItemFields::ComponentText(e.GetLibrary()->GetComponent(i)).Str());
    ASSERT_EQ(implants.size(), LibraryFixtures::Implants().size());
    ASSERT_EQ(components.size(), LibraryFixtures::Components().size());
    // The library keeps the file's order while the lists sort, so both sides are compared sorted.
    std::sort(implants.begin(), implants.end());
    std::sort(components.begin(), components.end());
    std::vector<std::string> listed = this->ImplantEntries();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, implants);
    listed = this->ComponentEntries();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, components);
    // Each row's text is that of the item it carries.
    for (int row = 0; row < static_cast<int>(implants.size()); ++row)
      EXPECT_EQ(QlmImplantItemFields::ImplantText(this->ImplantAt(row)).Str(), this->ImplantEntries()[row]);
    EXPECT_EQ(this->Field(CQlmLibraryFields::PlatformID), header.Name);
    EXPECT_EQ(this->Field(CQlmLibraryFields::IdentifierID), header.Identifier);
    EXPECT_EQ(this->Field(CQlmLibraryFields::PasswordID), header.Password);
  });
}

// A value that is not a number never reaches a library file: an implant of
// a loaded file that holds one is left out after a warning naming it, and
// "Salvar" refuses one that holds one, naming it, and writes nothing.
TEST_F(ImplantLibEditorTest, AnItemHoldingAValueThatIsNotANumberIsLeftOutAtTheLoadAndRefusedAtSalvar) {
  std::vector<ImplantSpec> implants = LibraryFixtures::Implants();
  // The first fixture implant gets a NaN washer height in the written file.
  implants[0].Washer[0] = std::numeric_limits<float>::quiet_NaN();
  QlmBytes::WriteFile(this->Folder.File("Danificada.imp"), ImplantFile(ImplantHeader(), implants, Components()));
  const HeaderSpec header = ImplantHeader();
  this->Run([&](Editor& e) {
    this->Prompter.QueueFile(CString(this->Folder.File("Danificada.imp")));
    this->AnswerPassword(header.Password.c_str());
    Click(e, Editor::LoadID);
    // The warning is the only message: the damaged implant is left out and the rest loads.
    ASSERT_EQ(this->MessageTexts(),
              std::vector<std::string>{"A biblioteca Danificada.imp está danificada: o implante CM 3.5x10 tem um "
                                       "valor que não é um número.\nA biblioteca será carregada sem esse item."});
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Bibliotecas"));
    ASSERT_EQ(this->ImplantEntries().size(), 1u);
    EXPECT_EQ(this->ImplantEntries()[0].find("CM 3.5x13"), 0u);

    vtkImplantCustom* kept = this->ImplantAt(0);
    const float height = kept->WasherHeight;
    // Infinity is written straight into the item, past the fields' checks, so the save's own check
    // must refuse it.
    kept->WasherHeight = std::numeric_limits<float>::infinity();
    Click(e, IDOK);
    EXPECT_EQ(this->MessageTexts().back(),
              "Erro salvando a biblioteca de Implantes: o implante CM 3.5x13 17° tem um valor que não é um número");
    // The refused save wrote no file; only the damaged library is there.
    EXPECT_EQ(this->Folder.AllFiles(), std::vector<std::string>{"Quillmar/Quorvantile/Danificada.imp"});
    kept->WasherHeight = height;
    Click(e, IDOK);
    // The saved file is named after the platform taken from the loaded header.
    EXPECT_EQ(this->MessageTexts().back(), "Biblioteca Cone Morse 3.5.imp salva com sucesso");
  });
  auto read = vtkSmartPointer<vtkImplantLib>::New();
  CImpLibFile file;
  file.Library = read;
  // Load reports damage through the prompter, so an unchanged count means the file holds no such
  // value.
  const size_t shown = this->Prompter.Messages.size();
  ASSERT_EQ(file.Load(this->Folder.File("Cone Morse 3.5.imp")), 1) << file.GetReason().Str();
  EXPECT_EQ(this->Prompter.Messages.size(), shown) << "the saved file holds only numbers";
  ASSERT_EQ(read->Implants->GetNumberOfItems(), 1);
  // The kept implant matches the second fixture implant.
  ExpectImplant(read->GetImplant(0), implants[1], true);
  EXPECT_EQ(read->Components->GetNumberOfItems(), 1);
}

// Under Auto the washer swatch is disabled and blank; under Set it is enabled and red. Each swatch
// opens the colour dialog on its current colour, then shows and applies the chosen one.
TEST_F(ImplantLibEditorTest, SwatchesChooseTheirColoursAndTheWasherSwatchIsBlankUnderAuto) {
  this->Run([&](Editor& e) {
    QWidget* washerSwatch = Control(e, Editor::WasherColorID);
    // A swatch's colour is read from the pixel at the middle of its grabbed picture.
    auto centre = [](QWidget* swatch) {
      const QImage picture = swatch->grab().toImage();
      return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    };
    EXPECT_FALSE(washerSwatch->isEnabled());
    EXPECT_NE(centre(washerSwatch), QColor(255, 0, 0)) << "a disabled swatch paints nothing";
    Click(e, Editor::WasherColorID);
    EXPECT_TRUE(this->Prompter.ColorsOffered.empty()) << "a disabled swatch takes no click";

    Click(e, Editor::ManualWashersID);
    EXPECT_EQ(e.ManualWashers, 1);
    EXPECT_TRUE(e.GetDlgItem(Editor::WasherIDs[1])->IsWindowEnabled());
    EXPECT_EQ(centre(washerSwatch), QColor(255, 0, 0));
    this->Prompter.QueueColor(QlmRgb{0, 0, 255});
    Click(e, Editor::WasherColorID);
    // The dialog was offered the swatch's red, and blue came back.
    EXPECT_EQ(this->Prompter.ColorsOffered, (std::vector<QlmRgb>{{255, 0, 0}}));
    EXPECT_EQ(centre(washerSwatch), QColor(0, 0, 255));
    EXPECT_FLOAT_EQ(e.WasherColor[2], 1.0f);

    this->Prompter.QueueColor(QlmRgb{255, 0, 255});
    Click(e, Editor::ItemColorID);
    // The item swatch offers the default yellow.
    EXPECT_EQ(this->Prompter.ColorsOffered.back(), (QlmRgb{255, 255, 0}));
    EXPECT_EQ(centre(Control(e, Editor::ItemColorID)), QColor(255, 0, 255));
    // The chosen magenta has no green, and the preview actor now carries it.
    EXPECT_DOUBLE_EQ(e.GetPreviewActor()->GetProperty()->GetColor()[1], 0.0);

    // Closing with items asks; No keeps the editor open.
    this->Add(false, "Pilar", "4.5", "2");
    this->Prompter.QueueAnswer(QlmAnswer::No);
    QTest::keyClick(e.GetSafeHwnd(), Qt::Key_Escape);
    EXPECT_FALSE(e.IsEnded());
    EXPECT_EQ(this->MessageTexts().back(),
              "Você tem itens nas listas implantes e componentes não salvos\nEles serão perdidos\nDeseja continuar?");
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString("Biblioteca de Implantes"));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, IDCANCEL);
    // "Yes" lets the cancel button close the editor.
    EXPECT_TRUE(e.IsEnded());
  });
}


}  // namespace
