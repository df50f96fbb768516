// The teeth and mesh library editors driven by mouse and keys on a library
// folder of their own: items made in the import dialog from the real
// spider, edited in place, removed after the question, saved through the
// kind's file class, loaded back from the folder and from a copy elsewhere
// with the password check, and the refused names.
#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "editors/CDialogDentesLib.h"
#include "editors/CDialogGeomsLib.h"
#include "editors/CDialogImportGeometry.h"
#include "editors/QlmStlImport.h"

namespace {

using namespace EditorDriver;
using namespace LibraryFixtures;
using Import = CDialogImportGeometry;

// What the tests tell apart between the two editors.
template <class Editor>
struct KindOf;
// The teeth editor's file class, extension and the texts its messages are compared to.
template <>
struct KindOf<CDialogDentesLib> {
  using File = CDentesLibFile;
  static constexpr const char* Extension = ".dnt";
  static constexpr const char* Title = "Biblioteca de Dentes";
  static constexpr const char* RemoveTitle = "Remover Dente";
  static constexpr const char* SaveError = "Erro salvando a biblioteca de Dentes";
  static constexpr const char* ImportTitle = "Importar Biblioteca de Dentes";
  static constexpr const char* CloseQuestion =
      "Você tem itens na lista dentes não salvos\nEles serão perdidos\nDeseja continuar?";
};
// The same for the mesh editor, whose texts differ only in the library's name.
template <>
struct KindOf<CDialogGeomsLib> {
  using File = CGeomsLibFile;
  static constexpr const char* Extension = ".geo";
  static constexpr const char* Title = "Biblioteca de Geometrias";
  static constexpr const char* RemoveTitle = "Remover Geo";
  static constexpr const char* SaveError = "Erro salvando a biblioteca de Geometrias";
  static constexpr const char* ImportTitle = "Importar Biblioteca de Geometrias";
  static constexpr const char* CloseQuestion =
      "Você tem itens na lista geometrias não salvos\nEles serão perdidos\nDeseja continuar?";
};

// Run once for each editor; Kind supplies the file class and texts of the editor under test.
template <class Editor>
class GeomsLibEditorTest : public EditorFixture<Editor> {
protected:
  using Kind = KindOf<Editor>;

  std::vector<std::string> Entries() { return EditorDriver::Entries(this->E(), Editor::ListID); }
  // The data object the preview actor's mapper reads, which is null when nothing is shown, as
  // after a removal.
  vtkDataObject* Shown() { return this->E().GetPreviewActor()->GetMapper()->GetInputDataObject(0, 0); }

