/*
 * Tests the ruler set, which keeps one list of rulers for each of the axial, panoramic,
 * cross-section and 3D views. The fixture wires four test windows into it. Rulers are added per
 * window, shown or hidden as slice indices change, coloured in turn from a three-colour palette
 * per view, and selected one at a time. They are also stored and reloaded, and reached through one
 * sequence that runs over the views in a fixed order. Helpers read label colours from the ruler
 * source's text mapper and check that a ruler's four actors are shown or hidden together.
 */
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <array>
#include <vector>

#include "../ct/ArchTestSupport.h"
#include "TestWindow9.h"
#include "ct/CQlmLayeredWindow9.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerSource.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {

using Rgb = std::array<double, 3>;

// Returns the foreground colour of the ruler's label, as set on its text mapper.
Rgb TextColour(const CQlmRullerBase& ruller) {
  Rgb rgb;
  ruller.GetSource()->GetTextMapper()->GetColor(rgb.data());
  return rgb;
}
// Returns the background box colour of the ruler's label.
Rgb BoxColour(const CQlmRullerBase& ruller) {
  Rgb rgb;
  ruller.GetSource()->GetTextMapper()->GetColorBackground(rgb.data());
  return rgb;
}
// Line, both tips and label shown.
bool Shown(const CQlmRullerBase& ruller) {
  // All four actors must agree, so a ruler with some actors shown and some hidden fails both Shown
  // and Hidden.
  return ruller.GetLineActor()->GetVisibility() && ruller.GetTip1Actor()->GetVisibility() &&
         ruller.GetTip2Actor()->GetVisibility() && ruller.GetLabelActor()->GetVisibility();
}
bool Hidden(const CQlmRullerBase& ruller) {
  return !ruller.GetLineActor()->GetVisibility() && !ruller.GetTip1Actor()->GetVisibility() &&
         !ruller.GetTip2Actor()->GetVisibility() && !ruller.GetLabelActor()->GetVisibility();
}

void ExpectRgb(const Rgb& actual, const Rgb& expected, const char* what) {
  // Compares each channel within 1e-6 and names the channel on failure.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " component " << i;
}

class CQlmRullersTest : public ::testing::Test {
protected:
  // Passes the windows in the order axial, panoramic, cross-section, 3D. The windows are declared
  // before Rullers, so Rullers is destroyed first while they still exist.
  void SetUp() override { this->Rullers.SetWindows(&this->Axial, &this->Panoramic, &this->Cross, &this->Window3D); }
  int SelectedCount() {
    int selected = 0;
    // Adds 1 for each selected ruler in the four lists; the selection tests expect at most one.
    auto count = [&selected](CQlmRullerBase* ruller) { selected += ruller->GetSelected(); };
    this->Rullers.GetListAxial()->ForEach(count);
    this->Rullers.GetListPanoramic()->ForEach(count);
    this->Rullers.GetListCross()->ForEach(count);
    this->Rullers.GetList3D()->ForEach(count);
    return selected;
  }

  ArchTestWindow Axial, Panoramic, Window3D;
  TestWindow9 Cross;
  CQlmRullers Rullers;
};

}  // namespace

