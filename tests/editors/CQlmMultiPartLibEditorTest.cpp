// The endodontic and orthodontic library editors driven by mouse and keys on
// a library folder of their own: the chain main entry → first position →
// first section, sections placed against the body, entries edited in place,
// the "Pos" labels after a removal, the removal questions, a library with an
// empty position and a body alone saved and read back, and a library loaded
// with its password.
#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <algorithm>

#include "EditorFixture.h"
#include "editors/CDialogEndoLib.h"
#include "editors/CDialogImplantOrtoLib.h"
#include "editors/CDialogImportGeometry.h"

namespace {

using namespace EditorDriver;
using namespace LibraryFixtures;
using Import = CDialogImportGeometry;
using Strings = std::vector<std::string>;

// What the tests tell apart between the two editors.
template <class Editor>
struct KindOf;
// Endodontic values: the file format and the exact texts the tests compare against captions,
// messages and file dialog titles, reached in each typed test through TestFixture::Kind.
template <>
struct KindOf<CDialogEndoLib> {
  using File = CEndoLibFile;
  // The extension is appended to the platform name both in the save success message and in the
  // path the load test writes its file to.
  static constexpr const char* Extension = ".end";
  static constexpr const char* Caption = "Biblioteca Implantes Endodontia";
  static constexpr const char* Title = "Biblioteca de Endo Implantes";
  static constexpr const char* ImportTitle = "Importar Biblioteca de Endo Implantes";
};
// Orthodontic values, field for field like the endodontic ones, so one test body checks both
// editors.
template <>
struct KindOf<CDialogImplantOrtoLib> {
  using File = COrtoLibFile;
  static constexpr const char* Extension = ".omp";
  static constexpr const char* Caption = "Biblioteca Implantes Ortodontia";
  static constexpr const char* Title = "Biblioteca de Orto Implantes";
  static constexpr const char* ImportTitle = "Importar Biblioteca de Orto Implantes";
};

// The fixture shared by every typed test below; E(), Script, Prompter, Folder and the import
// helpers come from EditorFixture.
template <class Editor>
class MultiPartLibEditorTest : public EditorFixture<Editor> {
protected:
  using Kind = KindOf<Editor>;
  using MainItem = typename Editor::MainItem;
  using File = typename Kind::File;

  // Scripts the next import dialog of a section: it must show `body` as its
  // reference, in its colour.
  void ImportSection(const char* name, MainItem* body, std::optional<QlmRgb> colour = std::nullopt) {
    // PlaceStl builds the step that fills and closes the import dialog; the wrapper checks the
    // reference first and then hands the dialog to that step.
    DialogScript::Step place = PlaceStl(this->Prompter, this->Spider(), name, colour);
    // place and body are captured by value, because the step runs later, when the editor opens the
    // import dialog, after ImportSection has returned.
    this->Script.Then([place, body](CDialog& dialog) {
      auto& import = dynamic_cast<Import&>(dialog);
      // An equal point count ties the dialog's reference mesh to the body, so the section is
      // placed against the chosen main item.
      EXPECT_EQ(import.GetReferenceMesh()->GetNumberOfPoints(), body->Mesh->GetNumberOfPoints());
      for (int k = 0; k < 3; ++k) {
        // The colour is checked twice, as the dialog stores it and as its reference actor draws
        // it; each component must equal body->Color.
        EXPECT_FLOAT_EQ(import.ReferenceColor[k], body->Color[k]);
        EXPECT_FLOAT_EQ(import.GetReferenceActor()->GetProperty()->GetColor()[k], body->Color[k]);
      }
      // Whatever place returns decides whether the script treats the dialog as still open.
      return place(dialog);
    });
  }

