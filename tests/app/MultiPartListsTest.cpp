// The pick-lists of the endodontic and orthodontic tools' menus and of the
// object list on the sample project: a part's section chosen, the same item
// chosen again (its undo keeps a hidden object or part hidden), and the
// moves skipped after a list closed by a double click.
#include <functional>
#include <string>

#include "../lists/ListEvents.h"
#include "FixtureMultiPartLibraries.h"
#include "MultiPartToolsFixture.h"
#include "QlmViewMouse.h"
#include "libraries/vtkOrtoImpLib.h"
#include "lists/CDialogOrtoImpList2.h"
#include "objects/CQlmMultiPartAxial.h"
#include "objects/CQlmMultiPartCross9.h"
#include "objects/CQlmMultiPartCut.h"
#include "objects/CQlmMultiPartPanoramic.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "tools/QlmUndoAction.h"

namespace {

// Whether the body (slot -1) or part `slot` of object i shows in the 3D view and each cut, one digit each.
std::string Shown(const CQlmOrtoImps& objects, int i, int slot) {
  const CQlmMultiPart3D& object = *objects.GetList3D()->GetListItemAt(i);
  const CQlmMultiPartCut* cuts[] = {objects.GetListAxial()->GetListItemAt(i), objects.GetListCross()->GetListItemAt(i),
                                    objects.GetListPanoramic()->GetListItemAt(i)};
  std::string shown = std::to_string(slot == -1 ? object.GetVisible() : object.GetPartVisible(slot));
  for (const CQlmMultiPartCut* cut : cuts)
    shown += std::to_string(slot == -1 ? cut->GetVisible() : cut->GetPartVisible(slot));
  return shown;
}

TEST_F(MultiPartToolsTest, ASectionChosenFromAPartsMenuRenamesThePartInEveryView) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  q.SetOrtoLabelName();
  const CDialog::ModalHook previous = AnswerPickList("B2");
  this->ContextMenu(1, "2. B1");
  CDialog::SetModalHook(previous);
  EXPECT_EQ(this->Bracket(0).GetPartName(0), CString("A1")) << "the other part keeps its section";
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B2"));
  const CQlmMultiPartCut* cuts[] = {this->Brackets().GetListAxial()->GetListItemAt(0),
                                    this->Brackets().GetListCross()->GetListItemAt(0),
                                    this->Brackets().GetListPanoramic()->GetListItemAt(0)};
  for (const CQlmMultiPartCut* cut : cuts) EXPECT_STREQ(cut->GetCutter(1)->GetTextMapper()->GetInput(), "B2");
  const MultiPartUndoRecord& record = q.CoreOrtoImp->GetRecords().GetUndoList()[0];
  EXPECT_EQ(record.Action, QlmUndoAction::Item);
  EXPECT_EQ(record.Part, 1);
  EXPECT_EQ(record.PartNames[1], CString("B1"));
  EXPECT_EQ(q.CoreOrtoImp->SkipMoves, CQlmCoreObject::MovesSkippedAfterClick) << "closed by a double click";

  // The section list opens only while the object's library is the current one.
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  library->Identifier = "outra";
  int opened = 0;
  const CDialog::ModalHook counting = CDialog::SetModalHook([&opened](CDialog&) -> INT_PTR {
    ++opened;
    return IDCANCEL;
  });
  this->ContextMenu(1, "2. B2");
  library->Identifier = FixtureMultiPartLibraries::Identifier;
  // A list closed without a choice changes nothing either.
  this->ContextMenu(1, "2. B2");
  CDialog::SetModalHook(counting);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B2"));
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[1].Action, QlmUndoAction::Created);
}