TEST_F(CQlmRullersTest, A2DRulerShowsOnlyOnItsOwnSliceAnd3DRulersOnEverySlice) {
  // Adds rulers at 40, 40 on the axial view and 8, 8 on the panoramic one; the 3D ruler gets -1,
  // -1.
  CQlmRuller* axial = this->Rullers.AddRuller(&this->Axial, 40, 40);
  CQlmRuller* panoramic = this->Rullers.AddRuller(&this->Panoramic, 8, 8);
  CQlmRuller* ruller3D = this->Rullers.AddRuller(&this->Window3D, -1, -1);
  ASSERT_TRUE(axial && panoramic && ruller3D);
  EXPECT_TRUE(this->Axial.Holds(1, axial->GetLineActor()));
  EXPECT_TRUE(this->Axial.Holds(1, axial->GetLabelActor()));
  EXPECT_TRUE(this->Window3D.Holds(3, ruller3D->GetLineActor()));
  EXPECT_TRUE(Shown(*axial));

  // Moving the axial slice off 40 hides only the axial ruler, and going back shows it again. The
  // panoramic index moves only its own ruler.
  this->Rullers.SetAxialIndex(41);
  EXPECT_TRUE(Hidden(*axial));
  EXPECT_TRUE(Shown(*panoramic)) << "the panoramic view did not move";
  this->Rullers.SetAxialIndex(40);
  EXPECT_TRUE(Shown(*axial));
  this->Rullers.SetPanoramicIndex(9);
  EXPECT_TRUE(Hidden(*panoramic));

  // 3D rulers ignore the slice, from 0 up to 200.
  for (int slice : {0, 40, 41, 200}) {
    ruller3D->SetCurrentSlice(slice);
    EXPECT_TRUE(Shown(*ruller3D)) << "slice " << slice;
  }
  // A hidden ruler stays hidden on its slice, and shows again when made visible.
  axial->SetVisibility(0);
  EXPECT_TRUE(Hidden(*axial));
  axial->SetVisibility(1);
  EXPECT_TRUE(Shown(*axial));
  // Turning pickability off covers the line, tip and label actors.
  ruller3D->SetPickable(0);
  EXPECT_EQ(ruller3D->GetLineActor()->GetPickable() + ruller3D->GetTip2Actor()->GetPickable() +
                ruller3D->GetLabelActor()->GetPickable(),
            0);
  // 3D rulers are wider.
  EXPECT_EQ(ruller3D->GetLineActor()->GetProperty()->GetLineWidth(), 5.0f);
  // 3D lines are drawn 5 wide, against 3 for a slice view.
  EXPECT_EQ(axial->GetLineActor()->GetProperty()->GetLineWidth(), 3.0f);
}

TEST_F(CQlmRullersTest, ACrossSectionRulerMovesWithTheFirstSectionAndLeavesWithItsSection) {
  // Drawn in cell 6 while the first section is 10: its section is 12.
  CQlmRuller9* ruller = this->Rullers.AddCrossRuller(12, 10);
  // The expected cell is the ruler's section minus the first section plus 4, and only cells 0 to 8
  // exist. First 10 gives 12 − 10 + 4 = 6, while first 17 gives −1 and first 7 gives 9, both
  // outside, so no cell.
  vtkActor* line = ruller->GetLineActor();
  struct Case {
    int First;
    std::vector<int> Cells;
  };
  for (const Case& c : {Case{10, {6}}, Case{11, {5}}, Case{16, {0}}, Case{17, {}}, Case{8, {8}}, Case{7, {}},
                        Case{12, {4}}}) {
    this->Rullers.SetCrossIndex(c.First);
    // Line and label must move between cells together.
    EXPECT_EQ(this->Cross.CellsHolding(line), c.Cells) << "first section " << c.First;
    EXPECT_EQ(this->Cross.CellsHolding(ruller->GetLabelActor()), c.Cells) << "first section " << c.First;
  }
  // Sections read from a damaged file, far apart, put it in no cell.
  ruller->SetSections(INT32_MAX, INT32_MIN);
  // The difference of these two sections does not fit in an int, yet the ruler must land in no
  // cell.
  EXPECT_TRUE(this->Cross.CellsHolding(line).empty());
  // Removing index 0 deletes the ruler from the cross list. The next ruler, at section 3 with
  // first section 3, goes to cell 4.
  this->Rullers.GetListCross()->RemoveAt(0);
  ruller = this->Rullers.AddCrossRuller(3, 3);
  vtkActor2D* label = ruller->GetLabelActor();
  EXPECT_EQ(this->Cross.CellsHolding(label), std::vector<int>{4});
  // Removing it must also take its label out of cell 4.
  this->Rullers.GetListCross()->RemoveAt(0);
  EXPECT_TRUE(this->Cross.CellsHolding(label).empty()) << "a deleted ruler leaves its cell";
}

