// The ruler list over the sample project with rulers of the four views drawn
// in mixed order: rows by view with their window and size, the visibility
// heading, "Procurar" to the first marked ruler's slice, "Deletar" across
// views, and the modified flag whatever way the dialog closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ListDialogFixture.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "lists/CDialogRullersList.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerSource.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmNumberWindow.h"
#include "views/CQlmViewOverlays.h"

namespace {

constexpr UINT RulerListCommand = 32785;
constexpr UINT ThickPanoramicCommand = 33140;

// Rows: 0 axial, 1 axial, 2 panoramic, 3 cross-section, 4 3D.
enum Row { FirstAxial, SecondAxial, Panoramic, Cross, Ruler3D };

class RullersListTest : public ListDialogFixture {
protected:
  using List = CListCtrlRullers;

  void SetUp() override {
    ListDialogFixture::SetUp();
    if (!this->Opened()) return;
    CQlmQuorvantile& q = *this->Q;
    CQlmRullers& rullers = *q.Rullers;
    // The views' starting positions: each Find case is measured from them, and that test puts the
    // views back to them after every case.
    this->Slice = q.CTFilter->GetAxialFilter()->GetCurrentSlice();
    this->Curve = q.PanoramicCalc->GetCurrentCurve();
    this->Section = q.CTFilter->GetCrossFilter()->GetFirstIndex();
    // Added first but listed last: the 3D ruler takes -1 for both positions, and marking it alone
    // makes Find move no view.
    Measure(rullers.AddRuller(q.Window3D, -1, -1), 30.0f);
    // Drawn on a section beyond the last first section the view can show.
    Measure(rullers.AddCrossRuller(q.CTFilter->GetCrossFilter()->GetMaxIndex() + 20, this->Section), 4.0f);
    // Row 0, on the current axial slice, measuring 12.5 so the Size column shows "12.50".
    Measure(rullers.AddRuller(q.WindowAxial, this->Slice, this->Slice), 12.5f);
    // Drawn two curves past the current one, so Find on it moves the panoramic to Curve + 2.
    Measure(rullers.AddRuller(q.WindowPanoramic, this->Curve + 2, this->Curve), 7.0f);
    // Row 1, ten slices past the current one: the axial Find case expects Slice + 10.
    Measure(rullers.AddRuller(q.WindowAxial, this->Slice + 10, this->Slice), 3.25f);
    // Five rulers over four views. Measure's own ASSERT leaves only Measure, so this count is what
    // stops a test when an add gave no ruler.
    ASSERT_EQ(rullers.GetCount(), 5);
    // Cleared, so the flag a test checks comes only from what the dialog did.
    q.Modified = 0;
  }

  // The ruler from the origin `length` mm along x.
  static void Measure(CQlmRullerBase* ruller, float length) {
    ASSERT_NE(ruller, nullptr);
    // Both points lie on the x axis, so the size CalcSize derives is `length` itself: 3.25 shows
    // as "3.25" in the Size column.
    ruller->GetSource()->SetPoint1(0.0f, 0.0f, 0.0f);
    ruller->GetSource()->SetPoint2(length, 0.0f, 0.0f);
    ruller->GetSource()->CalcSize();
  }

  CQlmRullers& Rullers() const { return *this->Q->Rullers; }

  // Runs RulerListCommand and calls whileOpen with the dialog and its List member while the dialog
  // is open; every caller ends by closing it with a key.
  void OpenList(const std::function<void(CDialog&, const List&)>& whileOpen) {
    this->Open<CDialogRullersList>(RulerListCommand,
                                   [&](CDialogRullersList& dialog) { whileOpen(dialog, dialog.List); });
  }

