// The list dialogs of the teeth and the implants opened by their commands
// over the sample project of the real head CT, driven by real clicks and
// keys: "Delete" records each marked object at its row of the moment and is
// undone step by step, OK and Enter select only the first marked visible
// object, the implants' Delete takes their guide rings along, the
// prosthetic extension switch acts on every implant and on those placed
// later, and every list dialog shows its headings and texts whole.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkRenderer.h>

#include <string>
#include <vector>

#include "FixtureMultiPartLibraries.h"
#include "ListDialogFixture.h"
#include "lists/CDialogDentes2.h"
#include "lists/CDialogEndoImpList2.h"
#include "lists/CDialogImplantList2.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmGeomCross9.h"
#include "objects/CQlmGeomPanoramic.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplantCross9.h"
#include "objects/CQlmImplantPanoramic.h"
#include "objects/CQlmImplantRing3D.h"
#include "objects/CQlmImplantRings.h"
#include "tools/CQlmCoreDentes.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreImplant.h"
#include "views/CQlm3DWindow.h"

namespace {

// Command IDs handed to Open and to RunCommand; each opens the list dialog of the same kind used
// with it below.
constexpr UINT TeethListCommand = 33258;
constexpr UINT ImplantListCommand = 32872;
constexpr UINT EndoListCommand = 33304;

// Every test returns early when the fixture did not open the sample project, so each body starts
// with the same Opened check.
class ObjectListDialogs : public ListDialogFixture {
protected:
  CQlmDentes& Teeth() const { return *this->Q->DentesContainer; }
  // Names in the order of the 3D list, which is the order the list dialog shows its rows in.
  std::vector<std::string> TeethNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < this->Teeth().GetCount(); ++i)
      names.push_back(this->Teeth().GetList3D()->GetListItemAt(i)->GetName().Str());
    return names;
  }
  // Object i's selected flag in the 3D view and each cut, as one digit each.
  template <class Container>
  static std::string Selection(Container& objects, int i) {
    // Four digits in the order 3D, axial, cross, panoramic, so "1111" means selected in every view
    // and "0000" in none; the tests compare whole strings to catch a view left out of step.
    return std::to_string(objects.GetList3D()->GetListItemAt(i)->GetSelected()) +
           std::to_string(objects.GetListAxial()->GetListItemAt(i)->GetSelected()) +
           std::to_string(objects.GetListCross()->GetListItemAt(i)->GetSelected()) +
           std::to_string(objects.GetListPanoramic()->GetListItemAt(i)->GetSelected());
  }
  CQlmImplants& Implants() const { return *this->Q->ImplantContainer; }
  CQlmImplant3D& Implant(int i) const { return *this->Implants().GetList3D()->GetListItemAt(i); }
  // Whether any layer of the 3D view holds `actor`.
  bool In3DView(vtkActor* actor) const {
    // Layers 0 to 3 are searched and a null renderer is skipped, so an actor counts as shown if
    // any layer holds it.
    for (int layer = 0; layer < 4; ++layer) {
      vtkRenderer* renderer = this->Q->Window3D->GetLayerRenderer(layer);
      if (renderer && renderer->HasViewProp(actor)) return true;
    }
    return false;
  }
};

// Teeth 0, 2 and 3 are marked; deleting row 0 records (1,0), the former row 2 is then row 1 and
// records (1,1), and the former row 3 has also moved to row 1 and records (1,1), so newest first
// the records read {1,1},{1,1},{1,0}.
TEST_F(ObjectListDialogs, DeleteRecordsEachMarkedToothAtItsRowOfTheMomentAndUndoRestoresThem) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar", "Incisivo", "Molar"});
  for (int i : {0, 2, 3}) this->Teeth().SetSelected(i, 1);
  // Cleared here so the later check proves that Delete itself set the project modified.
  this->Q->Modified = 0;
  this->Open<CDialogDentes2>(TeethListCommand, [&](CDialogDentes2& dialog) {
    CListCtrlDentes& list = dialog.Control;
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(std::vector<int>({list.GetCheck(0), list.GetCheck(1), list.GetCheck(2), list.GetCheck(3)}),
              std::vector<int>({1, 0, 1, 1}));
    this->Click(dialog, CDialogDentes2::DeleteID);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, CListCtrlDentes::Name).Str(), "Molar");
    // Delete leaves the dialog open with its remaining rows.
    EXPECT_FALSE(dialog.IsEnded());
  });
  EXPECT_EQ(this->TeethNames(), std::vector<std::string>{"Molar"});
  const auto& records = this->Q->CoreDentes->GetRecords().GetUndoList();
  std::vector<std::pair<int, int>> newestFirst;
  for (int k = 0; k < 3; ++k) newestFirst.emplace_back(records[k].Action, records[k].Index);
  EXPECT_EQ(newestFirst, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(this->Q->Modified, 1);
  // One undo per recorded deletion brings back all four teeth in their first order.
  for (int step = 0; step < 3; ++step) this->Q->Undo();
  EXPECT_EQ(this->TeethNames(), (std::vector<std::string>{"Incisivo", "Molar", "Incisivo", "Molar"}));
}