  // Loads `path` with the kind's file class.
  vtkSmartPointer<vtkGeomsLib> Read(const std::string& path) {
    // Reads independently of the editor: a fresh library is attached to the kind's file object;
    // Load returning anything other than 1 fails with the file's reason.
    auto library = vtkSmartPointer<vtkGeomsLib>::New();
    typename Kind::File file;
    file.Library = library;
    EXPECT_EQ(file.Load(path), 1) << file.GetReason().Str();
    return library;
  }
};

using MeshEditors = ::testing::Types<CDialogDentesLib, CDialogGeomsLib>;
TYPED_TEST_SUITE(GeomsLibEditorTest, MeshEditors);

TYPED_TEST(GeomsLibEditorTest, ItemsAreMadeEditedInPlaceRemovedAndSavedToAFileTheKindReadsBack) {
  using Kind = typename TestFixture::Kind;
  std::vector<vtkSmartPointer<vtkGeom>> saved;
  CString firstIdentifier;
  // Script.Then queues a step that runs while the modal editor is open; returning StillOpen leaves
  // the closing to the clicks inside the step.
  this->Script.Then([&](CDialog&) -> INT_PTR {
    auto& e = this->E();
    firstIdentifier = e.GetDlgItemText(CQlmLibraryFields::IdentifierID);
    // The identifier is kept to be checked later against the one in the saved file.
    EXPECT_EQ(firstIdentifier.GetLength(), 5);
    // The window title differs between the two editors and is picked by the template id.
    EXPECT_EQ(std::string(e.GetSafeHwnd()->windowTitle().toStdString()), e.GetTemplateID() == 300 ? "Biblioteca Dentes" : "Biblioteca 3D - STL");

    // Each import adds one entry; after three, the last added is selected.
    this->ImportSpider("Aranha", QlmRgb{0, 255, 0});
    Click(e, TypeParam::AddID);
    this->ImportSpider("Segunda");
    Click(e, TypeParam::AddID);
    this->ImportSpider("Terceira", QlmRgb{0, 0, 255});
    Click(e, TypeParam::AddID);
    EXPECT_EQ(this->Entries(), (std::vector<std::string>{"Aranha", "Segunda", "Terceira"}));
    EXPECT_EQ(e.GetList().GetCurSel(), 2);
    // The colour offered is the last one added, yellow at first.
    EXPECT_EQ(this->Prompter.ColorsOffered, (std::vector<QlmRgb>{{255, 255, 0}, {0, 255, 0}}));

    ClickEntry(e, TypeParam::ListID, 0);
    vtkGeom* first = e.GetLibrary()->GetItem(0);
    EXPECT_EQ(e.GetCurrentItem(), first);
    // A pointer comparison: the preview shows the item's own mesh, not a copy.
    EXPECT_EQ(this->Shown(), first->Mesh.Get()) << "the item's own mesh";
    EXPECT_DOUBLE_EQ(e.GetPreviewActor()->GetProperty()->GetColor()[1], 1.0);
    // Placed in the import dialog: turned about X, then one along Y.
    const double* bounds = first->Mesh->GetBounds();
    vtkSmartPointer<vtkPolyData> spider = QlmStlImport::Read(this->Spider());
    // The stored item's lowest y equals the raw spider's highest z negated plus 1, so the
    // placement from the import dialog reaches the mesh.
    EXPECT_NEAR(bounds[2], -spider->GetBounds()[5] + 1, 1e-3);

    // Edit keeps the entry's place and the item.
    this->Script.Then([](CDialog& dialog) {
      EXPECT_EQ(dialog.GetDlgItemText(Import::NameID), CString("Aranha"));
      Type(dialog, Import::NameID, "Aranha editada");
      Click(dialog, IDOK);
      return QlmOpenDialog::StillOpen;
    });
    Click(e, TypeParam::EditID);
    EXPECT_EQ(this->Entries(), (std::vector<std::string>{"Aranha editada", "Segunda", "Terceira"}));
    EXPECT_EQ(e.GetList().GetCurSel(), 0);
    // The same object is still at index 0, so editing changed the item in place.
    EXPECT_EQ(e.GetLibrary()->GetItem(0), first);
    EXPECT_EQ(first->Name, CString("Aranha editada"));

    ClickEntry(e, TypeParam::ListID, 1);
    // No leaves all three entries; the Yes that follows removes the selected "Segunda".
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, TypeParam::RemoveID);
    EXPECT_EQ(this->Entries().size(), 3u);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, TypeParam::RemoveID);
    EXPECT_EQ(this->Entries(), (std::vector<std::string>{"Aranha editada", "Terceira"}));
    EXPECT_EQ(e.GetLibrary()->GetNumberOfItems(), 2);
    EXPECT_EQ(e.GetList().GetCurSel(), LB_ERR);
    EXPECT_EQ(this->Shown(), nullptr);
    // Both removal questions must be there before Messages[1] is read; otherwise the step returns
    // IDCANCEL at once.
    if (this->Prompter.Messages.size() != 2u) return IDCANCEL;
    EXPECT_EQ(this->Prompter.Messages[1].Text, CString("Confirma Remoção?"));
    EXPECT_EQ(this->Prompter.Messages[1].Caption, CString(Kind::RemoveTitle));
    EXPECT_EQ(this->Prompter.Messages[1].Buttons, QlmButtons::YesNo);
    // Without a selection Edit and Rem do nothing.
    Click(e, TypeParam::EditID);
    Click(e, TypeParam::RemoveID);
    EXPECT_EQ(this->Prompter.Messages.size(), 2u);

    // The items are kept before saving because a successful save empties the editor.
    Type(e, CQlmLibraryFields::PlatformID, "Minha");
    Type(e, CQlmLibraryFields::PasswordID, "segredo");
    for (int i = 0; i < 2; ++i) saved.push_back(e.GetLibrary()->GetItem(i));
    QTest::keyClick(Control(e, CQlmLibraryFields::PasswordID), Qt::Key_Return);  // Enter saves
    // The file takes the platform's name with the kind's extension.
    EXPECT_EQ(this->Prompter.Messages.back().Text, CString("Biblioteca Minha") + Kind::Extension + " salva com sucesso");
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString(Kind::Title));
    EXPECT_EQ(this->Prompter.Messages.back().Icon, QlmIcon::Information);
    EXPECT_TRUE(this->Entries().empty());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PasswordID), CString());
    // After a save, platform and password are emptied, while the identifier keeps its five
    // characters.
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID).GetLength(), 5);
    // An empty editor closes without a question.
    Click(e, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  // The Cancel click ends DoModal with IDCANCEL; Script.Done confirms every queued step ran.
  EXPECT_EQ(this->E().DoModal(), IDCANCEL);
  EXPECT_TRUE(this->Script.Done());

  // The saved library is the only file in the folder.
  EXPECT_EQ(this->Folder.AllFiles(), std::vector<std::string>{"Quillmar/Quorvantile/Minha" + std::string(Kind::Extension)})
      << "no temporary file left";
  // Name, password and identifier are read back, as are the items' names, colours and mesh sizes,
  // with every 31st point compared at float precision.
  vtkSmartPointer<vtkGeomsLib> read = this->Read(this->Folder.File(std::string("Minha") + Kind::Extension));
  EXPECT_EQ(read->Name, CString("Minha"));
  EXPECT_EQ(read->Password, CString("segredo"));
  EXPECT_EQ(read->Identifier, firstIdentifier);
  ASSERT_EQ(read->GetNumberOfItems(), 2);
  for (int i = 0; i < 2; ++i) {
    vtkGeom* item = read->GetItem(i);
    EXPECT_EQ(item->Name, saved[i]->Name);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(item->Color[k], saved[i]->Color[k]);
    ASSERT_EQ(item->Mesh->GetNumberOfPoints(), saved[i]->Mesh->GetNumberOfPoints());
    EXPECT_EQ(item->Mesh->GetNumberOfPolys(), saved[i]->Mesh->GetNumberOfPolys());
    for (vtkIdType id = 0; id < item->Mesh->GetNumberOfPoints(); id += 31) {
      for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(item->Mesh->GetPoint(id)[k], saved[i]->Mesh->GetPoint(id)[k]);
    }
  }
}

