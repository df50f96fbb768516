// The teeth and mesh lists in a plain dialog over the sample project of the
// real head CT, three objects ("Incisivo", "Molar", "Incisivo") of the
// fixture library placed on the panoramic view, driven by real clicks: the
// single mark and the views' selection, hiding, colours, the item exchange,
// and the controller's Undo of each recorded change.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "FixtureTeethLibrary.h"
#include "ListHostDialog.h"
#include "SampleProjectFixture.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/CDialogGeomsList.h"
#include "lists/CListCtrlDentes.h"
#include "lists/CListCtrlGeoms.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmGeomCross9.h"
#include "objects/CQlmGeomPanoramic.h"
#include "objects/CQlmGeoms.h"
#include "tools/CQlmCoreDentes.h"
#include "tools/CQlmCoreGeoms.h"

namespace {

// Binds the typed tests to the teeth list, the teeth container and core, and library kind Teeth.
// Add places a fixture-library item named `name` at `point` on the panoramic view. SetUp expects
// it to return 1.
struct Teeth {
  using List = CListCtrlDentes;
  static constexpr auto Kind = CQlmQuorvantile::Teeth;
  static CQlmGeomContainer* Container(CQlmQuorvantile& q) { return q.DentesContainer; }
  static CQlmCoreDentes* Core(CQlmQuorvantile& q) { return q.CoreDentes; }
  static int Add(CQlmQuorvantile& q, const double point[3], const char* name) {
    return q.DentesContainer->AddTooth(q.WindowPanoramic, point, FixtureTeethLibrary::Name,
                                       FixtureTeethLibrary::Identifier, name, 0, -1);
  }
};

// Binds the typed tests to the mesh list, the mesh container and core, and library kind Meshes.
// Add goes through AddObject where Teeth uses AddTooth, with the same arguments.
struct Meshes {
  using List = CListCtrlGeoms;
  static constexpr auto Kind = CQlmQuorvantile::Meshes;
  static CQlmGeomContainer* Container(CQlmQuorvantile& q) { return q.GeomsContainer; }
  static CQlmCoreGeoms* Core(CQlmQuorvantile& q) { return q.CoreGeoms; }
  static int Add(CQlmQuorvantile& q, const double point[3], const char* name) {
    return q.GeomsContainer->AddObject(q.WindowPanoramic, point, FixtureTeethLibrary::Name,
                                       FixtureTeethLibrary::Identifier, name, 0, -1);
  }
};

// Each typed test runs once per family over three objects placed at x = -20, 0 and 20 on the
// panoramic view. No row starts marked, and the list is wired to the family's container, core,
// library and four windows.
template <class Family>
class LibraryObjectList : public SampleProjectFixture {
protected:
  using List = typename Family::List;
  // Maps the list's own column constants, so Click and GetItemText address the same cells for both
  // list classes.
  enum Column { Mark = List::Mark, Visible = List::Visible, Colour = List::Colour, Name = List::Name };

  void SetUp() override {
    SampleProjectFixture::SetUp();
    // Without the sample project, SetUp stops here, and every test returns at its own Opened
    // check.
    if (!this->Opened()) return;
    QLM_REQUIRE_TEST_DATA(FixtureTeethLibrary::ToothMesh);
    ASSERT_TRUE(FixtureTeethLibrary::Put(*this->Q, Family::Kind));
    const std::array<const char*, 3> names = {"Incisivo", "Molar", "Incisivo"};
    for (int i = 0; i < 3; ++i) {
      // The objects lie on the panoramic view at i = 0, 1, 2: x = -20, 0 and 20.
      const double point[3] = {-20.0 + 20.0 * i, 0.0, 0.0};
      ASSERT_EQ(Family::Add(*this->Q, point, names[i]), 1);
    }
    // Clears object 2's selection so that no row starts marked; the first test checks that row 2
    // is unchecked.
    this->Objects().SetSelected(2, 0);
    // The control is wired before Run, so its first fill already sees the objects, tool, library
    // and windows.
    List& list = this->Dialog.Control;
    list.Objects = &this->Objects();
    list.Tool = Family::Core(*this->Q);
    list.CurrentLibrary = vtkGeomsLib::SafeDownCast(this->Q->Libraries[Family::Kind]);
    list.WindowAxial = this->Q->WindowAxial;
    list.WindowCross = this->Q->WindowCross;
    list.WindowPanoramic = this->Q->WindowPanoramic;
    list.Window3D = this->Q->Window3D;
    // Answers the item picker with Chosen and keeps the name it was opened for in PickedFor. Any
    // other dialog is cancelled.
    this->Dialog.OtherDialogs = [this](CDialog& dialog) -> INT_PTR {
      auto* pick = dynamic_cast<CDialogGeomsList*>(&dialog);
      if (!pick) return IDCANCEL;
      this->PickedFor = pick->ItemName.Str();
      pick->EntryChosen = true;
      pick->ChosenItem = this->Chosen;
      return IDOK;
    };
    // Baseline of valid undo records after placement, so the tests can tell which clicks add
    // records.
    this->Recorded = this->UndoCount();
  }