  Strings Entries(UINT listId) { return EditorDriver::Entries(this->E(), listId); }
  // What an actor draws is its mapper's input on port 0, connection 0; tests compare it with an
  // item's mesh, or with nullptr for nothing drawn.
  static vtkDataObject* Shown(vtkActor* actor) { return actor->GetMapper()->GetInputDataObject(0, 0); }
  void ExpectRemovalQuestion(size_t index, const char* title) const {
    // Messages are kept in the order they were shown, so index picks the n-th question; the ASSERT
    // returns from this helper only.
    ASSERT_LT(index, this->Prompter.Messages.size());
    const CQlmScriptedPrompter::Shown& shown = this->Prompter.Messages[index];
    EXPECT_EQ(shown.Text, CString("Confirma Remoção?"));
    EXPECT_EQ(shown.Caption, CString(title));
    EXPECT_EQ(shown.Buttons, QlmButtons::YesNo);
    EXPECT_EQ(shown.Icon, QlmIcon::Warning);
  }
  // Runs the editor with `steps` as its first modal step; a final "Fechar" answered Yes.
  void Run(const std::function<void(Editor&)>& steps) {
    // This step runs on the editor itself, so every click made by steps happens while DoModal is
    // running.
    this->Script.Then([this, steps](CDialog&) {
      steps(this->E());
      // With entries in the main list, closing asks whether unsaved items may be lost, and the
      // queued Yes answers that question; an empty list asks nothing, so no answer is queued for
      // it.
      if (this->E().GetMainList().GetCount() > 0) this->Prompter.QueueAnswer(QlmAnswer::Yes);
      // A step may already have closed the editor, in which case no second close is made.
      if (!this->E().IsEnded()) Click(this->E(), IDCANCEL);
      return QlmOpenDialog::StillOpen;
    });
    // Closing through Cancel makes DoModal return IDCANCEL; Script.Done fails if any queued step,
    // such as an ImportSection, was never consumed.
    EXPECT_EQ(this->E().DoModal(), IDCANCEL);
    EXPECT_TRUE(this->Script.Done());
  }
};

using MultiPartEditors = ::testing::Types<CDialogEndoLib, CDialogImplantOrtoLib>;
// Every TYPED_TEST below runs once for each editor in MultiPartEditors.
TYPED_TEST_SUITE(MultiPartLibEditorTest, MultiPartEditors);

TYPED_TEST(MultiPartLibEditorTest, TheUsersChoiceDrivesMainThenFirstPositionThenFirstSection) {
  using D = TypeParam;
  using Kind = typename TestFixture::Kind;
  this->Run([&](D& e) {
    EXPECT_EQ(e.GetSafeHwnd()->windowTitle().toStdString(), Kind::Caption);
    // Without a main entry there is no position to add, without a position no section.
    Click(e, D::AddPositionID);
    Click(e, D::AddSectionID);
    EXPECT_TRUE(this->Entries(D::PositionListID).empty());

    // Green is picked here; it shows later as green component 1.0 on the main actor.
    this->ImportSpider("Lima", QlmRgb{0, 255, 0});
    Click(e, D::AddMainID);
    auto* lima = e.GetCurrentMain();
    ASSERT_NE(lima, nullptr);
    EXPECT_EQ(this->Shown(e.GetMainActor()), lima->Mesh.Get());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);
    Click(e, D::AddSectionID);
    // Two dialogs so far, the editor and Lima's import; adding a section with no position opens
    // none.
    EXPECT_EQ(this->Script.Shown.size(), 2u) << "no position yet: no import dialog";

    Click(e, D::AddPositionID);
    Click(e, D::AddPositionID);
    // Labels count from 1 and the new position becomes the selection (index 1).
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 2"}));
    EXPECT_EQ(e.GetPositionList().GetCurSel(), 1);
    // Selecting Pos 1 sends the next sections to position 0.
    ClickEntry(e, D::PositionListID, 0);
    this->ImportSection("K15", lima, QlmRgb{0, 0, 255});
    Click(e, D::AddSectionID);
    this->ImportSection("K20", lima);
    Click(e, D::AddSectionID);
    EXPECT_EQ(this->Entries(D::SectionListID), (Strings{"K15", "K20"}));
    // The newest section is selected and drawn: GetSection(0, 1) is position 0, section 1.
    EXPECT_EQ(e.GetSectionList().GetCurSel(), 1);
    EXPECT_EQ(this->Shown(e.GetSectionActor()), lima->GetSection(0, 1)->Mesh.Get());
    ClickEntry(e, D::PositionListID, 1);
    // Pos 2 has no sections, so its list is empty and nothing is drawn for a section.
    EXPECT_TRUE(this->Entries(D::SectionListID).empty());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);
    this->ImportSection("Cabo", lima);
    Click(e, D::AddSectionID);

    this->ImportSpider("Outra");
    Click(e, D::AddMainID);
    // A new main item has no positions, so both lower lists are emptied.
    EXPECT_TRUE(this->Entries(D::PositionListID).empty());
    EXPECT_TRUE(this->Entries(D::SectionListID).empty());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);

