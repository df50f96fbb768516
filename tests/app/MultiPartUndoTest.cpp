// Drags and undo with the endodontic and orthodontic tools on the sample
// project: every change of the tools' own paths undone and redone (a table
// of actions), the redo records, pushes that name no object, Delete under
// the move tool, and an endodontic object edited, moved and undone as the
// user does it. With QLM_MULTIPART_TOOL_SCREENSHOT set, the main window is
// saved there after that object's undos.
#include <vtkActor.h>
#include <vtkRenderer.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "MultiPartToolsFixture.h"
#include "QlmPopupMenuScript.h"
#include "QlmViewMouse.h"
#include "app/CUndoHistory.h"
#include "libraries/vtkOrtoImpLib.h"
#include "objects/CQlmEndoImps.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "tools/QlmUndoAction.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// Each change of the tools' own paths, undone and redone.
TEST_F(MultiPartToolsTest, EveryChangeIsUndoneAndRedone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"insert", [&] { this->InsertBracket(16.0); }},
      {"delete the middle one",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(-1, "Delete");
       }},
      {"hide a part",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(1, "", 23);
       }},
      {"hide the object",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(-1, "Visibilidade");
       }},
      {"recolour a part",
       [&] {
         this->SelectOnly(1);
         this->Prompter.QueueColor(QlmRgb{255, 0, 51});
         this->ContextMenu(0, "", 12);
       }},
      {"recolour the object",
       [&] {
         this->SelectOnly(1);
         this->Prompter.QueueColor(QlmRgb{0, 128, 255});
         this->ContextMenu(-1, "Cor");
       }},
      {"change a part's section",
       [&] {
         this->SelectOnly(1);
         const CDialog::ModalHook previous = AnswerPickList("A2");
         this->ContextMenu(0, "1. A1");
         CDialog::SetModalHook(previous);
       }},
      {"move",
       [&] {
         this->SelectOnly(1);
         const MultiPartUndoRecord newest = q.CoreOrtoImp->GetRecords().GetUndoList()[0];
         this->DragInAxialView(3.0, -2.0);
         const auto& records = q.CoreOrtoImp->GetRecords().GetUndoList();
         EXPECT_EQ(records[0].Action, QlmUndoAction::Placement);
         EXPECT_EQ(records[1].Action, newest.Action) << "one snapshot per drag";
         EXPECT_EQ(records[1].Index, newest.Index);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (this->Brackets().GetCount() > 0) {
      this->Brackets().SetSelected(0, 1);
      this->Brackets().RemoveSelected();
    }
    for (double offset : {-8.0, 0.0, 8.0}) this->InsertBracket(offset);
    const std::vector<MultiPartState> before = StateOf(this->Brackets());
    c.change();
    const std::vector<MultiPartState> after = StateOf(this->Brackets());
    ASSERT_NE(after, before);
    EXPECT_TRUE(q.CoreOrtoImp->Undo());
    EXPECT_EQ(StateOf(this->Brackets()), before);
    EXPECT_TRUE(q.CoreOrtoImp->Redo());
    EXPECT_EQ(StateOf(this->Brackets()), after);
    EXPECT_FALSE(q.CoreOrtoImp->Redo());
  }
}

TEST_F(MultiPartToolsTest, ANewChangeEmptiesTheRedoRecordsAndAGoneItemDropsItsRecord) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  this->DragInAxialView(2.0, 0.0);
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  this->DragInAxialView(0.0, 2.0);
  EXPECT_FALSE(q.CoreOrtoImp->Redo());

  // Undo of a deletion whose item is in no library any more: no object, the record dropped, the reason shown.
  this->ContextMenu(-1, "Delete");
  ASSERT_EQ(this->Brackets().GetCount(), 0);
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  library->Identifier = "outra";
  EXPECT_FALSE(q.CoreOrtoImp->Undo());
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  EXPECT_EQ(this->Status(), CString("Item de biblioteca não encontrado: Bracket"));
  EXPECT_FALSE(q.CoreOrtoImp->Redo()) << "the dropped record left nothing to redo";
}

TEST_F(MultiPartToolsTest, PushesAndInsertsThatNameNoObjectRecordNothing) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // No current item: nothing inserted, nothing recorded.
  q.MainFrame->OrtoToolBar.ItemList.SetCurSel(-1);
  this->InsertBracket(0.0);
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  q.MainFrame->OrtoToolBar.ItemList.SetCurSel(0);
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  this->Brackets().SetSelected(0, 0);
  const int records = this->UndoRecords();
  q.UndoHistory->Push(CQlmUndoable::Implant, 0);
  const struct { int index, part; } pushes[] = {{-1, -1}, {1, -1}, {-2, -1}, {0, 50}, {0, -2}};
  for (const auto& p : pushes) q.CoreOrtoImp->PushUndo(QlmUndoAction::Colour, p.index, p.part, 0);
  EXPECT_EQ(this->UndoRecords(), records);
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Implant) << "nothing announced";
  q.CoreOrtoImp->PushUndo(QlmUndoAction::Colour, 0, 1, 0);
  EXPECT_EQ(this->UndoRecords(), records + 1);
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Part, 1);

  // The composite's scale mode only selects the others; these tools then do nothing at all.
  q.CoreOrtoImp->Mode = CQlmCoreObject::Scale;
  this->Send(*q.CoreOrtoImp, QlmView::View3D, QlmEvent::LeftDown, this->Bracket(0).GetActor());
  EXPECT_EQ(this->Selected(), -1);
}

