/*
 * Checks how one placed object, a body with three parts, is cut in the axial, cross-section and
 * panoramic views. Each view holds one cut per object, and each cut has one filter per slot, with
 * slot -1 used for the body and 0 to 2 for the parts, plus its own actors and labels. The fixture
 * inherits the scene, fixes the slice indices before adding the object and places it with a small
 * tilt. Tests run every filter through RenderCuts before reading outputs. The drag tests go
 * through a shared table of views, so the same preview-then-release sequence is checked for each
 * view.
 */
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCoordinate.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MultiPartScene.h"
#include "ShownOutline.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {

// Updates the filter first so the output reflects the current placement and indices, then returns
// the polygon data on `port`. SafeDownCast yields null if that port holds another data type.
// Cross-section cuts are read at port 4, while the other views use port 0.
vtkPolyData* Output(vtkGeomCutter* cutter, int port = 0) {
  cutter->Update();
  return vtkPolyData::SafeDownCast(cutter->GetOutputDataObject(port));
}

// One "Lima" (body and three parts), a little tilted, crossed by
// the axial plane z = 8 (the body), section 4 of the cross-sections at
// world x = 30 and the straight panoramic curve.
class CQlmMultiPartCutTest : public ::testing::Test, public MultiPartScene {
public:
  void SetUp() override {
    // Guards on the piece mesh test data before anything is built. The indices are then set before
    // Add, so the object's cuts start at axial slice 8 and cross index 11.
    QLM_REQUIRE_TEST_DATA(PieceMesh);
    this->Objects.SetAxialIndex(8);
    this->Objects.SetCrossIndex(11);
    // Stops the test here unless Add reports 1; every later accessor reads object and cut index 0.
    ASSERT_EQ(this->Add(), 1);
    this->Place();
  }
  void Place() {
    // With VTK's default pre-multiply order, the X rotation applies to the object first, then the
    // Y rotation, then the shift. Place is called again by the drag test to undo the previous
    // release.
    vtkNew<vtkTransform> placement;
    placement->Translate(30.1, 20, 2);
    placement->RotateY(2);
    placement->RotateX(-2);
    // SetMatrix receives the 16 doubles of the 4x4 matrix in VTK's row-major order.
    this->Object(0)->SetMatrix(placement->GetMatrix()->GetData());
  }
  // Every filter of the three cuts run, as a render does.
  void RenderCuts() {
    // Updates all four filters of each view, slot -1 through 2, as a render would. The
    // parked-label test reads label positions afterwards without calling Output.
    for (CQlmMultiPartCut* cut : this->Cuts()) {
      for (int slot = -1; slot < 3; ++slot) cut->GetCutter(slot)->Update();
    }
  }
  // Returns the cuts of object 0 only, in the order axial, cross-section, panoramic.
  std::vector<CQlmMultiPartCut*> Cuts() { return {this->AxialCut(0), this->CrossCut(0), this->PanoramicCut(0)}; }
};

