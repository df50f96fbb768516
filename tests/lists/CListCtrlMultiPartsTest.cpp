// The endodontic list and its part list in a plain dialog over the sample
// project of the real head CT, driven by real clicks: "Lima" has four
// positions, the second without sections, so its object has parts in slots
// 0, 2 and 3. The part list follows the mark; a part's visibility, colour
// and section change in the four views and are undone by the controller.
// With QLM_ENDO_LIST_SCREENSHOT set, the dialog is saved there.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkCollection.h>
#include <vtkNew.h>
#include <vtkProperty.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../objects/FittedMesh.h"
#include "FixtureMultiPartLibraries.h"
#include "ListHostDialog.h"
#include "SampleProjectFixture.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/CDialogEndoImpList.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkEndoImpSec.h"
#include "libraries/vtkEndoImplant.h"
#include "libraries/vtkOrtoImpLib.h"
#include "lists/CListCtrlEndoImps.h"
#include "lists/CListCtrlOrtoImps.h"
#include "lists/CListCtrlSecEndoImps.h"
#include "lists/CListCtrlSecOrtoImps.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmMultiPartAxial.h"
#include "objects/CQlmMultiPartCross9.h"
#include "objects/CQlmMultiPartPanoramic.h"
#include "objects/CQlmOrtoImps.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreOrtoImp.h"

namespace {

// Every item and section mesh is fitted from this one test mesh.
constexpr const char* PieceMesh = "meshes/pig.stl";
// Control ID given to the part list when OnInitDialog subclasses it.
constexpr UINT PartListID = 1269;

// The object list and, below it, the part list.
template <class List, class PartList>
class PartsDialog : public ListHostDialog<List> {
public:
  PartList Parts;
  // The part list's window handle is its QTableWidget.
  QTableWidget& PartTable() const { return *static_cast<QTableWidget*>(this->Parts.GetSafeHwnd()); }
  // Clicks the centre of the part cell, then processes events so the list's handlers run before
  // the next check.
  void ClickPart(int row, int column) const {
    QTableWidget& table = this->PartTable();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualRect(table.model()->index(row, column)).center());
    QApplication::processEvents();
  }
  // Text of `column` in every part row, in row order.
  std::vector<std::string> PartTexts(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < this->Parts.GetItemCount(); ++row)
      texts.push_back(this->Parts.GetItemText(row, column).Str());
    return texts;
  }

protected:
  // Splits the host list's area in two. With a height of 200, the part table sits at y + 100 with
  // a height of 100, and the object list shrinks to 96, leaving a 4-pixel gap. Control.PartList is
  // set before the base OnInitDialog, so the object list's first fill already has a part list to
  // refill.
  BOOL OnInitDialog() override {
    // A second list view under the first one, as the host dialog's template has it.
    QWidget* first = this->FindControl(ListHostDialog<List>::ListID);
    auto* second = new QTableWidget(first->parentWidget());
    second->setGeometry(first->x(), first->y() + first->height() / 2, first->width(), first->height() / 2);
    first->resize(first->width(), first->height() / 2 - 4);
    second->verticalHeader()->hide();
    second->verticalHeader()->setDefaultSectionSize(second->fontMetrics().height() + 2);
    second->setFrameStyle(QFrame::Box | QFrame::Plain);
    second->setEditTriggers(QAbstractItemView::NoEditTriggers);
    second->setShowGrid(false);
    second->show();
    this->Parts.SubclassWindow(second, this, PartListID);
    this->Control.PartList = &this->Parts;
    return ListHostDialog<List>::OnInitDialog();
  }
};
using EndoDialog = PartsDialog<CListCtrlEndoImps, CListCtrlSecEndoImps>;

// An item 5 mm across of `library` whose position k offers `variants[k]` sections "A1", "A2", "C1", ...
void PutItem(vtkEndoImpLib& library, const char* name, const std::vector<int>& variants) {
  // PutItem builds one item of `library`. Each entry k of `variants` adds one position holding
  // variants[k] sections. A 0 still adds the position, but empty.
  vtkNew<vtkEndoImplant> item;
  item->Name = name;
  item->LibraryName = library.Name;
  item->LibraryId = library.Identifier;
  FitMesh(PieceMesh, 5, 0, 8, item->Mesh);
  for (int k = 0; k < int(variants.size()); ++k) {
    vtkCollection* position = item->AddPosition();
    for (int variant = 0; variant < variants[k]; ++variant) {
      vtkNew<vtkEndoImpSec> section;
      // The name is the position letter plus the variant number: k = 2, variant 0 gives "C1".
      section->Name = (std::string(1, char('A' + k)) + std::to_string(variant + 1)).c_str();
      // Red encodes the position: slot 2 gets 0.4, the value the colour Undo is checked against.
      section->Color[0] = 0.2f * float(k);
      FitMesh(PieceMesh, 3 + variant, 8 + 3 * k, 11 + 3 * k, section->Mesh);
      position->AddItem(section);
    }
  }
  library.Items->AddItem(item);
}

