/*
 * Checks that dragging a placed tooth mesh in the axial, cross-section and panoramic views keeps
 * the preview, the committed result and the unmoved parts consistent. The fixture adds one tooth
 * through the shared geometry scene, fixes the axial and cross indexes and places it with a
 * translation and two tilts. GeomViews puts each view's outline, drag, release and cut access into
 * one table, so each test runs the same steps over all three views. A drag sets a matrix on the
 * view's cut. The release applies it to the 3D object and leaves the cut's matrices at identity.
 * RenderCuts updates the cutters so their outlines follow.
 */
#include <gtest/gtest.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GeomScene.h"
#include "ShownOutline.h"
#include "VShapedCurve.h"
#include "toolkit/vtkGeomAxial.h"
#include "toolkit/vtkGeomCross9.h"
#include "toolkit/vtkGeomPanoramic.h"

namespace {

// One tooth, slightly tilted, on the arch.
class CQlmGeomDragTest : public ::testing::Test, public GeomScene {
public:
  void SetUp() override {
    QLM_REQUIRE_TEST_DATA(ToothMesh);
    this->Teeth.SetAxialIndex(17);  // the plane z = 17 crosses the crown
    this->Teeth.SetCrossIndex(11);  // section 4 at arc 30: world x = 30
    // ASSERT in SetUp ends the test unless exactly one tooth was added, so the accessors below,
    // which all take item 0, have an item to return.
    ASSERT_EQ(this->AddTooth(), 1);
    this->PlaceTooth();
  }
  // vtkTransform premultiplies by default. The tooth is therefore tilted about x by -6 degrees
  // first, then about y by 8, then moved to (30.3, 20.2, 12).
  void PlaceTooth() {
    vtkNew<vtkTransform> placement;
    placement->Translate(30.3, 20.2, 12);
    placement->RotateY(8);
    placement->RotateX(-6);
    this->Tooth()->SetMatrix(placement->GetMatrix()->GetData());
  }
  CQlmGeom3D* Tooth() { return this->Teeth.GetList3D()->GetListItemAt(0); }
  CQlmGeomAxial* AxialCut() { return this->Teeth.GetListAxial()->GetListItemAt(0); }
  CQlmGeomCross9* CrossCut() { return this->Teeth.GetListCross()->GetListItemAt(0); }
  CQlmGeomPanoramic* PanoramicCut() { return this->Teeth.GetListPanoramic()->GetListItemAt(0); }
  // All three cutters are updated whichever view is tested, so every outline matches the tooth's
  // current matrix.
  void RenderCuts() {
    this->AxialCut()->GetCutter()->Update();
    this->CrossCut()->GetCutter()->Update();
    this->PanoramicCut()->GetCutter()->Update();
  }
};

// The cross-section entries pass section 4 to every call. The panoramic entries use the user
// matrix in place of an interaction matrix. The table hides both differences.
struct GeomView {
  const char* name;
  std::function<vtkPolyData*(CQlmGeomDragTest&)> outline;
  std::function<void(CQlmGeomDragTest&, const double*)> drag;
  std::function<void(CQlmGeomDragTest&)> release;
  std::function<CQlmGeomCut*(CQlmGeomDragTest&)> cut;
};

const std::vector<GeomView>& GeomViews() {
  static const std::vector<GeomView> views = {
      {"axial", [](auto& t) { return t.AxialCut()->GetAxialCutter()->GetOutput(); },
       [](auto& t, const double* m) { t.AxialCut()->SetInteractionMatrix(m); },
       [](auto& t) { t.AxialCut()->ApplyMotionTo3D(); }, [](auto& t) -> CQlmGeomCut* { return t.AxialCut(); }},
      {"cross-section 4", [](auto& t) { return t.CrossCut()->GetCrossCutter()->GetOutput(4); },
       [](auto& t, const double* m) { t.CrossCut()->SetInteractionMatrix(4, m); },
       [](auto& t) { t.CrossCut()->ApplyMotionTo3D(4); }, [](auto& t) -> CQlmGeomCut* { return t.CrossCut(); }},
      {"panoramic", [](auto& t) { return t.PanoramicCut()->GetPanoramicCutter()->GetOutput(); },
       [](auto& t, const double* m) { t.PanoramicCut()->SetUserMatrix(m); },
       [](auto& t) { t.PanoramicCut()->ApplyUserMatrix(); }, [](auto& t) -> CQlmGeomCut* { return t.PanoramicCut(); }},
  };
  return views;
}

// The outline shown during the drag is the outline cut after the release.
TEST_F(CQlmGeomDragTest, PreviewEqualsTheCommittedOutlineInEveryView) {
  struct Motion {
    const char* name;
    double dx, dy, degrees;
  };
  const std::vector<Motion> motions = {{"translation", 3, -2, 0}, {"rotation", 0, 0, 25}};
  for (const GeomView& view : GeomViews()) {
    for (const Motion& motion : motions) {
      SCOPED_TRACE(std::string(view.name) + ", " + motion.name);
      // The tooth is placed again each round because the previous release committed its motion to
      // the tooth.
      this->PlaceTooth();
      // The outline object is taken once and read again after the release, so the test relies on
      // the cutter updating that same output.
      vtkPolyData* outline = view.outline(*this);
      this->RenderCuts();  // the render before the drag starts
      view.drag(*this, DragElements(motion.dx, motion.dy, motion.degrees).data());
      // The preview is the outline before any recut, shown through the cut's transform while the
      // drag is still held.
      const Segments preview = Shown(outline, view.cut(*this)->GetUserTransform());
      view.release(*this);
      // Both matrices must be identity after the release, so the second Shown call draws the recut
      // outline with no extra motion.
      EXPECT_TRUE(view.cut(*this)->GetUserTransform()->GetMatrix()->IsIdentity());
      EXPECT_TRUE(view.cut(*this)->GetInteractionMatrix()->IsIdentity());
      this->RenderCuts();
      ExpectSameOutline(preview, Shown(outline, view.cut(*this)->GetUserTransform()));
    }
  }
}

TEST_F(CQlmGeomDragTest, AnIdentityDragChangesNothing) {
  for (const GeomView& view : GeomViews()) {
    SCOPED_TRACE(view.name);
    // The 1e-12 tolerance lets only rounding through.
    const std::vector<double> before = Elements(this->Tooth()->GetMatrix());
    this->RenderCuts();
    view.drag(*this, DragElements(0, 0, 0).data());
    view.release(*this);
    const std::vector<double> after = Elements(this->Tooth()->GetMatrix());
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(after[k], before[k], 1e-12);
  }
}

// A V-shaped curve: world (0, 30), (30, 10), (60, 30).
TEST_F(CQlmGeomDragTest, PanoramicSlideAcrossAVertexTurnsTheOffsetNotTheObject) {
  ASSERT_TRUE(BendIntoAV(this->Arch, this->Calculator));
  this->PanoramicCut()->SetInput(this->Image, &this->Calculator);
  // Each leg of the V runs sqrt(30² + 20²) ≈ 36.06. Half the length is therefore the vertex at
  // (30, 10), and the start lies 5 before it.
  const double half = this->Calculator.GetCurveLength() / 2.0;
  double start[3];
  BesideTheCurve(this->Calculator, half - 5, 1.5, 10, start);
  vtkNew<vtkTransform> placement;
  placement->Translate(start);
  placement->RotateX(12);
  this->Tooth()->SetMatrix(placement->GetMatrix()->GetData());
  const std::vector<double> before = Elements(this->Tooth()->GetMatrix());
  this->PanoramicCut()->GetCutter()->Update();
  // The -5 shows that the cutter counts the object's first coordinate from the curve's middle.
  EXPECT_NEAR(this->PanoramicCut()->GetPanoramicCutter()->GetObjectPosition()[0], -5, 1e-3);

  // A slide of 10 along the curve takes the object from 5 before the vertex to 5 after it, onto
  // the other leg.
  this->PanoramicCut()->SetUserMatrix(DragElements(10, 2, 0).data());
  this->PanoramicCut()->ApplyUserMatrix();
  double expected[3], after[3];
  BesideTheCurve(this->Calculator, half + 5, 1.5, 10, expected);
  this->Tooth()->GetPosition(after);
  EXPECT_NEAR(after[0], expected[0], 1e-3);
  EXPECT_NEAR(after[1], expected[1], 1e-3);
  // Height is checked on its own against 12, since only x and y are compared with the point beside
  // the curve.
  EXPECT_NEAR(after[2], 12, 1e-9);
  // Elements are row-major at 4 * row + column. Only the upper 3 x 3 block is compared, so the
  // slide may move the tooth but must not turn it.
  const std::vector<double> kept = Elements(this->Tooth()->GetMatrix());
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) EXPECT_NEAR(kept[4 * row + column], before[4 * row + column], 1e-12);
}

}  // namespace