    // Choosing Lima again rebuilds its chain from the start: the first position and first section
    // are selected, not the Pos 2 chosen before.
    ClickEntry(e, D::MainListID, 0);
    EXPECT_EQ(e.GetCurrentMain(), lima);
    EXPECT_EQ(this->Shown(e.GetMainActor()), lima->Mesh.Get());
    // Component 1 is green from Lima's import; component 2 below is K15's blue.
    EXPECT_DOUBLE_EQ(e.GetMainActor()->GetProperty()->GetColor()[1], 1.0);
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 2"}));
    EXPECT_EQ(e.GetPositionList().GetCurSel(), 0);
    EXPECT_EQ(this->Entries(D::SectionListID), (Strings{"K15", "K20"}));
    EXPECT_EQ(e.GetSectionList().GetCurSel(), 0);
    EXPECT_EQ(e.GetCurrentSection(), lima->GetSection(0, 0));
    EXPECT_EQ(this->Shown(e.GetSectionActor()), lima->GetSection(0, 0)->Mesh.Get());
    EXPECT_DOUBLE_EQ(e.GetSectionActor()->GetProperty()->GetColor()[2], 1.0);

    ClickEntry(e, D::SectionListID, 1);
    EXPECT_EQ(this->Shown(e.GetSectionActor()), lima->GetSection(0, 1)->Mesh.Get());
    ClickEntry(e, D::PositionListID, 1);
    EXPECT_EQ(e.GetCurrentPosition(), lima->GetPosition(1));
    EXPECT_EQ(this->Entries(D::SectionListID), Strings{"Cabo"});
    // Position 1, section 0 is Cabo, the only section there.
    EXPECT_EQ(this->Shown(e.GetSectionActor()), lima->GetSection(1, 0)->Mesh.Get());
    // A main item without positions shows its body alone.
    ClickEntry(e, D::MainListID, 1);
    EXPECT_TRUE(this->Entries(D::PositionListID).empty());
    EXPECT_NE(this->Shown(e.GetMainActor()), nullptr);
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);
  });
  // The colour offered is the last one chosen, for sections too.
  EXPECT_EQ(this->Prompter.ColorsOffered, (std::vector<QlmRgb>{{255, 255, 0}, {0, 255, 0}}));
}

TYPED_TEST(MultiPartLibEditorTest, EditKeepsEachEntryInPlaceWithItsItemAndRemovalsAsk) {
  using D = TypeParam;
  this->Run([&](D& e) {
    this->ImportSpider("A");
    Click(e, D::AddMainID);
    this->ImportSpider("B");
    Click(e, D::AddMainID);
    // The pointer is kept to prove that editing and removing leave this same item in place.
    auto* a = e.GetLibrary()->GetItem(0);
    ClickEntry(e, D::MainListID, 0);
    // The edit dialog must open with the current name filled in.
    this->Script.Then([](CDialog& dialog) {
      EXPECT_EQ(dialog.GetDlgItemText(Import::NameID), CString("A"));
      Type(dialog, Import::NameID, "A editado");
      Click(dialog, IDOK);
      return QlmOpenDialog::StillOpen;
    });
    Click(e, D::EditMainID);
    EXPECT_EQ(this->Entries(D::MainListID), (Strings{"A editado", "B"}));
    EXPECT_EQ(e.GetMainList().GetCurSel(), 0);
    // The list entry still points at the same item, so the edit renamed it in place.
    EXPECT_EQ(e.GetMainList().GetItemDataPtr(0), a);
    EXPECT_EQ(a->Name, CString("A editado"));

    Click(e, D::AddPositionID);
    this->ImportSection("S1", a);
    Click(e, D::AddSectionID);
    this->ImportSection("S2", a);
    Click(e, D::AddSectionID);
    auto* s1 = a->GetSection(0, 0);
    ClickEntry(e, D::SectionListID, 0);
    // Editing a section shows its own name and still uses the body as reference.
    this->Script.Then([a](CDialog& dialog) {
      auto& import = dynamic_cast<Import&>(dialog);
      EXPECT_EQ(import.Name, CString("S1"));
      EXPECT_EQ(import.GetReferenceMesh()->GetNumberOfPoints(), a->Mesh->GetNumberOfPoints());
      Type(dialog, Import::NameID, "S1 editado");
      Click(dialog, IDOK);
      return QlmOpenDialog::StillOpen;
    });
    Click(e, D::EditSectionID);
    EXPECT_EQ(this->Entries(D::SectionListID), (Strings{"S1 editado", "S2"}));
    EXPECT_EQ(e.GetSectionList().GetCurSel(), 0);
    EXPECT_EQ(e.GetSectionList().GetItemDataPtr(0), s1);
    EXPECT_EQ(a->GetSection(0, 0), s1);
    EXPECT_EQ(s1->Name, CString("S1 editado"));

    // No leaves both sections; the Yes that follows removes the selected S1.
    this->Prompter.QueueAnswer(QlmAnswer::No);
    Click(e, D::RemoveSectionID);
    EXPECT_EQ(a->GetNumberOfSections(0), 2);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, D::RemoveSectionID);
    EXPECT_EQ(this->Entries(D::SectionListID), Strings{"S2"});
    EXPECT_EQ(a->GetNumberOfSections(0), 1);
    EXPECT_EQ(a->GetSection(0, 0)->Name, CString("S2"));
    // After the removal no section is selected, so none is drawn.
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);

    ClickEntry(e, D::MainListID, 1);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    // Removing B leaves a as item 0 and clears the current main item and its drawing.
    Click(e, D::RemoveMainID);
    EXPECT_EQ(this->Entries(D::MainListID), Strings{"A editado"});
    EXPECT_EQ(e.GetLibrary()->GetNumberOfItems(), 1);
    EXPECT_EQ(e.GetLibrary()->GetItem(0), a);
    EXPECT_EQ(e.GetCurrentMain(), nullptr);
    EXPECT_EQ(this->Shown(e.GetMainActor()), nullptr);
    // Without a selection Edita and Rem do nothing.
    for (UINT id : {D::EditMainID, D::RemoveMainID, D::EditSectionID, D::RemoveSectionID, D::RemovePositionID})
      Click(e, id);
    // Three questions: the section No and Yes, then the main removal; the first and the last both
    // carry the Remover Imp title.
    EXPECT_EQ(this->Prompter.Messages.size(), 3u);
    this->ExpectRemovalQuestion(0, "Remover Imp");
    this->ExpectRemovalQuestion(2, "Remover Imp");
  });
}