TEST_F(ObjectListDialogs, NothingMarkedDeletesNothing) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar"});
  // The Valid field of the newest undo record is kept; if Delete recorded anything, a new record
  // would sit at index 0 and this value would no longer match.
  const int records = this->Q->CoreDentes->GetRecords().GetUndoList()[0].Valid;
  this->Open<CDialogDentes2>(TeethListCommand, [&](CDialogDentes2& dialog) {
    this->Click(dialog, CDialogDentes2::DeleteID);
    EXPECT_EQ(dialog.Control.GetItemCount(), 2);
  });
  EXPECT_EQ(this->Teeth().GetCount(), 2);
  EXPECT_EQ(this->Q->CoreDentes->GetRecords().GetUndoList()[0].Valid, records);
}

// The part list showed the deleted object's parts: it is emptied.
TEST_F(ObjectListDialogs, DeletingAnEndodonticObjectRecordsTheWholeObjectAndEmptiesThePartList) {
  if (!this->Opened()) return;
  QLM_REQUIRE_TEST_DATA(FixtureMultiPartLibraries::PieceMesh);
  ASSERT_TRUE(FixtureMultiPartLibraries::Put(*this->Q));
  CQlmEndoImps& objects = *this->Q->EndoImpsContainer;
  for (int i = 0; i < 2; ++i) {
    const double point[3] = {-10.0 + 20.0 * i, 0.0, 0.0};
    ASSERT_EQ(objects.AddObject(this->Q->WindowPanoramic, point, FixtureMultiPartLibraries::Name,
                                FixtureMultiPartLibraries::Identifier, "Lima", 0, -1),
              1);
    // Each object is unselected right after it is placed, so only the click below marks one.
    objects.SetSelected(i, 0);
  }
  this->Open<CDialogEndoImpList2>(EndoListCommand, [&](CDialogEndoImpList2& dialog) {
    // Clicking the Mark column of row 1 marks that object, and the part list then shows its three
    // parts.
    ListEvents::Click(dialog.Control, 1, CListCtrlEndoImps::Mark);
    EXPECT_EQ(dialog.PartList.GetItemCount(), 3);
    this->Click(dialog, CDialogEndoImpList2::DeleteID);
    EXPECT_EQ(dialog.Control.GetItemCount(), 1);
    EXPECT_EQ(dialog.PartList.GetObject(), nullptr);
    EXPECT_EQ(dialog.PartList.GetItemCount(), 0);
  });
  EXPECT_EQ(objects.GetCount(), 1);
  const MultiPartUndoRecord& newest = this->Q->CoreEndoImp->GetRecords().GetUndoList()[0];
  // Part -1 together with index 1 is the record of the whole second object, not of one of its
  // parts.
  EXPECT_EQ(std::vector<int>({newest.Action, newest.Index, newest.Part}), std::vector<int>({1, 1, -1}));
  this->Q->Undo();
  EXPECT_EQ(objects.GetCount(), 2);
}

// The teeth dialog's only button besides Delete and Imprimir is "Cancel".
TEST_F(ObjectListDialogs, EnterConfirmsTheTeethDialogSelectingTheFirstMarkedVisibleTooth) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar", "Incisivo"});
  // Tooth 0 is hidden but marked along with tooth 2, so confirming must pass over it and select
  // tooth 2 in all four views.
  this->Q->CoreDentes->SetVisibility(0, 0);
  for (int i : {0, 2}) this->Teeth().SetSelected(i, 1);
  this->Open<CDialogDentes2>(TeethListCommand, [&](CDialogDentes2& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL).Str(), "Cancel");
    // The dialog has no IDOK item, yet Return typed in the list still ends it.
    EXPECT_EQ(dialog.GetDlgItem(IDOK), nullptr);
    TypeInList(dialog.Control, Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded());
  });
  EXPECT_EQ(Selection(this->Teeth(), 0), "0000") << "hidden";
  EXPECT_EQ(Selection(this->Teeth(), 1), "0000");
  EXPECT_EQ(Selection(this->Teeth(), 2), "1111");
}

