/*
 * Support code for the multi-part tool tests. SetUp opens the sample project, loads the written
 * STL libraries and the orthodontic fixture library into the toolbars, stores the `Crown` point in
 * planning coordinates and moves the axial view to that crown's slice. The other helpers drive the
 * tools in two ways: some send events straight to a core, and others move the mouse over the
 * views. Helpers that need a point on an outline first move the slice through the part so the
 * cutter has output. The modal-hook helpers install their hook and return or restore the previous
 * one.
 */
#include "MultiPartToolsFixture.h"

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>

#include <QApplication>
#include <QWidget>
#include <cmath>

#include "FixtureMultiPartLibraries.h"
#include "QlmComboEntries.h"
#include "QlmOpenDialog.h"
#include "QlmPopupMenuScript.h"
#include "QlmToolEvents.h"
#include "QlmViewMouse.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "libraries/CQlmMultiPartPickList.h"
#include "libraries/vtkMultiPartItem.h"
#include "lists/CDialogOrtoImpList2.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

// Used by googletest to print a state in failure messages. Elements 3, 7 and 11 of Placement are
// printed as the position.
void PrintTo(const MultiPartState& s, std::ostream* out) {
  *out << s.Name << " rgb(" << s.Color[0] << "," << s.Color[1] << "," << s.Color[2] << ") visible " << s.Visible
       << " at (" << s.Placement[3] << "," << s.Placement[7] << "," << s.Placement[11] << ")";
  for (const PartState& p : s.Parts)
    *out << " [" << p.Name << " rgb(" << p.Color[0] << "," << p.Color[1] << "," << p.Color[2] << ") " << p.Visible
         << "]";
}

void MultiPartToolsTest::SetUp() {
  SampleProjectFixture::SetUp();
  // When the base fixture opened no project, nothing more is set up.
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(FixtureMultiPartLibraries::PieceMesh);
  std::string why;
  // The test is skipped, with the reason, when the STL libraries cannot be written or loaded.
  if (!QlmStlLibraries::WriteAndLoad(this->Stl, why)) GTEST_SKIP() << why;
  CQlmQuorvantile& q = *this->Q;
  ASSERT_TRUE(FixtureMultiPartLibraries::PutOrthodontic(q));
  q.MainFrame->OrtoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Orthodontic]);
  q.LibraryAvailable[CQlmQuorvantile::Orthodontic] = 1;
  vtkLibrary* endo = q.Libraries[CQlmQuorvantile::Endodontic];
  ASSERT_TRUE(endo && endo->CopyFrom(this->Stl.Endo));
  q.MainFrame->EndoToolBar.RefillItemList(endo);
  q.LibraryAvailable[CQlmQuorvantile::Endodontic] = 1;
  const float arch = q.PanoramicCalc->GetArchLength();
  double enamel = 0.0;
  // The crown point is stored in planning coordinates, while the slice is found from the same
  // point's z before conversion.
  this->Crown = SampleCrowns::ToPlanning(q, SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel));
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel)[2]));
}

CQlmInteractorRecord& MultiPartToolsTest::Record(int view) { return QlmToolEvents::Record(*this->Q, view); }

void MultiPartToolsTest::Send(CQlmCore& core, int view, int event, vtkActor* picked) {
  QlmToolEvents::Send(*this->Q, core, view, event, picked);
}

void MultiPartToolsTest::InsertBracket(double offset) {
  CQlmQuorvantile& q = *this->Q;
  q.SetInsertOrtoMode();
  // The cursor point is written straight into the axial record with z = 0, so the press below
  // needs no window point.
  float* cursor = this->Record(QlmView::Axial).CursorPoint;
  cursor[0] = float(this->Crown[0] + offset);
  cursor[1] = float(this->Crown[1]);
  cursor[2] = 0.0f;
  // Pressing and releasing with the insert tool active inserts one bracket at the cursor.
  this->Send(*q.CoreOrtoImp, QlmView::Axial, QlmEvent::LeftDown);
  this->Send(*q.CoreOrtoImp, QlmView::Axial, QlmEvent::LeftUp);
}