// Accents typed after their letters, as some keyboards send them: platform,
// password and item name are composed, so the file holds each letter as its
// one Windows-1252 byte under the composed file name, and the password typed
// the same way opens the library again.
TYPED_TEST(GeomsLibEditorTest, AccentsTypedAfterTheirLettersAreSavedComposedAndTheSamePasswordOpensTheLibrary) {
  using Kind = typename TestFixture::Kind;
  // The expected file name holds the composed accent, while the texts typed below put a combining
  // mark after the letter.
  const std::string file = std::string("Jos\xC3\xA9") + Kind::Extension;
  this->Script.Then([&](CDialog&) -> INT_PTR {
    auto& e = this->E();
    this->ImportSpider("Pre\xCC\x81-molar");
    Click(e, TypeParam::AddID);
    Type(e, CQlmLibraryFields::PlatformID, QString::fromUtf8("Jose\xCC\x81"));
    Type(e, CQlmLibraryFields::PasswordID, QString::fromUtf8("se\xCC\x81rie"));
    Click(e, IDOK);
    EXPECT_TRUE(this->Entries().empty()) << "saved";

    this->Prompter.QueueFile(CString(this->Folder.File(file)));
    // The password is answered in the same decomposed form it was typed in when saving.
    this->AnswerPassword("se\xCC\x81rie");
    Click(e, TypeParam::LoadID);
    // Item name and platform come back composed.
    EXPECT_EQ(this->Entries(), std::vector<std::string>{"Pr\xC3\xA9-molar"});
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID).Str(), "Jos\xC3\xA9");
    // The editor now holds an item, so closing asks first and Yes lets it close.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  this->E().DoModal();
  EXPECT_TRUE(this->Script.Done());
  EXPECT_EQ(this->MessageTexts(), (std::vector<std::string>{"Biblioteca Jos\xC3\xA9" + std::string(Kind::Extension) +
                                                                " salva com sucesso",
                                                            Kind::CloseQuestion}));
  EXPECT_EQ(this->Folder.AllFiles(), std::vector<std::string>{"Quillmar/Quorvantile/" + file});
  const Bytes saved = QlmBytes::ReadFile(this->Folder.File(file));
  // Each run starts with a count equal to the number of bytes after it, with one byte per accented
  // letter, so finding them shows the texts were stored composed.
  for (const Bytes& text : {Bytes{4, 'J', 'o', 's', 0xE9}, Bytes{5, 's', 0xE9, 'r', 'i', 'e'},
                            Bytes{9, 'P', 'r', 0xE9, '-', 'm', 'o', 'l', 'a', 'r'}})
    EXPECT_NE(std::search(saved.begin(), saved.end(), text.begin(), text.end()), saved.end()) << text.size();
}