TYPED_TEST(MultiPartLibEditorTest, PositionLabelsRenumberOnlyWhenTheMainEntryIsChosenAgain) {
  using D = TypeParam;
  this->Run([&](D& e) {
    this->ImportSpider("Lima");
    Click(e, D::AddMainID);
    auto* lima = e.GetCurrentMain();
    for (int i = 0; i < 3; ++i) Click(e, D::AddPositionID);
    // The third position's pointer proves that removal shifts later positions down without
    // replacing them.
    vtkCollection* third = lima->GetPosition(2);
    ClickEntry(e, D::PositionListID, 1);
    Click(e, D::RemovePositionID);
    EXPECT_TRUE(this->Prompter.Messages.empty()) << "an empty position goes without a question";
    // The labels left keep their numbers until the main entry is chosen again.
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 3"}));
    EXPECT_EQ(lima->GetNumberOfPositions(), 2);
    EXPECT_EQ(lima->GetPosition(1), third);
    Click(e, D::AddPositionID);
    // The added entry also reads Pos 3, the list now holding three entries.
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 3", "Pos 3"}));
    this->ImportSpider("Outra");
    Click(e, D::AddMainID);
    ClickEntry(e, D::MainListID, 0);
    // Choosing the main entry again relabels the positions 1 to 3.
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 2", "Pos 3"}));

    // A position with a section asks first.
    ClickEntry(e, D::PositionListID, 1);
    this->ImportSection("K15", lima);
    Click(e, D::AddSectionID);
    this->Prompter.QueueAnswer(QlmAnswer::No);
    // A position holding a section asks first, and No keeps all three.
    Click(e, D::RemovePositionID);
    EXPECT_EQ(lima->GetNumberOfPositions(), 3);
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    Click(e, D::RemovePositionID);
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 3"}));
    EXPECT_EQ(lima->GetNumberOfPositions(), 2);
    // Both remaining positions are empty, so the one that held K15 is the one removed.
    EXPECT_EQ(lima->GetNumberOfSections(0) + lima->GetNumberOfSections(1), 0) << "the full one went";
    EXPECT_TRUE(this->Entries(D::SectionListID).empty());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);
    // Two questions, the No and the Yes; only the first is checked for its Remover Pos title.
    ASSERT_EQ(this->Prompter.Messages.size(), 2u);
    this->ExpectRemovalQuestion(0, "Remover Pos");
  });
}