void MultiPartToolsTest::OfferItem(vtkLibrary* library, const char* name) {
  CQlmFlatComboBox& items = this->Q->MainFrame->OrtoToolBar.ItemList;
  this->Q->MainFrame->OrtoToolBar.RefillItemList(library);
  for (int i = 0; i < items.GetCount(); ++i)
    if (items.GetItem(i)->Name == name) QlmChooseComboEntry(items, i);
  ASSERT_EQ(items.GetItem(items.GetCurSel())->Name, CString(name));
}

void MultiPartToolsTest::SelectOnly(int i) {
  // The bracket selected now is cleared before `i` is selected, so only one stays selected.
  this->Brackets().SetSelected(this->Selected(), 0);
  this->Brackets().SetSelected(i, 1);
}

std::array<double, 2> MultiPartToolsTest::OnAxialOutline(CQlmMultiPart3D& object, const CQlmMultiPartCut& cut,
                                                         int slot) {
  CQlmQuorvantile& q = *this->Q;
  double bounds[6];
  object.GetActor(slot)->GetBounds(bounds);
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, (bounds[4] + bounds[5]) / 2));
  vtkGeomCutter& cutter = *cut.GetCutter(slot);
  cutter.Update();
  double point[3] = {0.0, 0.0, 0.0};
  // With an empty cut the result is (0, 0), and the expectation below records the failure.
  if (cutter.GetOutput()->GetNumberOfPoints() > 0) cutter.GetOutput()->GetPoint(0, point);
  EXPECT_GT(cutter.GetOutput()->GetNumberOfPoints(), 0) << "the slice misses piece " << slot;
  return {point[0], point[1]};
}

std::array<double, 2> MultiPartToolsTest::OnBracketOutline(int i, int slot) {
  return this->OnAxialOutline(this->Bracket(i), *this->Brackets().GetListAxial()->GetListItemAt(i), slot);
}

void MultiPartToolsTest::CentreCrossSections(const Vector& near, const CQlmMultiPartCut& cut, int slot) {
  CQlmQuorvantile& q = *this->Q;
  // The cross view starts so that the point's cross index falls in the middle cell.
  q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(near.data()) - MiddleCell);
  vtkGeomCutter& cutter = *cut.GetCutter(slot);
  cutter.Update();
  int fullest = MiddleCell;
  // The search starts from the middle cell and needs strictly more points to move, so in a tie the
  // middle cell, or the lowest cell with the most points, wins.
  for (int cell = 0; cell < 9; ++cell) {
    if (cutter.GetOutput(cell)->GetNumberOfPoints() > cutter.GetOutput(fullest)->GetNumberOfPoints()) fullest = cell;
  }
  // The first index is shifted so the fullest cell becomes the middle one. If the fullest cell is
  // MiddleCell + 2, the view moves 2 slices forward.
  q.CrossView->SetSlice(q.CTFilter->GetCrossFilter()->GetFirstIndex() + fullest - MiddleCell);
  cutter.Update();
  // The middle cell is made current so later presses and outlines use that cell.
  q.StyleCross->GetRecord()->CurrentCell = MiddleCell;
}

void MultiPartToolsTest::RightPress(CWnd& view, const QPoint& at) {
  QlmViewMouse::Send(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
  // The release reports no buttons held, as a real release would.
  QlmViewMouse::Send(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);
}

QPoint MultiPartToolsTest::OnPartIn3DView(const CQlmMultiPart3D& object, int slot) const {
  vtkActor* part = object.GetActor(slot);
  vtkPolyData* mesh = vtkPolyData::SafeDownCast(part->GetMapper()->GetInputAsDataSet());
  double middle[4] = {0.0, 0.0, 0.0, 1.0};
  for (vtkIdType id = 0; id < mesh->GetNumberOfPoints(); ++id) {
    // The part's centre is the mean of its mesh points. With w = 1 it can then take the actor's
    // full transform, including translation.
    for (int axis = 0; axis < 3; ++axis) middle[axis] += mesh->GetPoint(id)[axis] / mesh->GetNumberOfPoints();
  }
  part->GetMatrix()->MultiplyPoint(middle, middle);
  return QlmViewMouse::WindowPoint(*this->Q->Style3D, middle[0], middle[1], middle[2]);
}

std::vector<std::vector<std::string>> MultiPartToolsTest::ContextMenu(int slot, const std::string& entry,
                                                                      UINT command) {
  QlmPopupMenuScript script(entry);
  // The script is set up before the right press, so the popup menu is answered with `command` and
  // each menu shown is recorded.
  script.ChooseCommand(command);
  CQlmQuorvantile& q = *this->Q;
  q.SetMoveOrtoMode();
  // The press lands on the selected bracket's outline for `slot` in the axial view, with the move
  // tool active.
  const std::array<double, 2> at = this->OnBracketOutline(this->Selected(), slot);
  RightPress(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, at[0], at[1]));
  return script.Menus;
}