// A click leaves the focus on its button; Enter there confirms the dialog
// all the same and presses nothing again, though a second "Delete" would
// find a mark and a second "Imprimir" would open the print dialog.
TEST_F(ObjectListDialogs, EnterAfterAButtonClickConfirmsTheDialogAndPressesNoButton) {
  if (!this->Opened()) return;
  this->PlaceTeeth({"Incisivo", "Molar", "Incisivo"});
  this->InsertImplants(2);
  // Enter where the focus is, which must be on the button just clicked.
  const auto enterOn = [](CDialog& dialog, UINT button) {
    // A failed ASSERT here returns only from the lambda, so the Enter below is skipped while the
    // rest of the test goes on.
    ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(button)->GetSafeHwnd());
    ListEvents::Key(Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded()) << "button " << button;
  };
  this->Open<CDialogDentes2>(TeethListCommand, [&](CDialogDentes2& dialog) {
    ListEvents::Click(dialog.Control, 0, CListCtrlDentes::Mark);
    this->Click(dialog, CDialogDentes2::DeleteID);
    ASSERT_EQ(dialog.Control.GetItemCount(), 2);
    // Row 1 is marked again after the delete, so Return would delete it if it pressed the focused
    // Delete button; the names staying Molar, Incisivo and tooth 1 being selected show that it
    // confirmed instead.
    dialog.Control.SetCheck(1, TRUE);
    enterOn(dialog, CDialogDentes2::DeleteID);
  });
  EXPECT_EQ(this->TeethNames(), (std::vector<std::string>{"Molar", "Incisivo"}));
  EXPECT_EQ(Selection(this->Teeth(), 1), "1111") << "OK selected the marked tooth";
  this->Open<CDialogDentes2>(TeethListCommand, [&](CDialogDentes2& dialog) {
    this->Click(dialog, CDialogDentes2::PrintID);
    enterOn(dialog, CDialogDentes2::PrintID);
  });
  // One choice of printer means the Return after the Imprimir click did not open the print dialog
  // a second time.
  EXPECT_EQ(this->PrinterChoices(), 1);
  this->Open<CDialogImplantList2>(ImplantListCommand, [&](CDialogImplantList2& dialog) {
    ListEvents::Click(dialog.Control, 0, CListCtrlImplants::Mark);
    this->Click(dialog, CDialogImplantList2::DeleteID);
    ASSERT_EQ(dialog.Control.GetItemCount(), 1);
    // The remaining implant is marked again, and the count staying 1 shows Return did not press
    // Delete a second time.
    dialog.Control.SetCheck(0, TRUE);
    enterOn(dialog, CDialogImplantList2::DeleteID);
  });
  EXPECT_EQ(this->Implants().GetCount(), 1);
}

TEST_F(ObjectListDialogs, OkSelectsOnlyTheFirstMarkedVisibleImplant) {
  if (!this->Opened()) return;
  this->InsertImplants(3);
  const struct {
    std::vector<int> hidden;
    std::vector<int> marked;
    int selected;
  } cases[] = {{{}, {1, 2}, 1}, {{0}, {0}, -1}, {{0}, {0, 2}, 2}};
  for (const auto& c : cases) {
    // Selection and visibility are reset before each case so no case inherits the state left by
    // the one before.
    for (int i = 0; i < 3; ++i) {
      this->Implants().SetSelected(i, 0);
      this->Implant(i).SetVisibility(1);
    }
    for (int i : c.hidden) this->Implant(i).SetVisibility(0);
    this->Open<CDialogImplantList2>(ImplantListCommand, [&](CDialogImplantList2& dialog) {
      for (int row : c.marked) ListEvents::Click(dialog.Control, row, CListCtrlImplants::Mark);
      this->Click(dialog, IDOK);
      EXPECT_TRUE(dialog.IsEnded());
    });
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Selection(this->Implants(), i), i == c.selected ? "1111" : "0000")
          << "implant " << i << ", case selecting " << c.selected;
  }
}