TYPED_TEST(MultiPartLibEditorTest, ABodyAloneAndAnEmptyPositionAreSavedAndReadBack) {
  using D = TypeParam;
  using Kind = typename TestFixture::Kind;
  using Library = typename D::Library;
  // made takes the editor's items before the save; after the save the editor clears, and made
  // still holds them for the comparison.
  vtkNew<Library> made;
  CString identifier;
  this->Run([&](D& e) {
    this->ImportSpider("Lima", QlmRgb{255, 0, 0});
    Click(e, D::AddMainID);
    Click(e, D::AddPositionID);
    this->ImportSection("K15", e.GetCurrentMain(), QlmRgb{0, 0, 255});
    Click(e, D::AddSectionID);
    Click(e, D::AddPositionID);
    this->ImportSpider("Corpo");
    Click(e, D::AddMainID);
    // The library as saved: the editor's items, which Clear lets go of after the save.
    made->AddContentOf(e.GetLibrary());
    // The identifier shown before saving is what the file must give back.
    identifier = e.GetDlgItemText(CQlmLibraryFields::IdentifierID);

    Type(e, CQlmLibraryFields::PlatformID, "Limas");
    Type(e, CQlmLibraryFields::PasswordID, "senha");
    // Return in the password field saves the library.
    QTest::keyClick(Control(e, CQlmLibraryFields::PasswordID), Qt::Key_Return);
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text, CString("Biblioteca Limas") + Kind::Extension + " salva com sucesso");
    EXPECT_EQ(this->Prompter.Messages[0].Caption, CString(Kind::Title));
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Information);
    // After a successful save the editor starts over: empty lists and platform, and a new
    // five-character identifier.
    for (UINT list : {D::MainListID, D::PositionListID, D::SectionListID}) EXPECT_TRUE(this->Entries(list).empty());
    EXPECT_EQ(e.GetLibrary()->GetNumberOfItems(), 0);
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID).GetLength(), 5);
  });
  // After the save the editor is empty, so closing adds no question to the success message.
  ASSERT_EQ(this->Prompter.Messages.size(), 1u) << "an empty editor closes without a question";

  vtkNew<Library> read;
  read->Name = "Limas";
  // The file named after read->Name is read in this kind's format; 1 is the expected result.
  ASSERT_EQ((LoadWith<typename TestFixture::File, Library>(read)), 1);
  EXPECT_EQ(read->Password, CString("senha"));
  EXPECT_EQ(read->Identifier, identifier);
  ASSERT_EQ(read->GetNumberOfItems(), 2);
  auto* lima = read->GetItem(0);
  // Lima keeps both positions, the second one still empty; Corpo comes back with none.
  EXPECT_EQ(lima->GetNumberOfPositions(), 2);
  EXPECT_EQ(lima->GetNumberOfSections(0), 1);
  EXPECT_EQ(lima->GetNumberOfSections(1), 0);
  EXPECT_EQ(read->GetItem(1)->GetNumberOfPositions(), 0);
  // Each read item is paired with its saved one and compared by name, colour and mesh size.
  const std::vector<std::pair<vtkLibraryItem*, vtkLibraryItem*>> pairs = {
      {lima, made->GetItem(0)},
      {lima->GetSection(0, 0), made->GetItem(0)->GetSection(0, 0)},
      {read->GetItem(1), made->GetItem(1)}};
  for (const auto& [got, saved] : pairs) {
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Name, saved->Name);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(got->Color[k], saved->Color[k]);
    EXPECT_EQ(got->Mesh->GetNumberOfPoints(), saved->Mesh->GetNumberOfPoints());
    EXPECT_EQ(got->Mesh->GetNumberOfPolys(), saved->Mesh->GetNumberOfPolys());
  }
}