CDialog::ModalHook MultiPartToolsTest::AnswerPickList(const char* section, vtkLibraryItem* item) {
  // The hook it installs replaces the one in place, which it returns for the caller to restore.
  // `section` and `item` are captured as pointers and must outlive the hook.
  return CDialog::SetModalHook([section, item](CDialog& dialog) -> INT_PTR {
    auto& list = static_cast<CQlmMultiPartPickList&>(dialog);
    list.EntryChosen = true;
    // In mode 2 the main item stays chosen, and the variant at the list's position whose name
    // equals `section` is chosen, the last match winning. In other modes `item` is chosen.
    if (list.Mode == 2) {
      list.ChosenItem = list.MainItem;
      for (int v = 0; v < list.MainItem->GetNumberOfSections(list.PositionIndex); ++v) {
        vtkLibraryItem* candidate = list.MainItem->GetSectionItem(list.PositionIndex, v);
        if (candidate->Name == section) list.ChosenSection = candidate;
      }
    } else {
      list.ChosenItem = item;
    }
    return CQlmPickList::DoubleClickResult;
  });
}

void MultiPartToolsTest::InBracketList(vtkLibraryItem* item,
                                       const std::function<void(CDialogOrtoImpList2&)>& whileOpen) {
  int opened = 0;
  // The pick list is answered with `item` and IDOK, any dialog other than the bracket list is
  // cancelled, and the list runs `whileOpen` and then stays open.
  const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) -> INT_PTR {
    if (auto* pickList = dynamic_cast<CQlmMultiPartPickList*>(&dialog)) {
      pickList->EntryChosen = true;
      pickList->ChosenItem = item;
      return IDOK;
    }
    auto* list = dynamic_cast<CDialogOrtoImpList2*>(&dialog);
    if (!list) return IDCANCEL;
    ++opened;
    // The list fills itself at its first paint.
    dialog.GetSafeHwnd()->show();
    dialog.GetSafeHwnd()->grab();
    QApplication::processEvents();
    whileOpen(*list);
    return QlmOpenDialog::StillOpen;
  });
  this->Frame->RunCommand(OrtoListCommand);
  // The previous hook is restored after the command returns, and exactly one list dialog must have
  // opened.
  CDialog::SetModalHook(previous);
  EXPECT_EQ(opened, 1) << "the list dialog";
}

void MultiPartToolsTest::DragInAxialView(double dx, double dy) {
  CQlmQuorvantile& q = *this->Q;
  q.SetMoveOrtoMode();
  // The drag starts on the selected bracket's body outline, and dx and dy are applied in axial
  // coordinates before converting to window points.
  const std::array<double, 2> from = this->OnBracketOutline(this->Selected(), -1);
  QlmViewMouse::Drag(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, from[0], from[1]),
                     QlmViewMouse::WindowPoint(*q.StyleAxial, from[0] + dx, from[1] + dy));
}

MultiPartToolsTest::Vector MultiPartToolsTest::PositionOf(int i) const {
  Vector at;
  this->Bracket(i).GetPosition(at.data());
  return at;
}

int MultiPartToolsTest::UndoRecords() const {
  const auto& list = this->Q->CoreOrtoImp->GetRecords().GetUndoList();
  // Only valid records are counted.
  return int(std::count_if(list.begin(), list.end(), [](const MultiPartUndoRecord& r) { return r.Valid; }));
}
