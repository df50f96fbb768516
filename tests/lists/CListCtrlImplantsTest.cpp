// The implant list in a plain dialog over the sample project of the real head
// CT, driven by real clicks and keys: three implants (generic, library with
// the generic connector, library with a component) and their guide rings;
// every cell action, the edits at their bounds, the heading clicks, and the
// undo snapshots that the controller's Undo walks back. With
// QLM_IMPLANT_LIST_SCREENSHOT set, the dialog is saved there.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkProperty.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ListHostDialog.h"
#include "QlmLibraryFolderFiles.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/CDialogCustomList.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkImplantLib.h"
#include "lists/CListCtrlImplants.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplantCross9.h"
#include "objects/CQlmImplantPanoramic.h"
#include "objects/CQlmImplantRing3D.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "tools/CQlmCoreImplant.h"
#include "views/CAxialWnd.h"

namespace {

using Column = CListCtrlImplants::Column;
// Row indices of the three implants SetUp places, which are also their indices in the implant
// container.
constexpr int Generic = 0;
constexpr int LibraryStandard = 1;
constexpr int LibraryComponent = 2;

// Rows: a generic implant, "Reto" with "Standard", "Reto" with "Pilar" (library " 12" "Genéricos").
class ImplantList : public SampleProjectFixture {
protected:
  // Writes the "Genéricos" implant library files and marks the implant library as found. The rows'
  // "Reto" and the pick list's "Cônico" come from it.
  void WriteSettings() override {
    std::string why;
    ASSERT_TRUE(QlmLibraryFolderFiles::WriteImplantLibrary("Genéricos", ".imp", why)) << why;
    LibrariesFound[CQlmQuorvantile::Implants] = 1;
  }

  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (!this->Opened()) return;
    // Implants are placed by real clicks on the axial view, 70 pixels left of its middle, at it,
    // and 70 right, with one insert command before each click.
    const QWidget* axial = this->Q->AxialView->GetSafeHwnd();
    const QPoint middle(axial->width() / 2, axial->height() / 2);
    for (int dx : {-70, 0, 70}) {
      this->Frame->RunCommand(InsertImplantCommand);
      QlmViewMouse::Click(*this->Q->AxialView, middle + QPoint(dx, 0));
    }
    // One implant per click; a click that placed none fails here.
    ASSERT_EQ(this->Implants().GetCount(), 3);
    // Implants 1 and 2 become the library's "Reto", 3.75 by 13: one with "Standard" (connector
    // height 2.5), one with "Pilar" (2.0).
    this->Implants().ChangeLibraryImplant(LibraryStandard, " 12", "Genéricos", "Reto", "Standard", 3.75f, 13.0f, 2.5f);
    this->Implants().ChangeLibraryImplant(LibraryComponent, " 12", "Genéricos", "Reto", "Pilar", 3.75f, 13.0f, 2.0f);
    // Each implant's ring is rebuilt after the changes above.
    for (int i = 0; i < 3; ++i) this->Q->RingContainer->RebuildRing(i);
    // Only the generic implant is selected, so its row opens checked and the others do not.
    this->Implants().SetSelected(Generic, 1);
    this->Implants().SetSelected(LibraryStandard, 0);
    this->Implants().SetSelected(LibraryComponent, 0);
    // The undo steps left by the setup; tests that undo everything expect to return to this count.
    this->UndoneBefore = this->UndoCount();
  }

  CQlmImplants& Implants() const { return *this->Q->ImplantContainer; }
  CQlmImplant3D& Implant(int i) const { return *this->Implants().GetList3D()->GetListItemAt(i); }
  CQlmCoreImplant& Core() const { return *this->Q->CoreImplant; }
  vtkImplantLib* Library() const { return vtkImplantLib::SafeDownCast(this->Q->Libraries[CQlmQuorvantile::Implants]); }
  CQlmImplantRing3D& Ring(int i) const { return *this->Q->RingContainer->GetList3D()->GetListItemAt(i); }
  // Counts only Valid records, so unused slots in the undo list are not counted.
  int UndoCount() const {
    const auto& list = this->Core().GetRecords().GetUndoList();
    return int(std::count_if(list.begin(), list.end(), [](const ImplantUndoRecord& record) { return record.Valid; }));
  }
  // The newest snapshot's action (QlmUndoAction).
  int NewestAction() const { return this->Core().GetRecords().GetUndoList()[0].Action; }