TEST_F(ObjectListDialogs, DeletingAnImplantRemovesItsGuideRing) {
  if (!this->Opened()) return;
  this->InsertImplants(3);
  CQlmImplantRings& rings = *this->Q->RingContainer;
  ASSERT_EQ(rings.GetCount(), 3);
  // Pointers are taken before the delete; after the middle implant goes, the two remaining rings
  // must point to the first and last implants, in that order.
  CQlmImplant3D* first = &this->Implant(0);
  CQlmImplant3D* last = &this->Implant(2);
  this->Open<CDialogImplantList2>(ImplantListCommand, [&](CDialogImplantList2& dialog) {
    ListEvents::Click(dialog.Control, 1, CListCtrlImplants::Mark);
    this->Click(dialog, CDialogImplantList2::DeleteID);
    EXPECT_EQ(dialog.Control.GetItemCount(), 2);
  });
  ASSERT_EQ(this->Implants().GetCount(), 2);
  ASSERT_EQ(rings.GetCount(), 2);
  EXPECT_EQ(rings.GetList3D()->GetListItemAt(0)->GetImplant(), first);
  EXPECT_EQ(rings.GetList3D()->GetListItemAt(1)->GetImplant(), last);
  // The newest undo record holds the deletion of the implant at index 1 with action 1.
  const auto& newest = this->Q->CoreImplant->GetRecords().GetUndoList()[0];
  EXPECT_EQ(newest.Action, 1);
  EXPECT_EQ(newest.Index, 1);
}

TEST_F(ObjectListDialogs, TheExtensionSwitchShowsOrHidesEveryImplantsExtensionAndNewOnesFollow) {
  if (!this->Opened()) return;
  this->InsertImplants(2);
  this->Open<CDialogImplantList2>(ImplantListCommand, [&](CDialogImplantList2& dialog) {
    constexpr UINT box = CDialogImplantList2::ExtensionID;
    EXPECT_EQ(dialog.IsDlgButtonChecked(box) == BST_CHECKED, this->Implants().GetList3D()->GetShowExtension() != 0);
    // Clicked only when unchecked, so the checks below always start from the switch on, whatever
    // state the implants had.
    if (dialog.IsDlgButtonChecked(box) != BST_CHECKED) this->Click(dialog, box);
    ASSERT_EQ(dialog.IsDlgButtonChecked(box), UINT(BST_CHECKED));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(this->In3DView(this->Implant(i).GetExtensionActor())) << i;
    this->Click(dialog, box);
    EXPECT_EQ(dialog.IsDlgButtonChecked(box), UINT(BST_UNCHECKED));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(this->In3DView(this->Implant(i).GetExtensionActor())) << i;
  });
  // The switch turned off stays off for the implant list after the dialog closes.
  EXPECT_EQ(this->Implants().GetList3D()->GetShowExtension(), 0);
  // The implant placed by a click in the axial view, off its centre, after the switch was turned
  // off shows its screw but not its extension.
  this->Frame->RunCommand(InsertImplantCommand);
  const QWidget* axial = this->Q->AxialView->GetSafeHwnd();
  QlmViewMouse::Click(*this->Q->AxialView, QPoint(axial->width() / 2 + 60, axial->height() / 2 + 30));
  ASSERT_EQ(this->Implants().GetCount(), 3);
  EXPECT_FALSE(this->In3DView(this->Implant(2).GetExtensionActor()));
  EXPECT_TRUE(this->In3DView(this->Implant(2).GetScrewActor()));
}

// Every list dialog shows its headings, and the rows of teeth and
// implants their texts, whole.
TEST_F(ObjectListDialogs, EveryListDialogShowsItsHeadingsAndTextsWhole) {
  // IsSkipped also returns early here, so the loop does not run after the fixture has skipped the
  // test.
  if (!this->Opened() || IsSkipped()) return;
  this->PlaceTeeth({"Incisivo", "Molar"});
  this->InsertImplants(2);
  const struct {
    UINT Command;
    const char* Caption;
  } dialogs[] = {{TeethListCommand, "List de Dentes"},
                 {33274, "STLs"},
                 {EndoListCommand, "Endo"},
                 {33192, "Orto Implante"},
                 {ImplantListCommand, "Lista de Implantes"},
                 {32981, "Nervos"},
                 {32785, "Lista de Réguas"},
                 {32874, "Lista de Geometrias do 3D"}};
  for (const auto& shown : dialogs) {
    int lists = 0;
    // Drive runs the command and hands each dialog it opens to the hook; Escape then closes the
    // dialog so the next command can open its own.
    this->Drive([&] { this->Frame->RunCommand(shown.Command); },
                [&](CDialog& dialog) {
                  EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle().toStdString(), shown.Caption);
                  // Each table widget found in the dialog is checked through the list control that
                  // owns it, and the count shows every dialog holds at least one.
                  for (QTableWidget* table : dialog.GetSafeHwnd()->findChildren<QTableWidget*>()) {
                    ++lists;
                    ExpectShownWhole(*dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(table)), shown.Caption);
                  }
                  ListEvents::Key(Qt::Key_Escape);
                });
    EXPECT_GT(lists, 0) << shown.Caption;
  }
}

}  // namespace