  CQlmGeomContainer& Objects() const { return *Family::Container(*this->Q); }
  CQlmGeom3D& Object(int i) const { return *this->Objects().GetList3D()->GetListItemAt(i); }
  // The object's selected flag in the 3D view and each cut, as one digit each.
  std::string Selection(int i) const {
    const CQlmGeomContainer& objects = this->Objects();
    return std::to_string(this->Object(i).GetSelected()) +
           std::to_string(objects.GetListAxial()->GetListItemAt(i)->GetSelected()) +
           std::to_string(objects.GetListCross()->GetListItemAt(i)->GetSelected()) +
           std::to_string(objects.GetListPanoramic()->GetListItemAt(i)->GetSelected());
  }
  // Counts only undo entries whose Valid flag is set; comparing with Recorded shows whether a
  // click recorded anything.
  int UndoCount() const {
    const auto& list = Family::Core(*this->Q)->GetRecords().GetUndoList();
    return int(std::count_if(list.begin(), list.end(), [](const CoreUndoRecord& record) { return record.Valid; }));
  }
  // Entry 0 of the undo list is read as the newest record. The tests expect action 2 for an
  // exchange, 4 for a colour and 5 for a visibility change.
  int NewestAction() const { return Family::Core(*this->Q)->GetRecords().GetUndoList()[0].Action; }

  // Runs `action` while the dialog is shown and expects the dialog to be still open afterwards.
  void Open(const std::function<void()>& action) { EXPECT_EQ(this->Dialog.Run(action), QlmOpenDialog::StillOpen); }

  ListHostDialog<List> Dialog;
  vtkLibraryItem* Chosen = nullptr;
  std::string PickedFor;
  int Recorded = 0;
};

using Families = ::testing::Types<Teeth, Meshes>;
TYPED_TEST_SUITE(LibraryObjectList, Families);

// Clicking a Mark cell checks that row alone and selects its object in all four views. Clicking
// the marked row again clears both, and none of it adds an undo record.
TYPED_TEST(LibraryObjectList, TheSingleMarkMovesTheViewsSelection) {
  if (!this->Opened()) return;
  this->Open([&] {
    auto& list = this->Dialog.Control;
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetColumnHeading(TestFixture::Name).Str(), "STL");
    EXPECT_EQ(list.GetItemText(1, TestFixture::Name).Str(), "Molar");
    EXPECT_FALSE(list.GetCheck(2));
    this->Dialog.Click(1, TestFixture::Mark);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(this->Selection(1), "1111");
    this->Dialog.Click(0, TestFixture::Mark);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_EQ(this->Selection(1), "0000");
    EXPECT_EQ(this->Selection(0), "1111");
    this->Dialog.Click(0, TestFixture::Mark);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_EQ(this->Selection(0), "0000");
    EXPECT_EQ(this->UndoCount(), this->Recorded) << "marks are not recorded";
  });
}

// Hiding a marked object deselects it in every view, yet the row's check stays; the Undo brings
// the object back.
TYPED_TEST(LibraryObjectList, HidingDeselectsButKeepsTheMarkAndIsUndone) {
  if (!this->Opened()) return;
  this->Open([&] {
    this->Dialog.Click(2, TestFixture::Mark);
    this->Dialog.Click(2, TestFixture::Visible);
    EXPECT_EQ(this->Object(2).GetVisible(), 0);
    EXPECT_EQ(this->Objects().GetListPanoramic()->GetListItemAt(2)->GetVisible(), 0);
    EXPECT_EQ(this->Selection(2), "0000");
    EXPECT_TRUE(this->Dialog.Control.GetCheck(2));
    EXPECT_EQ(this->Dialog.Control.GetItemImage(2, TestFixture::Visible), CListCtrlObjects::Hidden);
    // Action 5 is the visibility change.
    EXPECT_EQ(this->NewestAction(), 5);
    this->Q->Undo();
    EXPECT_EQ(this->Object(2).GetVisible(), 1);
  });
}