TEST_F(CQlmRullersTest, EachViewHandsOutTheThreeColoursInTurnAndOnlyTheNewRulerIsSelected) {
  const Rgb palette[3] = {{1, 0.5, 0}, {0.5, 1, 0.5}, {1, 0.5, 1}};
  // Runs four rounds: the axial palette runs 0, 1, 2, 0, and the cross-section view keeps its own
  // turn that runs the same way.
  for (int k = 0; k < 4; ++k) {
    CQlmRuller* axial = this->Rullers.AddRuller(&this->Axial, 1, 1);
    ExpectRgb(ColorOf(axial->GetLineActor()), palette[k % 3], "axial");
    ExpectRgb(ColorOf(axial->GetTip2Actor()), palette[k % 3], "axial tip");
    // Adding a ruler selects it and unselects every other ruler, across all views.
    EXPECT_EQ(this->SelectedCount(), 1);
    CQlmRuller9* cross = this->Rullers.AddCrossRuller(1, 1);
    ExpectRgb(ColorOf(cross->GetLineActor()), palette[k % 3], "cross-section");
    EXPECT_EQ(this->SelectedCount(), 1);
    EXPECT_EQ(cross->GetSelected(), 1);
    // The selected ruler's label is bold.
    EXPECT_EQ(cross->GetSource()->GetTextMapper()->GetBold(), 1);
  }
  // After four axial rulers the next turn is 4 mod 3 = 1. The untouched panoramic turn is still 0,
  // so its first ruler takes palette[0].
  EXPECT_EQ(this->Rullers.NextColor[CQlmRullers::AxialTurn], 1);
  EXPECT_EQ(this->Rullers.NextColor[CQlmRullers::PanoramicTurn], 0);
  CQlmRuller* panoramic = this->Rullers.AddRuller(&this->Panoramic, 1, 1);
  ExpectRgb(ColorOf(panoramic->GetLineActor()), palette[0], "first panoramic");
  // A null or unknown window adds nothing and returns null, but still clears the selection; the
  // axial list keeps its four rulers.
  EXPECT_EQ(this->Rullers.AddRuller(nullptr, 1, 1), nullptr);
  ArchTestWindow stranger;
  EXPECT_EQ(this->Rullers.AddRuller(&stranger, 1, 1), nullptr);
  EXPECT_EQ(this->SelectedCount(), 0) << "every ruler unselected even so";
  EXPECT_EQ(this->Rullers.GetListAxial()->GetCount(), 4);
}

TEST_F(CQlmRullersTest, UnselectAndDeleteActOnTheSelectedRulerOfOneView) {
  this->Rullers.AddRuller(&this->Axial, 1, 1);
  CQlmRuller* second = this->Rullers.AddRuller(&this->Axial, 1, 1);
  // With no panoramic or cross-section rulers, unselect and delete report 0.
  EXPECT_EQ(this->Rullers.UnselectPanoramic(), 0);
  EXPECT_EQ(this->Rullers.DeleteSelectedCross(), 0);
  // Any of a ruler's actors finds its index in its list, while null finds -1.
  EXPECT_EQ(this->Rullers.GetListAxial()->FindByActor(second->GetTip1Actor()), 1);
  EXPECT_EQ(this->Rullers.GetListAxial()->FindByActor(nullptr), -1);
  vtkActor* line = second->GetLineActor();
  // Only the newest ruler is selected, so it is the one deleted, and its line leaves the window.
  EXPECT_EQ(this->Rullers.DeleteSelectedAxial(), 1);
  EXPECT_EQ(this->Rullers.GetListAxial()->GetCount(), 1);
  EXPECT_FALSE(this->Axial.Holds(1, line)) << "a deleted ruler leaves the renderer";
  EXPECT_EQ(this->Rullers.DeleteSelectedAxial(), 0) << "the other one was never selected again";
  this->Rullers.GetListAxial()->GetListItemAt(0)->SetSelected(1);
  // Unselect returns 1 while something is selected, then 0, and the label drops italic.
  EXPECT_EQ(this->Rullers.UnselectAxial(), 1);
  EXPECT_EQ(this->Rullers.UnselectAxial(), 0);
  EXPECT_EQ(this->Rullers.GetListAxial()->GetListItemAt(0)->GetSource()->GetTextMapper()->GetItalic(), 0);
}