// Two "Lima" objects in a cleared endodontic library, with object 0 marked and the part list below
// the object list.
class EndoList : public SampleProjectFixture {
protected:
  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (!this->Opened()) return;
    QLM_REQUIRE_TEST_DATA(PieceMesh);
    // The library is emptied and renamed, so only the two items put here exist. AddObject must
    // pass exactly "Teste" and " 42", leading space included.
    vtkEndoImpLib& library = *vtkEndoImpLib::SafeDownCast(this->Q->Libraries[CQlmQuorvantile::Endodontic]);
    library.Clear();
    library.Name = "Teste";
    library.Identifier = " 42";
    // Lima has positions 0 and 2 to 3 with sections and position 1 empty, so its parts occupy
    // slots 0, 2 and 3. Broca has one section in each of two positions.
    PutItem(library, "Lima", {2, 0, 2, 2});
    PutItem(library, "Broca", {1, 1});
    for (int i = 0; i < 2; ++i) {
      // The objects are placed at x = -10 and 10.
      const double point[3] = {-10.0 + 20.0 * i, 0.0, 0.0};
      ASSERT_EQ(this->Objects().AddObject(this->Q->WindowPanoramic, point, "Teste", " 42", "Lima", 0, -1), 1);
    }
    // Object 1 is unselected and object 0 selected, so row 0 starts marked and its parts fill the
    // part list.
    this->Objects().SetSelected(1, 0);
    this->Objects().SetSelected(0, 1);
    CListCtrlEndoImps& list = this->Dialog.Control;
    list.Objects = &this->Objects();
    list.Tool = this->Q->CoreEndoImp;
    list.CurrentLibrary = &library;
    list.WindowAxial = this->Q->WindowAxial;
    list.WindowCross = this->Q->WindowCross;
    list.WindowPanoramic = this->Q->WindowPanoramic;
    list.Window3D = this->Q->Window3D;
    // Records each picker's Mode. Mode 1 exchanges the item for Chosen. Mode 2 keeps MainItem and
    // takes Chosen as the section.
    this->Dialog.OtherDialogs = [this](CDialog& dialog) -> INT_PTR {
      auto* pick = dynamic_cast<CDialogEndoImpList*>(&dialog);
      if (!pick) return IDCANCEL;
      this->Modes.push_back(pick->Mode);
      pick->EntryChosen = true;
      pick->ChosenItem = pick->Mode == 1 ? this->Chosen : pick->MainItem;
      pick->ChosenSection = pick->Mode == 2 ? this->Chosen : nullptr;
      return IDOK;
    };
  }

  CQlmEndoImps& Objects() const { return *this->Q->EndoImpsContainer; }
  CQlmEndoImp3D& Object(int i) const { return *this->Objects().GetList3D()->GetListItemAt(i); }
  vtkEndoImpLib& Library() const {
    return *vtkEndoImpLib::SafeDownCast(this->Q->Libraries[CQlmQuorvantile::Endodontic]);
  }
  // Entry 0 is read as the newest record; Part names the slot, or -1 for the whole object.
  const MultiPartUndoRecord& Newest() const { return this->Q->CoreEndoImp->GetRecords().GetUndoList()[0]; }
  // Slot k of object i of `objects` in the 3D view and the three cuts: its shown flags, one digit each.
  template <class Objects>
  static std::string PartShown(Objects& objects, int i, int k) {
    // Object i's slot k in the 3D view and the three cuts, as four digits: "0000" is hidden
    // everywhere.
    return std::to_string(objects.GetList3D()->GetListItemAt(i)->GetPartVisible(k)) +
           std::to_string(objects.GetListAxial()->GetListItemAt(i)->GetPartVisible(k)) +
           std::to_string(objects.GetListCross()->GetListItemAt(i)->GetPartVisible(k)) +
           std::to_string(objects.GetListPanoramic()->GetListItemAt(i)->GetPartVisible(k));
  }

  void Open(const std::function<void()>& action) { EXPECT_EQ(this->Dialog.Run(action), QlmOpenDialog::StillOpen); }

  EndoDialog Dialog;
  std::vector<int> Modes;
  vtkLibraryItem* Chosen = nullptr;
};