// Part A hidden from its own menu (a hidden object takes no press), the
// same item chosen again: the object is built afresh, and the undo gives
// back part B's section and the hidden part A.
TEST_F(MultiPartToolsTest, TheSameItemChosenAgainIsReplacedAndItsUndoKeepsThePartHidden) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().SetPartSection(0, "Teste", " 42", "Bracket", 1, "B2"), 1);
  this->ContextMenu(0, "", 13);
  ASSERT_EQ(this->Bracket(0).GetPartVisible(0), 0);
  const std::vector<MultiPartState> hidden = StateOf(this->Brackets());
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  const CDialog::ModalHook previous = AnswerPickList("", library->GetItem(0));
  this->ContextMenu(-1, "Bracket");
  CDialog::SetModalHook(previous);
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Item);
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B1")) << "the item built afresh";
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  EXPECT_EQ(StateOf(this->Brackets()), hidden);

  // Deleted, then section B2 leaves the library: the object comes back with B1 there, as built afresh.
  this->ContextMenu(-1, "Delete");
  ASSERT_EQ(this->Brackets().GetCount(), 0);
  library->GetItem(0)->GetPosition(1)->RemoveItem(1);
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  EXPECT_EQ(this->Bracket(0).GetPartName(0), CString("A1"));
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B1"));
}

// The object hidden from its menu or its list, or part A from the part
// list, then the same item chosen again in the object list (a hidden object
// takes no press): the object is built afresh and shows whole; Ctrl+Z hides
// again what was hidden, in the four views, and Ctrl+Y builds it afresh.
TEST_F(MultiPartToolsTest, AnItemChosenAgainInTheListIsUndoneWithTheHiddenObjectOrPartHidden) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  vtkLibraryItem* bracket = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic])->GetItem(0);
  const struct {
    const char* Name;
    int Slot;
    std::function<void()> Hide;
  } cases[] = {
      {"the object from its menu", -1, [&] { this->ContextMenu(-1, "Visibilidade"); }},
      {"the object from its list", -1,
       [&] {
         this->InBracketList(nullptr, [](CDialogOrtoImpList2& dialog) {
           ListEvents::Click(dialog.Control, 0, CListCtrlOrtoImps::Visible);
         });
       }},
      {"part A from the part list", 0,
       [&] {
         this->InBracketList(nullptr, [](CDialogOrtoImpList2& dialog) {
           ASSERT_EQ(dialog.PartList.GetItemCount(), 2) << "the parts of the marked bracket";
           ListEvents::Click(dialog.PartList, 0, CListCtrlSecOrtoImps::Visible);
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    while (this->Brackets().GetCount() > 0) {
      this->Brackets().SetSelected(0, 1);
      this->Brackets().RemoveSelected();
    }
    this->InsertBracket(0.0);
    c.Hide();
    ASSERT_EQ(Shown(this->Brackets(), 0, c.Slot), "0000");
    const std::vector<MultiPartState> hidden = StateOf(this->Brackets());
    this->InBracketList(
        bracket, [](CDialogOrtoImpList2& dialog) { ListEvents::Click(dialog.Control, 0, CListCtrlOrtoImps::Name); });
    ASSERT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Item);
    EXPECT_EQ(Shown(this->Brackets(), 0, c.Slot), "1111") << "built afresh";
    const std::vector<MultiPartState> afresh = StateOf(this->Brackets());
    this->TypeControlKey(Qt::Key_Z);
    EXPECT_EQ(StateOf(this->Brackets()), hidden);
    EXPECT_EQ(Shown(this->Brackets(), 0, c.Slot), "0000");
    this->TypeControlKey(Qt::Key_Y);
    EXPECT_EQ(StateOf(this->Brackets()), afresh);
    EXPECT_EQ(Shown(this->Brackets(), 0, c.Slot), "1111");
  }
}

// After a pick-list closed by a double click the next two moves move
// nothing: a drag of four moves takes the bracket half its way, the next
// drag the whole way.
TEST_F(MultiPartToolsTest, TheTwoMovesAfterAPickListClosedByADoubleClickMoveNothing) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  const CDialog::ModalHook previous = AnswerPickList("B2");
  this->ContextMenu(1, "2. B1");
  CDialog::SetModalHook(previous);
  ASSERT_EQ(q.CoreOrtoImp->SkipMoves, CQlmCoreObject::MovesSkippedAfterClick);
  const Vector start = this->PositionOf(0);
  this->DragInAxialView(8.0, 0.0);
  const Vector half = this->PositionOf(0);
  EXPECT_NEAR(QlmViewMouse::Distance(half, start), 4.0, 0.5) << "two of the four moves skipped";
  this->DragInAxialView(8.0, 0.0);
  EXPECT_NEAR(QlmViewMouse::Distance(this->PositionOf(0), half), 8.0, 0.5);
}

}  // namespace