  // Axial slice, first cross-section, panoramic curve.
  std::string Positions() const {
    // One string for all three positions, "slice section curve", so a failed case shows which view
    // moved.
    const CQlmCTFilter& filters = *this->Q->CTFilter;
    return std::to_string(filters.GetAxialFilter()->GetCurrentSlice()) + " " +
           std::to_string(filters.GetCrossFilter()->GetFirstIndex()) + " " +
           std::to_string(this->Q->PanoramicCalc->GetCurrentCurve());
  }
  // Same format as Positions, built from expected numbers: 40, 12 and 3 give "40 12 3".
  std::string PositionsOf(int slice, int section, int curve) const {
    return std::to_string(slice) + " " + std::to_string(section) + " " + std::to_string(curve);
  }

  // Starting axial slice, panoramic curve and first cross-section, set in SetUp.
  int Slice = 0;
  int Curve = 0;
  int Section = 0;
};

TEST_F(RullersListTest, RowsRunByViewWithTheirWindowAndSize) {
  if (!this->Opened()) return;
  this->OpenList([&](CDialog& dialog, const List& list) {
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle().toStdString(), "Lista de Réguas");
    ASSERT_EQ(list.GetItemCount(), 5);
    // Row order: the two axial rulers in the order added (12.5 then 3.25), then panoramic,
    // cross-section, and last the 3D ruler that SetUp added first.
    const char* windows[] = {"Axial", "Axial", "Panorâmica", "Trans", "3D"};
    const char* sizes[] = {"12.50", "3.25", "7.00", "4.00", "30.00"};
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(list.GetItemText(row, List::View).Str(), windows[row]) << row;
      EXPECT_EQ(list.GetItemText(row, List::Size).Str(), sizes[row]) << row;
      EXPECT_FALSE(list.GetCheck(row)) << row;
    }
    // Row 0 hidden, then its visibility given to every ruler.
    ListEvents::Click(list, FirstAxial, List::Visible);
    // A heading click copies row 0's state, now hidden, to every row, 3D included.
    ListEvents::ClickHeading(list, List::Visible);
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(this->Rullers().GetRullerAt(row)->GetVisibility(), 0) << row;
      EXPECT_EQ(list.GetItemImage(row, List::Visible), CListCtrlObjects::Hidden) << row;
    }
    // Row 3 is marked, then the Mark heading gives row 0's unmarked state to every row, which
    // clears row 3 again.
    ListEvents::Click(list, Cross, List::Mark);
    ListEvents::ClickHeading(list, List::Mark);
    for (int row = 0; row < 5; ++row) EXPECT_FALSE(list.GetCheck(row)) << "row 0's mark: " << row;
    // Escape closes the list without undoing the visibility change.
    TypeInList(list, Qt::Key_Escape);
  });
  EXPECT_EQ(this->Q->Modified, 1) << "hidden rulers stay hidden after Escape";
}