  // The dialog over the controller's implants, open while `action` runs.
  void Open(const std::function<void()>& action) {
    // The list acts on the live project objects, so each change reaches the views and the undo
    // records at once.
    this->Dialog.Control.Implants = &this->Implants();
    this->Dialog.Control.Core = &this->Core();
    this->Dialog.Control.Rings = this->Q->RingContainer;
    this->Dialog.Control.Library = this->Library();
    this->Dialog.Control.WindowAxial = this->Q->WindowAxial;
    this->Dialog.Control.WindowCross = this->Q->WindowCross;
    this->Dialog.Control.WindowPanoramic = this->Q->WindowPanoramic;
    this->Dialog.Control.Window3D = this->Q->Window3D;
    // Answers any dialog the list opens. A pick list has its mode and screen position recorded and
    // gets the answer Pick set; any other dialog is cancelled.
    this->Dialog.OtherDialogs = [this](CDialog& dialog) -> INT_PTR {
      auto* list = dynamic_cast<CDialogCustomList*>(&dialog);
      if (!list) return IDCANCEL;
      this->Offered.push_back(list->Mode);
      this->OfferedAt = {list->X, list->Y};
      list->EntryChosen = this->EntryChosen;
      list->ChosenItem = this->Chosen;
      return this->PickResult;
    };
    // None of the actions may close the host dialog.
    EXPECT_EQ(this->Dialog.Run(action), QlmOpenDialog::StillOpen);
  }
  // The next pick-list's answer.
  void Pick(INT_PTR result, bool chosen, vtkLibraryItem* item) {
    // Stays in force for every later pick list until Pick is called again.
    this->PickResult = result;
    this->EntryChosen = chosen;
    this->Chosen = item;
  }
  CString Text(int row, int column) const { return this->Dialog.Control.GetItemText(row, column); }
  // Opens the editor by a click, replaces its text by typing `typed`, and commits it with Return.
  void TypeInto(int row, int column, const QString& typed) {
    // The click opens the editor with its text selected, so typing replaces it, and Return commits
    // it.
    this->Dialog.Click(row, column);
    ASSERT_NE(this->Dialog.Editor(), nullptr) << "row " << row << " column " << column;
    this->Dialog.Type(typed);
    this->Dialog.Key(Qt::Key_Return);
  }

  ListHostDialog<CListCtrlImplants> Dialog;
  int UndoneBefore = 0;
  // The mode of each pick list opened, in order.
  std::vector<int> Offered;
  // The screen x and y the last pick list was given.
  std::pair<int, int> OfferedAt;
  INT_PTR PickResult = IDCANCEL;
  bool EntryChosen = false;
  vtkLibraryItem* Chosen = nullptr;
};