// A cancelled colour prompt (nullopt) leaves the undo list unchanged. A chosen colour reaches the
// axial cut and is recorded as action 4: blue 255 gives component 2 = 1.0.
TYPED_TEST(LibraryObjectList, AColourIsRecordedOnlyWhenChosen) {
  if (!this->Opened()) return;
  this->Open([&] {
    const float red = this->Object(1).GetColor()[0];
    this->Prompter.QueueColor(std::nullopt);
    this->Dialog.Click(1, TestFixture::Colour);
    EXPECT_EQ(this->UndoCount(), this->Recorded);
    this->Prompter.QueueColor(QlmRgb{0, 0, 255});
    this->Dialog.Click(1, TestFixture::Colour);
    EXPECT_EQ(this->NewestAction(), 4);
    EXPECT_FLOAT_EQ(this->Objects().GetListAxial()->GetListItemAt(1)->GetColor()[2], 1.0f);
    this->Q->Undo();
    // Undo restores the original red component read before the clicks.
    EXPECT_FLOAT_EQ(this->Object(1).GetColor()[0], red);
  });
}

// What the user sees of the exchange: the row and the object in the views
// take the chosen item's name and colour where the object stood; Undo gives
// the old item back.
TYPED_TEST(LibraryObjectList, ExchangingTheItemRebuildsTheObjectAndIsUndone) {
  if (!this->Opened()) return;
  auto* library = vtkGeomsLib::SafeDownCast(this->Q->Libraries[TypeParam::Kind]);
  // The picker hook will hand this "Molar" item back when the Name cell is clicked.
  this->Chosen = library->FindItem(FixtureTeethLibrary::Identifier, "Molar");
  ASSERT_NE(this->Chosen, nullptr);
  // Returns six ints: the pixel at the centre of the row's Colour cell, then the 3D actor's colour
  // scaled by 255 and truncated.
  const auto shown = [this](int row) {
    const QImage cells = this->Dialog.Table().viewport()->grab().toImage();
    const QColor cell = cells.pixelColor(this->Dialog.CellCentre(row, TestFixture::Colour));
    const double* actor = this->Object(row).GetActor()->GetProperty()->GetColor();
    return std::array<int, 6>{cell.red(),          cell.green(),        cell.blue(),
                              int(actor[0] * 255), int(actor[1] * 255), int(actor[2] * 255)};
  };
  // The placed mesh's six bounds; comparing them before and after shows the object keeps its
  // place.
  const auto bounds = [this](int row) {
    const double* values = this->Object(row).GetPlacedMesh()->GetBounds();
    return std::vector<double>(values, values + 6);
  };
  this->Open([&] {
    // Row 0 must be unselected, since a selected object's actor is white and the colour check
    // would fail.
    ASSERT_EQ(this->Object(0).GetSelected(), 0) << "a selected object is painted white";
    EXPECT_EQ(shown(0), (std::array<int, 6>{255, 242, 204, 255, 242, 204})) << "Incisivo's colour";
    const std::vector<double> where = bounds(0);
    // A Name click opens the picker, which the hook answers with "Molar".
    this->Dialog.Click(0, TestFixture::Name);
    EXPECT_EQ(this->PickedFor, "Incisivo");
    EXPECT_EQ(this->Dialog.Control.GetItemText(0, TestFixture::Name).Str(), "Molar");
    EXPECT_EQ(this->Object(0).GetName(), "Molar");
    EXPECT_EQ(shown(0), (std::array<int, 6>{229, 204, 127, 229, 204, 127})) << "Molar's colour";
    EXPECT_EQ(bounds(0), where);
    // Action 2 is the item exchange.
    EXPECT_EQ(this->NewestAction(), 2);
    this->Q->Undo();
    EXPECT_EQ(this->Object(0).GetName(), "Incisivo");
    EXPECT_EQ(bounds(0), where);
  });
}

}  // namespace