TEST_F(CQlmMultiPartCutTest, EachViewCutsTheBodyAndEveryPartWithTheFamilyFilters) {
  // Adds a second object to the axial window's list, passing a zero-filled array of three doubles.
  // Its returned index 1 is then used for every cut lookup.
  ASSERT_EQ(this->Objects.AddObject(&this->Axial, std::vector<double>(3).data(), "Endo B", " 11", "Broca", 0, -1), 1);
  CQlmEndoImpAxial* axial = this->AxialCut(1);
  // Expects three part filters besides the body: slots -1 to 2 make four filters, so
  // GetCutterCount leaves out the body slot.
  EXPECT_EQ(axial->GetCutterCount(), 3);
  // Each view builds its filters from its own class family for the same object.
  EXPECT_STREQ(axial->GetCutter()->GetClassName(), "vtkEndoImpAxial");
  EXPECT_STREQ(this->CrossCut(1)->GetCutter(1)->GetClassName(), "vtkEndoImpCross9");
  EXPECT_STREQ(this->PanoramicCut(1)->GetCutter(0)->GetClassName(), "vtkEndoImpPanoramic");
  // Part actors map back to their slot. The body actor gives -1 from FindPartByActor, yet it still
  // counts as owned.
  EXPECT_EQ(axial->FindPartByActor(axial->GetActor(1)), 1);
  EXPECT_EQ(axial->FindPartByActor(axial->GetActor()), -1);
  EXPECT_TRUE(axial->OwnsActor(axial->GetActor()));
  // For the cross-section cut, the second argument to GetActor picks a section. The part actor
  // found there must also be held by the cross window.
  EXPECT_EQ(this->CrossCut(1)->FindPartByActor(this->CrossCut(1)->GetActor(0, 8)), 0);
  EXPECT_TRUE(this->Cross.Holds(8, 2, this->CrossCut(1)->GetActor(1, 8)));
  EXPECT_TRUE(this->Axial.Holds(2, axial->GetActor(1)));
  EXPECT_TRUE(this->Panoramic.Holds(2, this->PanoramicCut(1)->GetActor(0)));
  // Object 2's body and part slot 1, at font size + 4.
  EXPECT_STREQ(axial->GetCutter()->GetTextMapper()->GetInput(), "2");
  // Labels are numbered from 1: object index 1 reads "2", and its part slot 1 reads "2-2".
  EXPECT_STREQ(axial->GetCutter(1)->GetTextMapper()->GetInput(), "2-2");
  EXPECT_EQ(axial->GetCutter(1)->GetTextMapper()->GetFontSize(), 16);
  this->RenderCuts();
  // Each view's plane must cross object 0: the axial body, the cross-section part slot 2 at
  // section 4 and the panoramic part slot 1 each give at least one line.
  EXPECT_GT(Output(this->AxialCut(0)->GetCutter())->GetNumberOfLines(), 0);
  EXPECT_GT(Output(this->CrossCut(0)->GetCutter(2), 4)->GetNumberOfLines(), 0);
  EXPECT_GT(Output(this->PanoramicCut(0)->GetCutter(1))->GetNumberOfLines(), 0);
}

// A hidden part's outline and label stay hidden in every view, whatever
// the object's visibility and the label setting do (the cross-sections included).
TEST_F(CQlmMultiPartCutTest, AHiddenPartStaysHiddenInEveryView) {
  // Runs the same sequence on each view. The trace names the body filter's class, so a failure
  // shows which view broke.
  for (CQlmMultiPartCut* cut : this->Cuts()) {
    SCOPED_TRACE(cut->GetCutter()->GetClassName());
    // Hides part 1 before the label setting and before an off-and-on of the whole object; neither
    // may show the part again.
    cut->SetPartVisibility(1, 0);
    cut->SetVisibilityNumber(1);
    cut->SetVisibility(0);
    cut->SetVisibility(1);
    // Part 1's actor and label stay off, while part 0 and the body keep both.
    EXPECT_EQ(cut->GetActor(1)->GetVisibility(), 0);
    EXPECT_EQ(cut->GetCutter(1)->GetLabelVisible(), 0);
    EXPECT_EQ(cut->GetActor(0)->GetVisibility(), 1);
    EXPECT_EQ(cut->GetCutter(0)->GetLabelVisible(), 1);
    EXPECT_EQ(cut->GetCutter()->GetLabelVisible(), 1);
    // With numbers off, the body label hides but its outline stays.
    cut->SetVisibilityNumber(0);
    EXPECT_EQ(cut->GetCutter()->GetLabelVisible(), 0);
    EXPECT_EQ(cut->GetActor()->GetVisibility(), 1);
    // Showing part 1 again restores its outline, but its label follows the number setting, which
    // is now off.
    cut->SetPartVisibility(1, 1);
    EXPECT_EQ(cut->GetActor(1)->GetVisibility(), 1);
    EXPECT_EQ(cut->GetCutter(1)->GetLabelVisible(), 0);
  }
  // Each loop pass ends with part 1 shown, so the axial cut's part is visible. The object's own
  // part actor is not touched by the per-view calls.
  EXPECT_EQ(this->AxialCut(0)->GetActor(1)->GetVisibility(), 1);
  EXPECT_EQ(this->Object(0)->GetActor(1)->GetVisibility(), 1);  // the other views keep the part
}