TEST_F(ImplantList, RowsShowTheImplantsAndTheirMarks) {
  if (!this->Opened()) return;
  this->Open([&] {
    CListCtrlImplants& list = this->Dialog.Control;
    ASSERT_EQ(list.GetItemCount(), 3);
    // The headings of all thirteen columns, in order.
    const std::vector<std::string> headings = {
        "Sel.",        "Índice",        "Visibilidade", "Implante", "C.Visibilidade", "Conector", "Diâmetro",
        "Comprimento", "C.Comprimento", "I. Cor",       "C. Cor",   "Anilha",         "Ângulo"};
    for (int column = 0; column < int(headings.size()); ++column) {
      EXPECT_EQ(list.GetColumnHeading(column).Str(), headings[column]);
    }
    // The mark starts from each implant's selection set in SetUp.
    EXPECT_TRUE(list.GetCheck(Generic));
    EXPECT_FALSE(list.GetCheck(LibraryStandard));
    // Row 1's index, shown with a leading space.
    EXPECT_EQ(this->Text(1, Column::Number).Str(), " 2");
    EXPECT_EQ(this->Text(LibraryComponent, Column::ImplantName).Str(), "Reto");
    EXPECT_EQ(this->Text(LibraryComponent, Column::ComponentName).Str(), "Pilar");
    // Sizes show with two decimals and the angle with one.
    EXPECT_EQ(this->Text(LibraryComponent, Column::Diameter).Str(), "3.75");
    EXPECT_EQ(this->Text(LibraryComponent, Column::ConnectorHeight).Str(), "2.00");
    EXPECT_EQ(this->Text(Generic, Column::Angle).Str(), "0.0");
    EXPECT_EQ(list.GetItemImage(Generic, Column::Visible), CListCtrlObjects::Shown);
    EXPECT_EQ(list.GetItemImage(Generic, Column::Ring), CListCtrlObjects::RingShown);
    // An optional picture of the filled dialog.
    if (const char* picture = std::getenv("QLM_IMPLANT_LIST_SCREENSHOT")) {
      EXPECT_TRUE(this->Dialog.GetSafeHwnd()->grab().save(picture));
    }
  });
}

TEST_F(ImplantList, ClicksToggleTheMarkTheImplantItsConnectorAndItsRing) {
  if (!this->Opened()) return;
  this->Open([&] {
    CListCtrlImplants& list = this->Dialog.Control;
    // Checks the row without selecting the implant in the views.
    this->Dialog.Click(LibraryStandard, Column::Mark);
    EXPECT_TRUE(list.GetCheck(LibraryStandard));
    EXPECT_EQ(this->Implant(LibraryStandard).GetSelected(), 0) << "the mark is the dialog's, not the views'";

    // Hiding the implant records a visibility snapshot, hides its screw in the axial and panoramic
    // views, and clears its selection.
    this->Dialog.Click(Generic, Column::Visible);
    EXPECT_EQ(this->NewestAction(), 5);
    EXPECT_EQ(this->Implant(Generic).GetVisible(), 0);
    EXPECT_EQ(this->Implants().GetListAxial()->GetListItemAt(Generic)->GetScrewActor()->GetVisibility(), 0);
    EXPECT_EQ(this->Implants().GetListPanoramic()->GetListItemAt(Generic)->GetScrewActor()->GetVisibility(), 0);
    EXPECT_EQ(this->Implant(Generic).GetSelected(), 0);
    // The ring is hidden with its implant even though its own visibility stays 1; showing the
    // implant again shows the ring.
    EXPECT_FALSE(this->Ring(Generic).IsShown()) << "a ring shows only with its implant";
    EXPECT_EQ(this->Ring(Generic).GetVisible(), 1) << "its own flag kept";
    EXPECT_EQ(list.GetItemImage(Generic, Column::Visible), CListCtrlObjects::Hidden);
    this->Dialog.Click(Generic, Column::Visible);
    EXPECT_TRUE(this->Ring(Generic).IsShown());

    // The undo count before the connector and ring clicks.
    const int undone = this->UndoCount();
    this->Dialog.Click(Generic, Column::ConnectorVisible);
    EXPECT_EQ(this->Implant(Generic).GetShowConector(), 0);
    EXPECT_EQ(list.GetItemImage(Generic, Column::ConnectorVisible), CListCtrlObjects::Hidden);
    this->Dialog.Click(Generic, Column::Ring);
    EXPECT_EQ(this->Ring(Generic).GetVisible(), 0);
    EXPECT_EQ(this->Implant(Generic).RingVisible, 0);
    EXPECT_EQ(list.GetItemImage(Generic, Column::Ring), CListCtrlObjects::RingHidden);
    EXPECT_EQ(this->UndoCount(), undone) << "connector and ring are not recorded";

    // A click at the Visible column's x, three pixels above the viewport's bottom, which is below
    // the three rows.
    QTest::mouseClick(
        this->Dialog.Table().viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(this->Dialog.CellCentre(0, Column::Visible).x(), this->Dialog.Table().viewport()->height() - 3));
    EXPECT_EQ(this->Implant(Generic).GetVisible(), 1) << "a click below the rows does nothing";
  });
}