// Colours with the label background and the uniform colour, for both ruler kinds.
TEST_F(CQlmRullersTest, LabelsTakeTheColourOrABoxLightenedByThreeTenths) {
  CQlmRuller* axial = this->Rullers.AddRuller(&this->Axial, 1, 1);
  CQlmRuller9* cross = this->Rullers.AddCrossRuller(1, 1);
  CQlmRuller* ruller3D = this->Rullers.AddRuller(&this->Window3D, -1, -1);
  for (CQlmRullerBase* ruller : std::initializer_list<CQlmRullerBase*>{axial, cross}) {
    SCOPED_TRACE(ruller == axial ? "axial" : "cross-section");
    ruller->SetColor(0.2f, 0.9f, 0.5f);
    // Without a background, the text takes the ruler colour.
    ExpectRgb(TextColour(*ruller), {0.2, 0.9, 0.5}, "text without background");
    this->Rullers.SetLabelBackground(1);
    // With the box on, the text turns black and the box is the colour lightened by 0.3 per
    // channel, capped at 1: (0.4, 0.8, 0.0) gives (0.7, 1.0, 0.3).
    ruller->SetColor(0.4f, 0.8f, 0.0f);
    ExpectRgb(ColorOf(ruller->GetLineActor()), {0.4, 0.8, 0.0}, "line");
    ExpectRgb(ColorOf(ruller->GetTip1Actor()), {0.4, 0.8, 0.0}, "tip");
    ExpectRgb(TextColour(*ruller), {0, 0, 0}, "text on the box");
    ExpectRgb(BoxColour(*ruller), {0.7, 1.0, 0.3}, "box");
    EXPECT_EQ(ruller->GetSource()->GetTextMapper()->GetBackground(), 1);

    // Uniform colour overrides the ruler's own for the line, the box and, without a box, the text.
    // The box is not lightened here: it stays (1, 1, 0.5).
    this->Rullers.SetUniformColor(1);
    ruller->SetColor(0.1f, 0.1f, 0.1f);
    ExpectRgb(ColorOf(ruller->GetLineActor()), {1, 1, 0.5}, "uniform line");
    ExpectRgb(BoxColour(*ruller), {1, 1, 0.5}, "uniform box");
    this->Rullers.SetLabelBackground(0);
    ExpectRgb(TextColour(*ruller), {1, 1, 0.5}, "uniform text");
    this->Rullers.SetLabelBackground(1);
    // Back to its own colour: the box is lightened by 0.3 for both kinds.
    this->Rullers.SetUniformColor(0);
    ExpectRgb(ColorOf(ruller->GetLineActor()), {0.1, 0.1, 0.1}, "own line");
    // With its own colour back, (0.1, 0.1, 0.1) gives a (0.4, 0.4, 0.4) box.
    ExpectRgb(BoxColour(*ruller), {0.4, 0.4, 0.4}, "own box");
    this->Rullers.SetLabelBackground(0);
  }
  // The label background setting leaves the 3D ruler's label without a box.
  EXPECT_EQ(ruller3D->GetSource()->GetTextMapper()->GetBackground(), 0) << "3D rulers keep their label";
}

TEST_F(CQlmRullersTest, SavedRulersComeBackInTheirViewsWithTheirColoursSelectionAndLength) {
  CQlmRuller* axial = this->Rullers.AddRuller(&this->Axial, 40, 40);
  // Sets endpoints (−5, 0, 0) and (7, 5, 0), for a length of √(12² + 5²) = 13, checked after
  // reloading.
  axial->GetSource()->SetPoint1(-5, 0, 0);
  axial->GetSource()->SetPoint2(7, 5, 0);
  this->Rullers.AddRuller(&this->Panoramic, 3, 5);
  CQlmRuller9* cross = this->Rullers.AddCrossRuller(12, 10);
  cross->GetSource()->SetPoint2(0, 2.5f, 0);
  this->Rullers.AddRuller(&this->Window3D, -1, -1);
  // The 3D ruler added last unselected the cross ruler, so its selection is set again by hand
  // before storing.
  cross->SetSelected(1);
  const std::vector<uint8_t> bytes = StoreBytes(this->Rullers);
  // Expects 12 bytes of counters, 12 of counts for three views and 48 bytes per ruler for three
  // rulers: 168 in all. The 3D list is not stored.
  EXPECT_EQ(bytes.size(), 3 * 4 + 3 * 4 + 3 * 12 * 4u) << "counters, three counts, three rulers; no 3D ruler";

  ArchTestWindow axialView, panoramicView, view3D;
  TestWindow9 crossView;
  CQlmRullers read;
  read.SetWindows(&axialView, &panoramicView, &crossView, &view3D);
  // Reloads into fresh windows; storing the result again must give the same bytes.
  EXPECT_EQ(LoadBytes(read, bytes), 0u);
  EXPECT_EQ(StoreBytes(read), bytes);
  // The colour counters come back too: the axial turn stands at 1 after one axial ruler.
  EXPECT_EQ(read.NextColor[CQlmRullers::AxialTurn], 1);
  EXPECT_EQ(read.GetList3D()->GetCount(), 0);
  CQlmRuller* readAxial = read.GetListAxial()->GetFirst();
  ASSERT_NE(readAxial, nullptr);
  EXPECT_FLOAT_EQ(readAxial->GetSource()->GetSize(), 13.0f);
  EXPECT_TRUE(axialView.Holds(1, readAxial->GetLineActor()));
  ExpectRgb(ColorOf(readAxial->GetLineActor()), {1, 0.5, 0}, "axial colour");
  EXPECT_EQ(readAxial->GetSelected(), 0);
  EXPECT_TRUE(Shown(*readAxial));
  CQlmRuller* readPanoramic = read.GetListPanoramic()->GetFirst();
  EXPECT_TRUE(panoramicView.Holds(1, readPanoramic->GetLineActor()));
  EXPECT_TRUE(Hidden(*readPanoramic)) << "drawn on curve 3, saved while on 5";
  CQlmRuller9* readCross = read.GetListCross()->GetFirst();
  // Selection survives and shows as italic on the label, and the cross ruler returns to cell 6.
  EXPECT_EQ(readCross->GetSelected(), 1);
  EXPECT_EQ(readCross->GetSource()->GetTextMapper()->GetItalic(), 1);
  EXPECT_EQ(crossView.CellsHolding(readCross->GetLineActor()), std::vector<int>{6});
}