TYPED_TEST(GeomsLibEditorTest, ALibraryLoadsFromTheFolderOrACopyElsewhereOnlyWithItsPassword) {
  using Kind = typename TestFixture::Kind;
  // "Chave" with the password "segredo" in the folder, "Aberta" without one outside it.
  const std::string ext = Kind::Extension;
  // ItemFile builds a library file from name, password, identifier and items; the identifier's
  // leading spaces are kept and checked after loading.
  QlmBytes::WriteFile(this->Folder.File("Chave" + ext), ItemFile({"Chave", "segredo", "  537"}, TeethItems()));
  const std::string outside = (this->Folder.Root() / ("Copia" + ext)).string();
  QlmBytes::WriteFile(outside, ItemFile({"Aberta", "", " 4711"}, TeethItems()));
  // Three bytes that no library file can be.
  QlmBytes::WriteFile(this->Folder.File("Quebrada" + ext), Bytes{1, 2, 3});
  std::vector<std::string> names;
  for (const ItemSpec& item : TeethItems()) names.push_back(item.Name);

  this->Script.Then([&](CDialog&) -> INT_PTR {
    auto& e = this->E();
    this->Prompter.QueueFile(CString(this->Folder.File("Chave" + ext)));
    // "Segredo" differs from the stored password only in case and is still refused.
    this->AnswerPassword("Segredo");
    Click(e, TypeParam::LoadID);
    EXPECT_EQ(this->MessageTexts(), std::vector<std::string>{"Senha incorreta"});
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString(Kind::Title));
    EXPECT_TRUE(this->Entries().empty());
    // FileCaptions records every file dialog shown, so far one with the kind's import title.
    EXPECT_EQ(this->Prompter.FileCaptions, std::vector<CString>{CString(Kind::ImportTitle)});

    this->Prompter.QueueFile(CString(this->Folder.File("Chave" + ext)));
    this->AnswerPassword("segredo");
    Click(e, TypeParam::LoadID);
    EXPECT_EQ(this->Entries(), names);
    // After a load the first item is selected and shown, and platform, identifier and password
    // come from the file.
    EXPECT_EQ(e.GetList().GetCurSel(), 0);
    EXPECT_EQ(this->Shown(), e.GetLibrary()->GetItem(0)->Mesh.Get());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString("Chave"));
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID), CString("  537"));
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PasswordID), CString("segredo"));

    // With items the question comes first; No keeps them and shows no file dialog.
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, TypeParam::LoadID);
    EXPECT_EQ(this->Prompter.FileCaptions.size(), 2u);
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString("Carregar Plataforma"));

    // A damaged file: the load error, the editor as it was.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(this->Folder.File("Quebrada" + ext)));
    Click(e, TypeParam::LoadID);
    EXPECT_EQ(this->Prompter.Messages.back().Icon, QlmIcon::Error);
    EXPECT_EQ(this->Entries(), names);

    // The copy outside the folder is read itself; Cancel matches its empty password.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(outside));
    this->AnswerPassword(nullptr);
    Click(e, TypeParam::LoadID);
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString("Aberta"));
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID), CString(" 4711"));
    EXPECT_EQ(this->Entries(), names);

    // Closing with items asks; No keeps the editor open.
    this->Prompter.QueueAnswer(QlmAnswer::No);
    // Escape goes through the same close question as Cancel.
    QTest::keyClick(e.GetSafeHwnd(), Qt::Key_Escape);
    EXPECT_FALSE(e.IsEnded());
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, IDCANCEL);
    EXPECT_TRUE(e.IsEnded());
    return QlmOpenDialog::StillOpen;
  });
  this->E().DoModal();
  EXPECT_TRUE(this->Script.Done());
  // Three password dialogs: the wrong one, the right one and the outside copy; the damaged file
  // was refused before any password was asked.
  EXPECT_EQ(this->Script.Shown, (std::vector<UINT>{TypeParam::TemplateID, CDialogImpLibPassword::TemplateID,
                                                    CDialogImpLibPassword::TemplateID,
                                                    CDialogImpLibPassword::TemplateID}));
}