// In single-section mode the parts get the shift too: section 4 equals a fresh cut at the new centre.
TEST_F(CQlmMultiPartCutTest, SingleSectionScrollingEqualsFreshCuts) {
  // With single-section mode on, scrolling to 12 and back to 11 must leave the cut exactly as a
  // new cut made at 11, for the body and every part.
  this->Objects.SetSingleCrossSection(1);
  this->Objects.SetCrossIndex(12);
  this->RenderCuts();
  this->Objects.SetCrossIndex(11);
  this->RenderCuts();
  // Builds a separate cut for the same object to give the reference outlines; it is owned here and
  // deleted at scope end.
  std::unique_ptr<CQlmEndoImpCross9> fresh{CQlmEndoImpCross9::CreateObject()};
  fresh->SetObject(this->Object(0));
  fresh->SetInput(this->Image, &this->Calculator, 2.0f);
  fresh->SetCrossIndex(11);
  for (int slot = -1; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    vtkPolyData* scrolled = Output(this->CrossCut(0)->GetCutter(slot), 4);
    vtkPolyData* expected = Output(fresh->GetCutter(slot), 4);
    ASSERT_GT(expected->GetNumberOfLines(), 0);
    // An identity transform makes Shown compare the outlines in the filters' own coordinates.
    vtkNew<vtkTransform> identity;
    ExpectSameOutline(Shown(scrolled, identity), Shown(expected, identity));
  }
  // Leaving single-section mode must bring back neighbouring sections: 3 and 5 together hold
  // points again.
  this->Objects.SetSingleCrossSection(0);
  this->RenderCuts();
  EXPECT_GT(Output(this->CrossCut(0)->GetCutter(2), 3)->GetNumberOfPoints() +
                Output(this->CrossCut(0)->GetCutter(2), 5)->GetNumberOfPoints(),
            0);
}

// Holds one row per view for the drag tests. `port` is the output to read (section 4 for
// cross-sections), `drag` sets the preview matrix and `release` commits it, each through that
// view's own calls.
struct MultiPartView {
  const char* name;
  int port;
  std::function<CQlmMultiPartCut*(CQlmMultiPartCutTest&)> cut;
  std::function<void(CQlmMultiPartCutTest&, const double*)> drag;
  std::function<void(CQlmMultiPartCutTest&)> release;
};

const std::vector<MultiPartView>& MultiPartViews() {
  // Builds the table once, on first use. The lambdas take the fixture so they can reach its cuts.
  static const std::vector<MultiPartView> views = {
      {"axial", 0, [](auto& t) -> CQlmMultiPartCut* { return t.AxialCut(0); },
       [](auto& t, const double* m) { t.AxialCut(0)->SetInteractionMatrix(m); },
       [](auto& t) { t.AxialCut(0)->ApplyMotionTo3D(); }},
      {"cross-section 4", 4, [](auto& t) -> CQlmMultiPartCut* { return t.CrossCut(0); },
       [](auto& t, const double* m) { t.CrossCut(0)->SetInteractionMatrix(4, m); },
       [](auto& t) { t.CrossCut(0)->ApplyUserMatrix(4); }},
      {"panoramic", 0, [](auto& t) -> CQlmMultiPartCut* { return t.PanoramicCut(0); },
       [](auto& t, const double* m) { t.PanoramicCut(0)->SetUserMatrix(m); },
       [](auto& t) { t.PanoramicCut(0)->ApplyMotionTo3D(); }},
  };
  return views;
}