// The part list shows the marked object's parts: it empties when row 0 is unmarked and refills
// when row 1 is marked. Column 0 numbers the present slots as object-slot: slots 0, 2, 3 give 2-1,
// 2-3, 2-4. Column 3 shows each slot's first section.
TEST_F(EndoList, ThePartListFollowsTheMarkAndNumbersThePresentSlots) {
  if (!this->Opened()) return;
  this->Open([&] {
    EXPECT_EQ(this->Dialog.Control.GetColumnHeading(4).Str(), "Implante");
    EXPECT_TRUE(this->Dialog.Control.GetCheck(0));
    EXPECT_EQ(this->Dialog.Parts.GetObject(), &this->Object(0)) << "the fill gives the selected object's parts";
    this->Dialog.Click(0, CListCtrlEndoImps::Mark);
    EXPECT_EQ(this->Dialog.Parts.GetItemCount(), 0) << "unmarked: no parts";
    // A click on the empty part list, which must be harmless before row 1 is marked.
    this->Dialog.ClickPart(0, 1);
    this->Dialog.Click(1, CListCtrlEndoImps::Mark);
    EXPECT_EQ(this->Dialog.PartTexts(0), (std::vector<std::string>{"2-1", "2-3", "2-4"}));
    EXPECT_EQ(this->Dialog.PartTexts(3), (std::vector<std::string>{"A1", "C1", "D1"}));
    EXPECT_EQ(this->Dialog.Parts.GetColumnHeading(1).Str(), "Visibil");
    // Saves the painted dialog to the path when the variable is set.
    if (const char* picture = std::getenv("QLM_ENDO_LIST_SCREENSHOT")) {
      EXPECT_TRUE(this->Dialog.GetSafeHwnd()->grab().save(picture));
    }
  });
}

TEST_F(EndoList, WithNoMarkThePartListIsEmptyAndIgnoresClicks) {
  if (!this->Opened()) return;
  // Unselects object 0 before the dialog opens, so no row is marked and the part list fills empty.
  this->Objects().SetSelected(0, 0);
  this->Open([&] {
    EXPECT_EQ(this->Dialog.Parts.GetItemCount(), 0);
    // Notes only whether the newest entry is valid; if the clicks recorded nothing, it stays the
    // same.
    const int recorded = int(this->Q->CoreEndoImp->GetRecords().GetUndoList()[0].Valid);
    QTableWidget& table = this->Dialog.PartTable();
    // Clicks along the top of the empty part table at several column offsets; none may record a
    // change or open a picker.
    for (int x : {10, 60, 110, 200}) {
      QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    }
    EXPECT_EQ(int(this->Q->CoreEndoImp->GetRecords().GetUndoList()[0].Valid), recorded);
    EXPECT_TRUE(this->Modes.empty());
  });
}

// Part row 1 is slot 2: the actions act on slot 2, recorded for that part, and are undone.
TEST_F(EndoList, APartsVisibilityColourAndSectionChangeInTheFourViewsAndAreUndone) {
  // Row 1 of the part list is slot 2 of object 0, because slot 1 is empty.
  if (!this->Opened()) return;
  this->Open([&] {
    this->Dialog.ClickPart(1, 1);
    // Only slot 2 is hidden in all four views; slot 0 stays shown.
    EXPECT_EQ(PartShown(this->Objects(), 0, 2), "0000");
    EXPECT_EQ(PartShown(this->Objects(), 0, 0), "1111");
    EXPECT_EQ(this->Newest().Action, 5);
    EXPECT_EQ(this->Newest().Part, 2);
    EXPECT_EQ(this->Dialog.Parts.GetItemImage(1, 1), CListCtrlObjects::Hidden);
    this->Q->Undo();
    EXPECT_EQ(PartShown(this->Objects(), 0, 2), "1111");

    // The cancelled prompt changes nothing. The next click sets green, recorded as action 4, in
    // both the 3D part and the axial actor.
    this->Prompter.QueueColor(std::nullopt);
    this->Dialog.ClickPart(1, 2);
    this->Prompter.QueueColor(QlmRgb{0, 255, 0});
    this->Dialog.ClickPart(1, 2);
    EXPECT_EQ(this->Newest().Action, 4);
    EXPECT_FLOAT_EQ(this->Object(0).GetPartColor(2)[1], 1.0f);
    EXPECT_FLOAT_EQ(float(this->Objects().GetListAxial()->GetListItemAt(0)->GetActor(2)->GetProperty()->GetColor()[1]),
                    1.0f);
    this->Q->Undo();
    // Undo restores slot 2's red of 0.2 × 2 = 0.4 from PutItem.
    EXPECT_FLOAT_EQ(this->Object(0).GetPartColor(2)[0], 0.4f);

    vtkMultiPartItem* lima = this->Library().FindItem(" 42", "Lima");
    ASSERT_NE(lima, nullptr);
    // Position 2, variant 1 is Lima's section "C2". The section click opens the picker once, in
    // mode 2.
    this->Chosen = lima->GetSectionItem(2, 1);
    this->Dialog.ClickPart(1, 3);
    ASSERT_EQ(this->Modes, std::vector<int>{2});
    EXPECT_EQ(this->Object(0).GetPartName(2), "C2");
    EXPECT_EQ(this->Dialog.Parts.GetItemText(1, 3).Str(), "C2");
    EXPECT_EQ(this->Newest().Action, 2);
    EXPECT_EQ(this->Newest().Part, 2);
    this->Q->Undo();
    EXPECT_EQ(this->Object(0).GetPartName(2), "C1");
  });
}