// Delete under the orthodontic move tool removes the selected objects of every kind, one snapshot each.
TEST_F(MultiPartToolsTest, DeleteUnderTheMoveToolIsUndoneForBothKinds) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(-8.0);
  q.SetInsertEndoMode();
  float* cursor = this->Record(QlmView::Axial).CursorPoint;
  cursor[0] = float(this->Crown[0] + 8.0);
  cursor[1] = float(this->Crown[1]);
  this->Send(*q.CoreEndoImp, QlmView::Axial, QlmEvent::LeftDown);
  this->Send(*q.CoreEndoImp, QlmView::Axial, QlmEvent::LeftUp);
  ASSERT_EQ(q.EndoImpsContainer->GetCount(), 1);
  this->Brackets().SetSelected(0, 1);
  const std::vector<MultiPartState> brackets = StateOf(this->Brackets());
  const std::vector<MultiPartState> endo = StateOf(*q.EndoImpsContainer);
  this->Frame->RunCommand(MoveOrtoCommand);
  ASSERT_EQ(q.Tool, 41);
  QlmViewMouse::PressKey(*q.AxialView, Qt::Key_Delete);
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  EXPECT_EQ(q.EndoImpsContainer->GetCount(), 0);
  q.Undo();
  q.Undo();
  EXPECT_EQ(StateOf(this->Brackets()), brackets);
  EXPECT_EQ(StateOf(*q.EndoImpsContainer), endo);
}

// The user's way on an endodontic object: insert, a part's section and colour from its menu, a drag, two undos.
TEST_F(MultiPartToolsTest, AnEndodonticObjectIsEditedFromItsMenuMovedAndUndone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertEndoCommand);
  QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0], this->Crown[1]));
  CQlmEndoImps& endo = *q.EndoImpsContainer;
  ASSERT_EQ(endo.GetCount(), 1);
  CQlmMultiPart3D& object = *endo.GetList3D()->GetListItemAt(0);

  // A right press in the 3D view on the middle of part 1's triangle, whose section and colour its menu
  // changes (the body before it shows them in its sub-menu: commands 11 and 12 either way).
  q.SetMoveEndoMode();
  const CDialog::ModalHook previous = AnswerPickList("Haste longa");
  {
    QlmPopupMenuScript script;
    script.ChooseCommand(11);
    RightPress(*q.View3D, this->OnPartIn3DView(object, 0));
  }
  CDialog::SetModalHook(previous);
  ASSERT_EQ(object.GetPartName(0), CString("Haste longa"));
  const std::vector<MultiPartState> changed = StateOf(endo);
  this->Prompter.QueueColor(QlmRgb{40, 200, 90});
  {
    QlmPopupMenuScript script;
    script.ChooseCommand(12);
    RightPress(*q.View3D, this->OnPartIn3DView(object, 0));
  }
  EXPECT_NEAR(object.GetPartColor(0)[1], 200 / 255.0f, 1e-6);

  // A drag from a point of the body's outline.
  const std::array<double, 2> outline = this->OnAxialOutline(object, *endo.GetListAxial()->GetListItemAt(0), -1);
  const QPoint from = QlmViewMouse::WindowPoint(*q.StyleAxial, outline[0], outline[1]);
  QlmViewMouse::Drag(*q.AxialView, from, from + QPoint(24, 12));
  const std::vector<MultiPartState> moved = StateOf(endo);
  EXPECT_NE(moved[0].Placement, changed[0].Placement);

  this->TypeControlKey(Qt::Key_Z);
  this->TypeControlKey(Qt::Key_Z);
  EXPECT_EQ(StateOf(endo), changed);
  if (const char* picture = std::getenv("QLM_MULTIPART_TOOL_SCREENSHOT")) {
    // The sections around the object, the 3D view close to it.
    Vector at;
    object.GetPosition(at.data());
    q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(SampleCrowns::ToPlanning(q, at).data()) - MiddleCell);
    double bounds[6];
    object.GetActor()->GetBounds(bounds);
    for (int axis = 0; axis < 3; ++axis) {
      bounds[2 * axis] -= 15.0;
      bounds[2 * axis + 1] += 15.0;
    }
    q.Window3D->Renderer3->ResetCamera(bounds);
    EXPECT_TRUE(this->SaveWindow(picture)) << picture;
  }
}

}  // namespace