TEST_F(RullersListTest, FindGoesToTheFirstMarkedRulersSlice) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // The cross-section ruler was drawn 20 past this index, so Find stops at this index.
  const int highestSection = q.CTFilter->GetCrossFilter()->GetMaxIndex();
  // Each case names the rows marked, in click order, and the "slice section curve" expected after
  // Find. With SecondAxial and Cross both marked, only the axial ruler, the earlier row, moves a
  // view.
  const struct {
    const char* name;
    std::vector<int> marked;
    std::string expected;
  } cases[] = {
      {"nothing marked", {}, this->PositionsOf(this->Slice, this->Section, this->Curve)},
      {"a 3D ruler", {Ruler3D}, this->PositionsOf(this->Slice, this->Section, this->Curve)},
      {"an axial ruler first", {SecondAxial, Cross}, this->PositionsOf(this->Slice + 10, this->Section, this->Curve)},
      {"a cross-section ruler, clamped", {Cross}, this->PositionsOf(this->Slice, highestSection, this->Curve)},
      {"a panoramic ruler", {Panoramic, Ruler3D}, this->PositionsOf(this->Slice, this->Section, this->Curve + 2)},
  };
  for (const auto& test : cases) {
    this->OpenList([&](CDialog& dialog, const List& list) {
      // A click in the Mark cell toggles that row's check.
      for (int row : test.marked) ListEvents::Click(list, row, List::Mark);
      Click(dialog, CDialogRullersList::FindID);
      EXPECT_EQ(this->Positions(), test.expected) << test.name;
      // Escape closes the list; the views stay where Find put them until the reset below.
      TypeInList(list, Qt::Key_Escape);
    });
    // After the axial case, the axial view's number overlay shows the new slice's height: slice
    // index times z spacing plus z origin, to two decimals. With slice 40, spacing 0.5 and origin
    // -10 it reads "10.00".
    if (std::count(test.marked.begin(), test.marked.end(), SecondAxial)) {
      const CQlmCTAxialFilter& axial = *q.CTFilter->GetAxialFilter();
      const std::string level =
          CString::Formatted("%.2f", double(float(this->Slice + 10) * axial.GetSpacing()[2] + axial.GetOrigin()[2]))
              .Str();
      EXPECT_EQ(std::string(q.OverlaysAxial->NumberWindow->GetNumberMapper()->GetInput()), level);
    }
    // Back to where the project opened.
    q.AxialView->SetSlice(this->Slice);
    q.CrossView->SetSlice(this->Section);
    q.PanoramicView->SetSlice(this->Curve);
  }

  // In the thick panoramic a panoramic ruler goes nowhere.
  this->Frame->RunCommand(ThickPanoramicCommand);
  ASSERT_EQ(q.ThickPanoramic, 1);
  this->OpenList([&](CDialog& dialog, const List& list) {
    // The panoramic ruler moves the curve by 2 in the plain view, but here it leaves every
    // position as it was.
    ListEvents::Click(list, Panoramic, List::Mark);
    Click(dialog, CDialogRullersList::FindID);
    EXPECT_EQ(this->Positions(), this->PositionsOf(this->Slice, this->Section, this->Curve));
    // "Procurar" keeps the focus but not Enter, which closes the list.
    ListEvents::Key(Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded());
  });
}

TEST_F(RullersListTest, DeleteAcrossViewsThenEscapeLeavesTheProjectModified) {
  if (!this->Opened()) return;
  this->OpenList([&](CDialog& dialog, const List& list) {
    // Delete with no row marked removes nothing.
    Click(dialog, CDialogRullersList::DeleteID);
    EXPECT_EQ(list.GetItemCount(), 5) << "nothing marked";
    ListEvents::Click(list, FirstAxial, List::Mark);
    ListEvents::Click(list, Cross, List::Mark);
    // Removes rows 0 (axial) and 3 (cross-section) in one step.
    Click(dialog, CDialogRullersList::DeleteID);
    ASSERT_EQ(list.GetItemCount(), 3);
    // The remaining rows are the 3.25 axial ruler, the panoramic one, and the 3D one last.
    EXPECT_EQ(list.GetItemText(0, List::Size).Str(), "3.25");
    EXPECT_EQ(list.GetItemText(2, List::View).Str(), "3D");
    TypeInList(list, Qt::Key_Escape);
  });
  // Each view's own list lost only its deleted ruler: axial went from 2 to 1, cross-section from 1
  // to 0.
  EXPECT_EQ(this->Rullers().GetListAxial()->GetCount(), 1);
  EXPECT_EQ(this->Rullers().GetListCross()->GetCount(), 0);
  EXPECT_EQ(this->Rullers().GetListPanoramic()->GetCount(), 1);
  EXPECT_EQ(this->Rullers().GetList3D()->GetCount(), 1);
  // Escape keeps both the deletions and the modified flag.
  EXPECT_EQ(this->Q->Modified, 1);

  // Closed without a change: Escape leaves the flag, Enter sets it.
  this->Q->Modified = 0;
  // Escape after no change leaves the flag at 0; Return sets it even though nothing changed.
  this->OpenList([&](CDialog&, const List& list) { TypeInList(list, Qt::Key_Escape); });
  EXPECT_EQ(this->Q->Modified, 0);
  this->OpenList([&](CDialog&, const List& list) { TypeInList(list, Qt::Key_Return); });
  EXPECT_EQ(this->Q->Modified, 1);
}

}  // namespace