// A Name click opens the picker in mode 1, which replaces Lima with Broca. The part list is
// refilled with Broca's first sections A1 and B1. The record has Part -1, standing for the whole
// object.
TEST_F(EndoList, ExchangingTheMarkedItemRefillsThePartList) {
  if (!this->Opened()) return;
  this->Chosen = this->Library().FindItem(" 42", "Broca");
  ASSERT_NE(this->Chosen, nullptr);
  this->Open([&] {
    this->Dialog.Click(0, CListCtrlEndoImps::Name);
    EXPECT_EQ(this->Modes, std::vector<int>{1});
    EXPECT_EQ(this->Object(0).GetName(), "Broca");
    EXPECT_EQ(this->Dialog.Parts.GetObject(), &this->Object(0));
    EXPECT_EQ(this->Dialog.PartTexts(3), (std::vector<std::string>{"A1", "B1"}));
    EXPECT_EQ(this->Newest().Action, 2);
    EXPECT_EQ(this->Newest().Part, -1);
  });
}

// The orthodontic pair is the endodontic one over its own classes: two
// "Bracket" objects, the second selected, whose parts follow the mark and
// change in the four views under the orthodontic tool's undo.
TEST_F(EndoList, TheOrthodonticListsShowTheirObjectsAndParts) {
  // Uses a local PartsDialog over the orthodontic classes; only the objects, tool and library are
  // wired.
  if (!this->Opened()) return;
  ASSERT_TRUE(FixtureMultiPartLibraries::PutOrthodontic(*this->Q));
  CQlmOrtoImps& objects = *this->Q->OrtoImpsContainer;
  for (int i = 0; i < 2; ++i) {
    const double point[3] = {-10.0 + 20.0 * i, 0.0, 0.0};
    ASSERT_EQ(objects.AddObject(this->Q->WindowPanoramic, point, FixtureMultiPartLibraries::Name,
                                FixtureMultiPartLibraries::Identifier, "Bracket", 0, -1),
              1);
  }
  // Object 1 starts marked, so the part list shows its two slots as 2-1 and 2-2.
  objects.SetSelected(0, 0);
  objects.SetSelected(1, 1);
  PartsDialog<CListCtrlOrtoImps, CListCtrlSecOrtoImps> dialog;
  dialog.Control.Objects = &objects;
  dialog.Control.Tool = this->Q->CoreOrtoImp;
  dialog.Control.CurrentLibrary = vtkOrtoImpLib::SafeDownCast(this->Q->Libraries[CQlmQuorvantile::Orthodontic]);
  EXPECT_EQ(dialog.Run([&] {
    EXPECT_EQ(dialog.Control.GetColumnHeading(4).Str(), "Implante");
    ASSERT_EQ(dialog.Control.GetItemCount(), 2);
    EXPECT_EQ(dialog.Control.GetItemText(0, CListCtrlOrtoImps::Name).Str(), "Bracket");
    EXPECT_FALSE(dialog.Control.GetCheck(0));
    EXPECT_TRUE(dialog.Control.GetCheck(1));
    EXPECT_EQ(dialog.Parts.Tool, this->Q->CoreOrtoImp) << "the part list gets its owner's context";
    EXPECT_EQ(dialog.PartTexts(0), (std::vector<std::string>{"2-1", "2-2"}));
    EXPECT_EQ(dialog.PartTexts(3), (std::vector<std::string>{"A1", "B1"}));
    // Hides part row 1, which is slot 1 here, since both positions have sections. It is recorded
    // as action 5 on object 1, part 1.
    dialog.ClickPart(1, 1);
    EXPECT_EQ(PartShown(objects, 1, 1), "0000");
    EXPECT_EQ(PartShown(objects, 1, 0), "1111");
    const MultiPartUndoRecord& newest = this->Q->CoreOrtoImp->GetRecords().GetUndoList()[0];
    EXPECT_EQ(std::vector<int>({newest.Action, newest.Index, newest.Part}), std::vector<int>({5, 1, 1}));
    this->Q->Undo();
    EXPECT_EQ(PartShown(objects, 1, 1), "1111");
    // Unmarking row 1 leaves no marked object, so the part list empties.
    dialog.Click(1, CListCtrlOrtoImps::Mark);
    EXPECT_EQ(dialog.Parts.GetItemCount(), 0) << "unmarked: no parts";
  }),
            QlmOpenDialog::StillOpen);
}

}  // namespace
