// The nerve list over the sample project with two nerves traced: the
// visibility, the colour and the name of a nerve change in every view
// object, an empty name is kept, one the project file cannot keep is
// refused, and the nerve tool's current nerve stays.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkProperty.h>

#include "ListDialogFixture.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "lists/CDialogNerve.h"
#include "objects/CQlmNerves.h"

namespace {

// These command IDs are handed to the frame's RunCommand; the first three build the nerves in
// SetUp and the last opens the list.
constexpr UINT EditNerveMenu = 32952;
constexpr UINT AddNerveButton = 32953;
constexpr UINT LeaveNerveButton = 32965;
constexpr UINT NerveListCommand = 32981;

class NerveListTest : public ListDialogFixture {
protected:
  using List = CListCtrlNerves;

  // When the base fixture could not open the project, SetUp returns quietly and every test checks
  // Opened again. Otherwise the editing, adding and leaving commands are expected to leave exactly
  // two nerves.
  void SetUp() override {
    ListDialogFixture::SetUp();
    if (!this->Opened()) return;
    this->Frame->RunCommand(EditNerveMenu);
    this->Frame->RunCommand(AddNerveButton);
    this->Frame->RunCommand(LeaveNerveButton);
    ASSERT_EQ(this->Nerves().GetCount(), 2);
    // Cleared so the test can show that opening the list marks the project as modified.
    this->Q->Modified = 0;
  }

  CQlmNerves& Nerves() const { return *this->Q->NerveContainer; }

  // `whileOpen` receives the dialog and its nerve list while the dialog is open.
  void OpenList(const std::function<void(CDialog&, const List&)>& whileOpen) {
    this->Open<CDialogNerve>(NerveListCommand, [&](CDialogNerve& dialog) { whileOpen(dialog, dialog.List); });
  }

  // The visibility of nerve i's flag, tube, axial, cross-section and panoramic cut, one digit each.
  std::string Visibility(int i) const {
    // "11111" means every view object of the nerve is shown and "00000" means every one is hidden.
    CQlmNerves& nerves = this->Nerves();
    return std::to_string(nerves.GetNerveList()->GetListItemAt(i)->GetVisible()) +
           std::to_string(nerves.GetList3D()->GetListItemAt(i)->GetVisibility()) +
           std::to_string(nerves.GetListAxial()->GetListItemAt(i)->GetVisible()) +
           std::to_string(nerves.GetListCross()->GetListItemAt(i)->GetVisible()) +
           std::to_string(nerves.GetListPanoramic()->GetListItemAt(i)->GetVisible());
  }
};

TEST_F(NerveListTest, ANerveIsHiddenRecolouredAndRenamedWithoutBecomingCurrent) {
  if (!this->Opened() || IsSkipped()) return;
  const int current = this->Nerves().GetCurrent();
  CQlmNerve* edited = this->Nerves().GetEditor()->GetNerve();
  // Valid only because SetUp asserted exactly two nerves, so 1 - current is the nerve that is not
  // current.
  const int other = 1 - current;
  ASSERT_EQ(this->Visibility(other), "11111");
  this->OpenList([&](CDialog& dialog, const List& list) {
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle().toStdString(), "Nervos");
    EXPECT_EQ(this->Q->Modified, 1) << "marked before the dialog";
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, List::Name).Str(), "Nervo Direito");
    EXPECT_EQ(list.GetItemText(1, List::Name).Str(), "Nervo Esquerdo");

    // A single click on the visibility cell switches all five view objects together; a second
    // click brings them all back.
    ListEvents::Click(list, other, List::Visible);
    EXPECT_EQ(this->Visibility(other), "00000");
    EXPECT_EQ(list.GetItemImage(other, List::Visible), CListCtrlObjects::Hidden);
    ListEvents::Click(list, other, List::Visible);
    EXPECT_EQ(this->Visibility(other), "11111");

    // Queued before the click, so the colour prompt that the click raises is answered with blue.
    // The result is checked after the dialog closes.
    this->Prompter.QueueColor(QlmRgb{0, 0, 255});
    ListEvents::Click(list, other, List::Colour);

    // A name the project file cannot keep is refused where it is typed.
    const std::string kept = list.GetItemText(current, List::Name).Str();
    // The current nerve is used to show that a refused rename leaves both the cell and the nerve's
    // stored name as they were.
    ListEvents::Click(list, current, List::Name);
    ASSERT_NE(ListEvents::Editor(list), nullptr);
    ListEvents::Editor(list)->selectAll();
    ListEvents::Type(QString::fromUtf8("Нерв"));
    ListEvents::Key(Qt::Key_Return);
    // The refusal comes through the prompter as one message listing the letters it could not keep,
    // separated by spaces.
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(),
              "Nome Inválido: nome com caracteres que o arquivo não pode guardar (Н е р в)");
    EXPECT_EQ(list.GetItemText(current, List::Name).Str(), kept);
    EXPECT_EQ(this->Nerves().GetNerveList()->GetListItemAt(current)->GetName().Str(), kept);

    ListEvents::Click(list, other, List::Name);
    ASSERT_NE(ListEvents::Editor(list), nullptr);
    ListEvents::Editor(list)->selectAll();
    // The name is emptied, and the empty name is then accepted and kept.
    ListEvents::Key(Qt::Key_Backspace);
    ListEvents::Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(other, List::Name).Str(), "");
    TypeInList(list, Qt::Key_Return);
  });
  // Only the nerve list was opened as a dialog; the colour came from the prompter.
  EXPECT_EQ(this->OpenedTemplates, (std::vector<UINT>{CDialogNerve::TemplateID}));
  CQlmNerves& nerves = this->Nerves();
  EXPECT_EQ(nerves.GetNerveList()->GetListItemAt(other)->GetName().Str(), "");
  EXPECT_FLOAT_EQ(nerves.GetNerveList()->GetListItemAt(other)->GetColor()[2], 1.0f);
  EXPECT_FLOAT_EQ(nerves.GetListAxial()->GetListItemAt(other)->GetColor()[2], 1.0f);
  EXPECT_FLOAT_EQ(nerves.GetListCross()->GetListItemAt(other)->GetColor()[2], 1.0f);
  EXPECT_FLOAT_EQ(nerves.GetListPanoramic()->GetListItemAt(other)->GetColor()[2], 1.0f);
  double tube[3];
  nerves.GetList3D()->GetListItemAt(other)->GetActor()->GetProperty()->GetColor(tube);
  EXPECT_DOUBLE_EQ(tube[2], 1.0);
  // The current nerve's blue stays 0, so the colour went only to the clicked row.
  EXPECT_FLOAT_EQ(nerves.GetNerveList()->GetListItemAt(current)->GetColor()[2], 0.0f);
  // Editing another row's cells does not change the current nerve or the nerve tool's editor.
  EXPECT_EQ(nerves.GetCurrent(), current);
  EXPECT_EQ(nerves.GetEditor()->GetNerve(), edited);
}

}  // namespace