// Drawn 3D, cross-section, axial, panoramic, axial: the sequence puts them by view.
TEST_F(CQlmRullersTest, TheSequenceRunsByViewWhateverTheDrawingOrder) {
  // Draws five rulers out of view order.
  CQlmRuller* first3D = this->Rullers.AddRuller(&this->Window3D, -1, -1);
  CQlmRuller9* cross = this->Rullers.AddCrossRuller(5, 5);
  CQlmRuller* firstAxial = this->Rullers.AddRuller(&this->Axial, 10, 10);
  CQlmRuller* panoramic = this->Rullers.AddRuller(&this->Panoramic, 3, 3);
  CQlmRuller* secondAxial = this->Rullers.AddRuller(&this->Axial, 10, 10);
  ASSERT_EQ(this->Rullers.GetCount(), 5);
  // The sequence runs axial, panoramic, cross-section, then 3D, with each view's rulers in list
  // order.
  const struct {
    CQlmRullers::Group view;
    int index;
    const CQlmRullerBase* ruller;
  } sequence[] = {{CQlmRullers::AxialGroup, 0, firstAxial},
                  {CQlmRullers::AxialGroup, 1, secondAxial},
                  {CQlmRullers::PanoramicGroup, 0, panoramic},
                  {CQlmRullers::CrossGroup, 0, cross},
                  {CQlmRullers::Group3D, 0, first3D}};
  for (int at = 0; at < 5; ++at) {
    EXPECT_EQ(this->Rullers.Locate(at).View, sequence[at].view) << at;
    EXPECT_EQ(this->Rullers.Locate(at).Index, sequence[at].index) << at;
    EXPECT_EQ(this->Rullers.GetRullerAt(at), sequence[at].ruller) << at;
  }
  // Indices below 0 or from the count upward give no group and no ruler. Setting visibility or
  // removing there changes nothing, so the count stays 5.
  for (int outside : {-1, 5}) {
    EXPECT_EQ(this->Rullers.Locate(outside).View, CQlmRullers::NoGroup);
    EXPECT_EQ(this->Rullers.GetRullerAt(outside), nullptr);
    this->Rullers.SetVisibilityAt(outside, 0);
    this->Rullers.RemoveAt(outside);
  }
  ASSERT_EQ(this->Rullers.GetCount(), 5);

  // Index 3 is the cross-section ruler and index 1 the second axial one; hiding one axial ruler
  // leaves the other shown.
  this->Rullers.SetVisibilityAt(3, 0);
  EXPECT_EQ(cross->GetVisibility(), 0);
  EXPECT_TRUE(Hidden(*cross));
  this->Rullers.SetVisibilityAt(1, 0);
  EXPECT_TRUE(Hidden(*secondAxial));
  EXPECT_TRUE(Shown(*firstAxial));

  // The cross-section ruler and the second axial one leave their own lists.
  this->Rullers.RemoveAt(3);
  this->Rullers.RemoveAt(1);
  EXPECT_EQ(this->Rullers.GetListCross()->GetCount(), 0);
  EXPECT_EQ(this->Rullers.GetListAxial()->GetCount(), 1);
  EXPECT_EQ(this->Rullers.GetRullerAt(0), firstAxial);
  EXPECT_EQ(this->Rullers.GetRullerAt(1), panoramic);
  EXPECT_EQ(this->Rullers.GetRullerAt(2), first3D);
  EXPECT_EQ(this->Rullers.GetCount(), 3);
}