TYPED_TEST(MultiPartLibEditorTest, SaveRefusesAnEmptyListAndNamesNoLibraryMayHave) {
  using D = TypeParam;
  this->Run([&](D& e) {
    Type(e, CQlmLibraryFields::PlatformID, "Limas");
    // OK with an empty list gives Biblioteca Vazia.
    Click(e, IDOK);
    this->ImportSpider("Lima");
    Click(e, D::AddMainID);
    // The names tried are empty, one with a colon and one reserved, each refused with its own
    // message.
    for (const char* name : {"", "a:b", "nul"}) {
      Type(e, CQlmLibraryFields::PlatformID, name);
      Click(e, IDOK);
    }
    // Lima is still listed, so no failed save cleared the editor.
    EXPECT_EQ(this->Entries(D::MainListID), Strings{"Lima"});
  });
  // The fifth message is the closing question, asked because Lima was never saved.
  EXPECT_EQ(
      this->MessageTexts(),
      (Strings{"Biblioteca Vazia", "Nome Inválido", "Nome Inválido: o nome tem um dos caracteres / \\ < > : \" | ? *",
               "Nome Inválido: o nome é reservado pelo Windows (CON, PRN, AUX, NUL, COM1 a COM9, LPT1 a LPT9)",
               "Você tem itens na lista implantes não salvos\nEles serão perdidos\nDeseja continuar?"}));
  // All four refusals share the save caption and the error icon; the closing question carries the
  // editor's title.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(this->Prompter.Messages[i].Caption, CString("Salvar Biblioteca"));
    EXPECT_EQ(this->Prompter.Messages[i].Icon, QlmIcon::Error);
  }
  EXPECT_EQ(this->Prompter.Messages[4].Caption, CString(TestFixture::Kind::Title));
  // No refused save leaves a file in the folder.
  EXPECT_TRUE(this->Folder.AllFiles().empty());
}

TYPED_TEST(MultiPartLibEditorTest, ALibraryLoadsWithItsPasswordAndShowsItsFirstItemsChain) {
  using D = TypeParam;
  using Kind = typename TestFixture::Kind;
  const std::string path = this->Folder.File(std::string("Limas") + Kind::Extension);
  // The file's name, password and identifier are the values that the load and the field checks
  // below expect.
  QlmBytes::WriteFile(path, MultiPartFile({"Limas", "segredo", "  815"}, EndoItems()));
  this->Run([&](D& e) {
    this->ImportSpider("Minha");
    Click(e, D::AddMainID);
    // Yes answers the question about losing the unsaved Minha; it is queued ahead of the file and
    // the password.
    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(path));
    // The password differs only in case, yet it is refused and the list is left as it was.
    this->AnswerPassword("Segredo");
    Click(e, D::LoadID);
    EXPECT_EQ(this->Prompter.Messages.back().Text, CString("Senha incorreta"));
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString(Kind::Title));
    EXPECT_EQ(this->Entries(D::MainListID), Strings{"Minha"});

    this->Prompter.QueueAnswer(QlmAnswer::Yes);
    this->Prompter.QueueFile(CString(path));
    this->AnswerPassword("segredo");
    Click(e, D::LoadID);
    // A load replaces the list, and the first item's chain is selected and drawn.
    EXPECT_EQ(this->Entries(D::MainListID), (Strings{"Lima K", "Vazio"}));
    EXPECT_EQ(this->Entries(D::PositionListID), (Strings{"Pos 1", "Pos 2", "Pos 3"}));
    EXPECT_EQ(this->Entries(D::SectionListID), (Strings{"K15", "K20", "K25"}));
    EXPECT_EQ(e.GetSectionList().GetCurSel(), 0);
    auto* lima = e.GetLibrary()->GetItem(0);
    EXPECT_EQ(this->Shown(e.GetMainActor()), lima->Mesh.Get());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), lima->GetSection(0, 0)->Mesh.Get());
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::PlatformID), CString("Limas"));
    // The identifier keeps its leading spaces exactly as stored.
    EXPECT_EQ(e.GetDlgItemText(CQlmLibraryFields::IdentifierID), CString("  815"));
    // A position without sections shows the body alone.
    ClickEntry(e, D::PositionListID, 2);
    EXPECT_TRUE(this->Entries(D::SectionListID).empty());
    EXPECT_EQ(this->Shown(e.GetSectionActor()), nullptr);
    EXPECT_EQ(this->Shown(e.GetMainActor()), lima->Mesh.Get());

    // With items, closing asks; No keeps the editor open.
    this->Prompter.QueueAnswer(QlmAnswer::No);
    QTest::keyClick(e.GetSafeHwnd(), Qt::Key_Escape);
    EXPECT_FALSE(e.IsEnded());
    EXPECT_EQ(this->Prompter.Messages.back().Caption, CString(Kind::Title));
  });
  // Each of the two loads opened a file dialog titled with this kind's import title.
  EXPECT_EQ(
      std::count(this->Prompter.FileCaptions.begin(), this->Prompter.FileCaptions.end(), CString(Kind::ImportTitle)),
      2);
}

}  // namespace