// All outlines move together while dragging, and the release cuts them where the preview showed them.
TEST_F(CQlmMultiPartCutTest, PreviewOfBodyAndPartsEqualsTheCommittedOutlines) {
  for (const MultiPartView& view : MultiPartViews()) {
    // Tries two motions per view. Place and RenderCuts restore the starting pose before each,
    // since the previous release moved the object.
    for (const auto& motion : {DragElements(3, -2, 0), DragElements(0, 0, 25)}) {
      SCOPED_TRACE(view.name);
      this->Place();
      this->RenderCuts();
      view.drag(*this, motion.data());
      CQlmMultiPartCut* cut = view.cut(*this);
      // Body and part 2 actors must share one user transform, so the preview moves every outline
      // together.
      EXPECT_EQ(cut->GetActor(2, view.port)->GetUserTransform(), cut->GetActor(-1, view.port)->GetUserTransform());
      std::vector<Segments> previews;
      for (int slot = -1; slot < 3; ++slot)
        previews.push_back(Shown(Output(cut->GetCutter(slot), view.port), cut->GetUserTransform()));
      view.release(*this);
      // Releasing must reset the interaction matrix to identity; the identity-drag test checks
      // that the object's matrix takes the motion.
      EXPECT_TRUE(cut->GetInteractionMatrix()->IsIdentity());
      this->RenderCuts();
      for (int slot = -1; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        vtkPolyData* outline = Output(cut->GetCutter(slot), view.port);
        // Skips a slot whose outline is empty both before and after release, as it crosses nothing
        // here. An outline present on only one side still fails.
        if (previews[slot + 1].empty() && outline->GetNumberOfLines() == 0) continue;
        ExpectSameOutline(previews[slot + 1], Shown(outline, cut->GetUserTransform()));
      }
    }
  }
}

TEST_F(CQlmMultiPartCutTest, ParkedLabelsStayWhileDragging) {
  // Renders once so the body's nine section labels get their positions.
  this->RenderCuts();
  vtkGeomCross9* body = static_cast<vtkGeomCross9*>(this->CrossCut(0)->GetCutter());
  int parked = -1, shown = -1;
  // Finds the first parked label, at ParkedX, and the first placed label. Both must exist for the
  // checks to mean anything.
  for (int k = 0; k < 9; ++k) {
    const double x = body->GetLabelActor(k)->GetPositionCoordinate()->GetValue()[0];
    if (x == vtkGeomCutter::ParkedX && parked < 0) parked = k;
    if (x != vtkGeomCutter::ParkedX && shown < 0) shown = k;
  }
  ASSERT_GE(parked, 0);
  ASSERT_GE(shown, 0);
  const double before = body->GetLabelActor(shown)->GetPositionCoordinate()->GetValue()[0];
  // Previews a drag of section 4: the placed label must follow by +2 in x, while the parked one
  // stays at ParkedX.
  this->CrossCut(0)->SetInteractionMatrix(4, DragElements(2, 0, 0).data());
  EXPECT_EQ(body->GetLabelActor(parked)->GetPositionCoordinate()->GetValue()[0], vtkGeomCutter::ParkedX);
  EXPECT_NEAR(body->GetLabelActor(shown)->GetPositionCoordinate()->GetValue()[0], before + 2, 1e-6);
}

TEST_F(CQlmMultiPartCutTest, AnIdentityDragChangesNothing) {
  for (const MultiPartView& view : MultiPartViews()) {
    SCOPED_TRACE(view.name);
    // Captures the object's 16 matrix values before each view's render and drag.
    const std::vector<double> before = Elements(this->Object(0)->GetMatrix());
    this->RenderCuts();
    view.drag(*this, DragElements(0, 0, 0).data());
    view.release(*this);
    // An identity drag and its release must leave every element unchanged to within 1e-12, in all
    // three views.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(this->Object(0)->GetMatrix()->GetData()[k], before[k], 1e-12);
  }
}

}  // namespace