// Colours with OK and with Cancel: only a chosen colour is recorded.
TEST_F(ImplantList, ColoursChangeTheFourViewsOnlyWhenChosen) {
  if (!this->Opened()) return;
  this->Open([&] {
    const float before[3] = {this->Implant(1).GetScrewColor()[0], this->Implant(1).GetScrewColor()[1],
                             this->Implant(1).GetScrewColor()[2]};
    const int undone = this->UndoCount();
    // No colour is chosen, so the prompt is cancelled.
    Prompter.QueueColor(std::nullopt);
    this->Dialog.Click(1, Column::ScrewColour);
    EXPECT_EQ(this->UndoCount(), undone) << "a cancelled colour leaves no undo step";
    EXPECT_EQ(this->Implant(1).GetScrewColor()[0], before[0]);

    Prompter.QueueColor(QlmRgb{255, 128, 0});
    this->Dialog.Click(1, Column::ScrewColour);
    ASSERT_EQ(Prompter.ColorsOffered.size(), 2u);
    // The prompt opens on the current colour, each part times 255 and truncated: 0.5 shows as 127.
    EXPECT_EQ(Prompter.ColorsOffered[1], (QlmRgb{int(before[0] * 255), int(before[1] * 255), int(before[2] * 255)}));
    EXPECT_EQ(this->NewestAction(), 4);
    // A chosen 128 is stored divided by 255, and the cross-section view's actor gets it too.
    EXPECT_FLOAT_EQ(this->Implant(1).GetScrewColor()[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(
        float(this->Implants().GetListCross()->GetListItemAt(1)->GetScrewActor()->GetProperty()->GetColor()[1]),
        128 / 255.0f);

    Prompter.QueueColor(QlmRgb{0, 0, 255});
    // The connector colour goes to the connector actors, here the panoramic view's, and leaves the
    // body's colour unchanged.
    this->Dialog.Click(1, Column::ConnectorColour);
    EXPECT_FLOAT_EQ(
        float(this->Implants().GetListPanoramic()->GetListItemAt(1)->GetConectorActor()->GetProperty()->GetColor()[2]),
        1.0f);
    EXPECT_FLOAT_EQ(this->Implant(1).GetScrewColor()[1], 128 / 255.0f) << "the body keeps its colour";
    // Only the two chosen colours were recorded.
    EXPECT_EQ(this->UndoCount(), undone + 2);
  });
}

TEST_F(ImplantList, PickListsExchangeTheImplantAndItsComponent) {
  if (!this->Opened()) return;
  vtkImplantLib* library = this->Library();
  ASSERT_NE(library, nullptr);
  // The library's first implant, offered as the answer below.
  vtkImplantCustom* conical = library->GetImplant(0);
  ASSERT_EQ(conical->Name.Str(), "Cônico");
  this->Open([&] {
    // Refused answers change nothing.
    for (auto [result, chosen] : {std::pair(IDCANCEL, true), std::pair(IDOK, false)}) {
      this->Pick(result, chosen, conical);
      this->Dialog.Click(Generic, Column::ImplantName);
    }
    EXPECT_EQ(this->Implant(Generic).LibraryImplant, 0);
    EXPECT_EQ(this->UndoCount(), this->UndoneBefore);

    CRect cell;
    // The pick list is placed from the cell's screen rectangle, 10 left of its right edge and 50
    // above its top.
    this->Dialog.Control.GetSubItemRect(Generic, Column::ImplantName, LVIR_BOUNDS, cell);
    this->Dialog.Control.ClientToScreen(&cell);
    // A result of 300 with an entry chosen is accepted.
    this->Pick(300, true, conical);
    this->Dialog.Click(Generic, Column::ImplantName);
    // The implant column opens the pick list in mode 1, and the component column opens it in mode
    // 2.
    EXPECT_EQ(this->Offered.back(), 1);
    EXPECT_EQ(this->OfferedAt, std::make_pair(cell.right - 10, cell.top - 50));
    EXPECT_EQ(this->NewestAction(), 2);
    // The implant is now a library implant with Cônico's sizes, 4.00 by 10.00.
    EXPECT_EQ(this->Implant(Generic).LibraryImplant, 1);
    EXPECT_EQ(this->Implant(Generic).ImplantName.Str(), "Cônico");
    EXPECT_EQ(this->Text(Generic, Column::ImplantName).Str(), "Cônico");
    EXPECT_EQ(this->Text(Generic, Column::Diameter).Str(), "4.00");
    EXPECT_EQ(this->Text(Generic, Column::Length).Str(), "10.00");

    // OK with no item on the component column gives the "Standard" component, with its 2.50 height
    // and a 0.0 angle; the ring stays visible.
    this->Pick(IDOK, true, nullptr);
    this->Dialog.Click(LibraryComponent, Column::ComponentName);
    EXPECT_EQ(this->Offered.back(), 2);
    EXPECT_EQ(this->Implant(LibraryComponent).ComponentName.Str(), "Standard");
    EXPECT_EQ(this->Text(LibraryComponent, Column::ComponentName).Str(), "Standard");
    EXPECT_EQ(this->Text(LibraryComponent, Column::ConnectorHeight).Str(), "2.50");
    EXPECT_EQ(this->Text(LibraryComponent, Column::Angle).Str(), "0.0");
    EXPECT_EQ(this->Ring(LibraryComponent).GetVisible(), 1);
  });
}

// Each editable column at and just inside its bounds; text that is no number
// changes nothing. The angle shown is the connector's tilt, without sign: a
// negative angle tilts it the other way.
TEST_F(ImplantList, EditsAreAppliedOnlyInsideTheColumnsBounds) {
  if (!this->Opened()) return;
  struct Case {
    int Column;
    const char* Typed;
    const char* Shown;  // null: refused
  };
  // Bounds as the cases show: diameter from 0.1 up to below 10, length above 1 and below 100,
  // connector height from 0.1 up to below 100, angle strictly inside ±180. A comma is read as the
  // decimal point.
  const Case cases[] = {
      {Column::Diameter, "10", nullptr},
      {Column::Diameter, "0.09", nullptr},
      {Column::Diameter, "0.1", "0.10"},
      {Column::Diameter, "9,99", "9.99"},
      {Column::Length, "1", nullptr},
      {Column::Length, "1.01", "1.01"},
      {Column::Length, "100", nullptr},
      {Column::Length, "99.9", "99.90"},
      {Column::ConnectorHeight, "0.09", nullptr},
      {Column::ConnectorHeight, "0.1", "0.10"},
      {Column::ConnectorHeight, "100", nullptr},
      {Column::Angle, "180", nullptr},
      {Column::Angle, "-180", nullptr},
      {Column::Angle, "-179.9", "179.9"},
      {Column::Angle, "12.5", "12.5"},
      {Column::Diameter, "abc", nullptr},
      {Column::Length, "", nullptr},
  };
  this->Open([&] {
    for (const Case& test : cases) {
      // Names the typed text and the column in any failure.
      SCOPED_TRACE(std::string(test.Typed) + " in column " + std::to_string(test.Column));
      const CString before = this->Text(Generic, test.Column);
      const int undone = this->UndoCount();
      // Every case edits row 0, after the accepted cases before it.
      this->TypeInto(Generic, test.Column, test.Typed);
      EXPECT_FALSE(this->Dialog.IsEnded()) << "Return ends only the editor";
      // A refused text leaves the cell as it was.
      EXPECT_EQ(this->Text(Generic, test.Column).Str(), test.Shown ? test.Shown : before.Str());
      // One undo step per accepted edit, and none per refused one.
      EXPECT_EQ(this->UndoCount(), undone + (test.Shown ? 1 : 0));
      if (test.Shown) {
        EXPECT_EQ(this->NewestAction(), test.Column == Column::Angle ? 6 : 2);
      }
    }
    // The last accepted values remain: diameter 9.99 and angle 12.5.
    EXPECT_FLOAT_EQ(this->Implant(Generic).GetDiameter(), 9.99f);
    EXPECT_FLOAT_EQ(this->Implant(Generic).GetConectorAngle(), 12.5f);
    // Typed sizes keep the implant generic.
    EXPECT_EQ(this->Implant(Generic).LibraryImplant, 0);
  });
}

TEST_F(ImplantList, TheCurrentValueRetypedOrAnEscapedEditLeavesTheUndoStackAlone) {
  if (!this->Opened()) return;
  this->Open([&] {
    const int undone = this->UndoCount();
    // Retyping the shown length commits a value equal to the current one.
    this->TypeInto(Generic, Column::Length, this->Text(Generic, Column::Length).Str().c_str());
    this->Dialog.Click(Generic, Column::Diameter);
    this->Dialog.Type("5");
    // Escape cancels the typed 5.
    this->Dialog.Key(Qt::Key_Escape);
    // Neither the retyped length nor the cancelled edit added an undo step.
    EXPECT_EQ(this->UndoCount(), undone);
    EXPECT_FALSE(this->Dialog.IsEnded());
  });
}

// A library implant's own sizes open no editor; its generic connector's height and angle do, a component's not.
TEST_F(ImplantList, OnlyTheSizesTheImplantLetsTheUserTypeOpenTheEditor) {
  if (!this->Opened()) return;
  this->Open([&] {
    struct Case {
      int Row;
      int Column;
      bool Opens;
    };
    // The generic implant's diameter is editable. The library implant with Standard refuses its
    // own diameter and length but allows its connector height and angle. The one with Pilar allows
    // neither.
    for (const Case& test :
         {Case{Generic, Column::Diameter, true}, Case{LibraryStandard, Column::Diameter, false},
          Case{LibraryStandard, Column::Length, false}, Case{LibraryStandard, Column::ConnectorHeight, true},
          Case{LibraryStandard, Column::Angle, true}, Case{LibraryComponent, Column::ConnectorHeight, false},
          Case{LibraryComponent, Column::Angle, false}}) {
      this->Dialog.Click(test.Row, test.Column);
      EXPECT_EQ(this->Dialog.Editor() != nullptr, test.Opens) << test.Row << "," << test.Column;
      // Escape closes any opened editor before the next click.
      if (this->Dialog.Editor()) this->Dialog.Key(Qt::Key_Escape);
    }
    // The connector height edit keeps the library implant and its Standard component.
    this->TypeInto(LibraryStandard, Column::ConnectorHeight, "3");
    EXPECT_EQ(this->Implant(LibraryStandard).LibraryImplant, 1) << "the generic connector stays one";
    EXPECT_EQ(this->Implant(LibraryStandard).ComponentName.Str(), "Standard");
    EXPECT_FLOAT_EQ(this->Implant(LibraryStandard).GetConectorHeight(), 3.0f);
  });
}

// Row 0's value goes only to the rows whose cell an edit could change, through the edit's setter.
TEST_F(ImplantList, HeadingClicksGiveRowZerosValueToTheRowsThatCouldTakeIt) {
  if (!this->Opened()) return;
  this->Open([&] {
    // Row 0 gets length 11, connector height 3.5 and angle 15 to hand out.
    this->TypeInto(Generic, Column::Length, "11");
    this->TypeInto(Generic, Column::ConnectorHeight, "3.5");
    this->TypeInto(Generic, Column::Angle, "15");
    const int undone = this->UndoCount();
    // Each size heading passes row 0's value through that column's edit.
    for (int column : {Column::Diameter, Column::Length, Column::ConnectorHeight, Column::Angle})
      this->Dialog.ClickHeading(column);
    // Both library rows refuse row 0's diameter and length, so they stay Reto, 13 long.
    for (int row : {LibraryStandard, LibraryComponent}) {
      EXPECT_EQ(this->Implant(row).LibraryImplant, 1) << row;
      EXPECT_EQ(this->Text(row, Column::ImplantName).Str(), "Reto");
      EXPECT_FLOAT_EQ(this->Implant(row).GetLength(), 13.0f);
      EXPECT_EQ(this->Text(row, Column::Length).Str(), "13.00");
    }
    // Only the Standard row takes row 0's height and angle; Pilar keeps 2.0.
    EXPECT_FLOAT_EQ(this->Implant(LibraryStandard).GetConectorHeight(), 3.5f);
    EXPECT_EQ(this->Text(LibraryStandard, Column::ConnectorHeight).Str(), "3.50");
    EXPECT_FLOAT_EQ(this->Implant(LibraryStandard).GetConectorAngle(), 15.0f);
    EXPECT_EQ(this->Text(LibraryStandard, Column::Angle).Str(), "15.0");
    EXPECT_FLOAT_EQ(this->Implant(LibraryComponent).GetConectorHeight(), 2.0f);
    EXPECT_EQ(this->UndoCount(), undone + 2) << "height and angle of the one row that could take them";

    // Row 0 is checked, so the Mark heading checks every row.
    this->Dialog.ClickHeading(Column::Mark);
    EXPECT_TRUE(this->Dialog.Control.GetCheck(LibraryComponent));
    // Row 0 is hidden, then its state is copied: the component implant is hidden, and the snapshot
    // is a visibility one.
    this->Dialog.Click(Generic, Column::Visible);
    this->Dialog.ClickHeading(Column::Visible);
    EXPECT_EQ(this->Implant(LibraryComponent).GetVisible(), 0);
    EXPECT_EQ(this->NewestAction(), 5);
    // One colour is queued, for row 0's own click; the heading then copies row 0's colour, giving
    // green 1.0 on the Standard row.
    Prompter.QueueColor(QlmRgb{0, 255, 0});
    this->Dialog.Click(Generic, Column::ScrewColour);
    this->Dialog.ClickHeading(Column::ScrewColour);
    EXPECT_FLOAT_EQ(this->Implant(LibraryStandard).GetScrewColor()[1], 1.0f);
    EXPECT_EQ(this->NewestAction(), 4);
    // The number and implant-name headings copy nothing and open no pick list.
    this->Dialog.ClickHeading(Column::Number);
    this->Dialog.ClickHeading(Column::ImplantName);
    EXPECT_EQ(this->Offered.size(), 0u);
  });
}

// Each action's code lands on the implant tool, and the controller's Undo reverses it.
TEST_F(ImplantList, TheControllersUndoReversesEachAction) {
  if (!this->Opened()) return;
  this->Open([&] {
    // Four recorded actions with different codes; then four Undo calls walk them back, newest
    // first.
    this->TypeInto(Generic, Column::Diameter, "5");
    EXPECT_EQ(this->NewestAction(), 2);
    this->TypeInto(Generic, Column::Angle, "20");
    EXPECT_EQ(this->NewestAction(), 6);
    Prompter.QueueColor(QlmRgb{0, 0, 0});
    this->Dialog.Click(Generic, Column::ConnectorColour);
    EXPECT_EQ(this->NewestAction(), 4);
    this->Dialog.Click(Generic, Column::Visible);
    EXPECT_EQ(this->NewestAction(), 5);

    // The first Undo shows the implant again.
    this->Q->Undo();
    EXPECT_EQ(this->Implant(Generic).GetVisible(), 1);
    // The second Undo reverses the black connector colour.
    this->Q->Undo();
    EXPECT_GT(this->Implant(Generic).GetConectorColor()[1], 0.0f);
    // The third Undo returns the angle from 20 to 0.
    this->Q->Undo();
    EXPECT_FLOAT_EQ(this->Implant(Generic).GetConectorAngle(), 0.0f);
    // The last Undo reverses the diameter of 5, and the count is back at its setup value.
    this->Q->Undo();
    EXPECT_NE(this->Implant(Generic).GetDiameter(), 5.0f);
    EXPECT_EQ(this->UndoCount(), this->UndoneBefore);
  });
}

}  // namespace