// Platforms no library may be named, each with the refusal that says why
// (an empty one "Nome Inválido" alone).
std::vector<std::pair<std::string, std::string>> PlatformRefusals() {
  const std::string reserved =
      "Nome Inválido: o nome é reservado pelo Windows (CON, PRN, AUX, NUL, COM1 a COM9, LPT1 a LPT9)";
  const std::string separator = "Nome Inválido: o nome tem um dos caracteres / \\ < > : \" | ? *";
  std::string accented;
  // 126 accented letters count 2 each under the rule in tooLong, 252 in all, one over 251.
  for (int i = 0; i < 126; ++i) accented += "é";
  const std::string tooLong =
      "Nome Inválido: o nome passa de 251 caracteres (letras de A a Z sem acento, algarismos, espaço e ! # $ % & ' ( "
      ") + , - . ; = @ [ ] ^ _ ` { } ~ contam como 1; € ™ … – — ‘ ’ “ ” ‚ „ ‹ › † ‡ ‰ • contam como 3; os demais, "
      "como letras acentuadas, ç, º e °, contam como 2)";
  // The order matters: the save test expects the refusals in this order.
  return {{"", "Nome Inválido"},
          {"../x", separator},
          {"a:b", separator},
          {"con", reserved},
          {"Lpt1.x", reserved},
          {"Δόντια", "Nome Inválido: nome com caracteres que o arquivo não pode guardar (Δ ό ν τ ι α)"},
          {std::string(300, 'P'), tooLong},
          // Each "é" counts two of the 251.
          {accented, tooLong}};
}

TYPED_TEST(GeomsLibEditorTest, SaveRefusesAnEmptyListFirstNamesNoLibraryMayHaveAndADeclinedOverwrite) {
  using Kind = typename TestFixture::Kind;
  this->Script.Then([&](CDialog&) -> INT_PTR {
    auto& e = this->E();
    // The name is invalid, but with an empty list only "Biblioteca Vazia" appears, so the empty
    // list is checked first.
    Type(e, CQlmLibraryFields::PlatformID, "a:b");
    Click(e, IDOK);
    this->ImportSpider("Aranha");
    Click(e, TypeParam::AddID);
    for (const auto& [name, refusal] : PlatformRefusals()) {
      Type(e, CQlmLibraryFields::PlatformID, QString::fromStdString(name));
      // Each name reads back as typed, so the refusal comes from the save and not from the field.
      EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID).Str(), name);
      Click(e, IDOK);
    }
    // Declining to replace a library is a failed save: the editor keeps its content.
    Type(e, CQlmLibraryFields::PlatformID, "Existente");
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, IDOK);
    EXPECT_EQ(this->Entries(), std::vector<std::string>{"Aranha"});
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString("Existente"));
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, IDCANCEL);
    return QlmOpenDialog::StillOpen;
  });
  const std::string existing = this->Folder.File(std::string("Existente") + Kind::Extension);
  QlmBytes::WriteFile(existing, ItemFile({"Existente", "", "    1"}, {}));
  const Bytes before = QlmBytes::ReadFile(existing);
  this->E().DoModal();
  std::vector<std::string> expected{"Biblioteca Vazia"};
  for (const auto& [name, refusal] : PlatformRefusals()) expected.push_back(refusal);
  // Counts "Biblioteca Vazia" plus every refusal; the message at this index is the overwrite
  // question and the next one the save error.
  const size_t refused = expected.size();
  expected.push_back(std::string("Existente") + Kind::Extension + " já existe. Deseja continuar?");
  expected.push_back(Kind::SaveError);
  expected.push_back(Kind::CloseQuestion);
  EXPECT_EQ(this->MessageTexts(), expected);
  for (size_t i = 0; i < refused; ++i) {
    EXPECT_EQ(this->Prompter.Messages[i].Caption, CString("Salvar Biblioteca"));
    EXPECT_EQ(this->Prompter.Messages[i].Icon, QlmIcon::Error);
  }
  EXPECT_EQ(this->Prompter.Messages[refused + 1].Caption, CString("Salvar Biblioteca"));
  // The declined overwrite leaves the existing file byte for byte as it was, and it stays the only
  // file in the folder.
  EXPECT_EQ(QlmBytes::ReadFile(existing), before);
  EXPECT_EQ(this->Folder.AllFiles().size(), 1u);
}

}  // namespace
