/*
 * Tests the plane and curve cutters against one another on a placed cylinder mesh. The axial
 * cutter must match a direct QlmPlanarCut of the same mesh and plane. The sectioned cross cutter
 * must give, after a scrolled update, exactly what a freshly built cutter gives. The panoramic
 * cutter must match vtkImplantPanoramic's outline in thin mode and choose the nearest segment in
 * thick mode. Every cutter reads the mesh through the pipeline, so moving the placement transform
 * after a cut is picked up on the next Update.
 */
#include <gtest/gtest.h>
#include <vtkCylinderSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <string>
#include <utility>
#include <vector>

#include "ToolkitFixtures.h"
#include "toolkit/QlmPlanarCut.h"
#include "toolkit/vtkImplantPanoramic.h"
#include "toolkit/vtkPolyDataCutterAxial.h"
#include "toolkit/vtkPolyDataCutterCross9.h"
#include "toolkit/vtkPolyDataCutterPanoramic.h"
#include "toolkit/vtkRingCutterPanoramic.h"

namespace {

// A cylinder of radius 2 along world z from -5 to 5, moved by `placement`.
struct Mesh {
  // The fixed upright rotation lives in its own filter, so a test moves the mesh through placement
  // alone. Both transforms sit in the pipeline, so later edits to placement reach each cutter on
  // Update.
  Mesh() {
    cylinder->SetRadius(2.0);
    cylinder->SetHeight(10.0);
    cylinder->SetResolution(24);
    upright->RotateX(90.0);
    stand->SetInputConnection(cylinder->GetOutputPort());
    stand->SetTransform(upright);
    placed->SetInputConnection(stand->GetOutputPort());
    placed->SetTransform(placement);
  }
  vtkNew<vtkCylinderSource> cylinder;
  vtkNew<vtkTransform> upright, placement;
  vtkNew<vtkTransformPolyDataFilter> stand, placed;
};

TEST(vtkPolyDataCutterAxial, CutsByItsPlaneAndFollowsTheMesh) {
  Mesh mesh;
  mesh.placement->RotateY(20);
  vtkNew<vtkPolyDataCutterAxial> cutter;
  cutter->SetInputConnection(mesh.placed->GetOutputPort());
  cutter->GetTransformCutter()->Translate(0, 0, 1.5);
  cutter->GetTransformCutter()->RotateX(180);
  cutter->Update();
  mesh.placed->Update();
  vtkNew<vtkPolyData> engine;
  // The reference cut uses the same mesh output and plane matrix, and the two results must give
  // the same coordinates.
  QlmPlanarCut::Cut(mesh.placed->GetOutput(), cutter->GetTransformCutter()->GetMatrix(), engine);
  EXPECT_GT(engine->GetNumberOfLines(), 0);
  EXPECT_EQ(Coordinates(cutter->GetOutput()), Coordinates(engine));

  // The placement changes after the first cut, so the second Update has to rerun the cut on the
  // moved mesh.
  mesh.placement->Translate(30, 0, 0);
  cutter->Update();
  double bounds[6];
  cutter->GetOutput()->GetBounds(bounds);
  EXPECT_GT(bounds[0], 25.0);
}

TEST(vtkPolyDataCutterAxial, NoInputOrMissedPlaneGivesNothing) {
  vtkNew<vtkPolyDataCutterAxial> cutter;
  cutter->Update();
  EXPECT_EQ(cutter->GetOutput()->GetNumberOfCells(), 0);
  Mesh mesh;
  cutter->SetInputConnection(mesh.placed->GetOutputPort());
  // The cylinder reaches only z 5, so a plane at z 6 misses it and leaves no cells.
  cutter->GetTransformCutter()->Translate(0, 0, 6);
  cutter->Update();
  EXPECT_EQ(cutter->GetOutput()->GetNumberOfCells(), 0);
}

// RotateY(90) turns each section plane to face along x, and the translation moves it to x = start
// + 0.5 k, so neighbouring sections lie 0.5 apart.
void PlaceSections(vtkPolyDataCutterCross9* cutter, double start) {
  for (int k = 0; k < vtkPolyDataCutterCross9::Sections; ++k) {
    vtkNew<vtkTransform> section;
    section->Translate(start + 0.5 * k, 0, 0);
    section->RotateY(90);
    cutter->SetMatrixCutter(k, section->GetMatrix()->GetData());
  }
}

// The first layout starts at -2, and a shift of n sections moves the start by 0.5 n: shift 3 lands
// at -0.5, shift -2 at -3 and shift 9 at 2.5. The -1.3 start does not match its shift, and in the
// last case the mesh moves as well. In every case the result must equal a fresh cut.
TEST(vtkPolyDataCutterCross9, ScrolledSectionsEqualAFreshCut) {
  struct Case {
    const char* name;
    double start;
    int shift;
    bool moveBefore;
  };
  const std::vector<Case> cases = {
      {"shift 3", -0.5, 3, false},  {"shift -2", -3.0, -2, false}, {"shift 9", 2.5, 9, false},
      {"wrong shift", -1.3, 3, false}, {"mesh moved before the scroll", -0.5, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    mesh.placement->RotateX(15);
    vtkNew<vtkPolyDataCutterCross9> cutter;
    cutter->SetInputConnection(mesh.placed->GetOutputPort());
    PlaceSections(cutter, -2.0);
    cutter->Update();
    if (c.moveBefore) mesh.placement->Translate(0.2, 0, 0);
    cutter->SetOptimize(c.shift);
    PlaceSections(cutter, c.start);
    cutter->Update();
    // The scroll amount is used up by the Update and reset to 0.
    EXPECT_EQ(cutter->GetOptimize(), 0);
    vtkNew<vtkPolyDataCutterCross9> fresh;
    fresh->SetInputConnection(mesh.placed->GetOutputPort());
    PlaceSections(fresh, c.start);
    fresh->Update();
    for (int k = 0; k < vtkPolyDataCutterCross9::Sections; ++k) {
      EXPECT_EQ(Coordinates(cutter->GetOutput(k)), Coordinates(fresh->GetOutput(k))) << "section " << k;
    }
  }
}

TEST(vtkPolyDataCutterCross9, OutOfRangeSectionsAreIgnored) {
  vtkNew<vtkPolyDataCutterCross9> cutter;
  const double elements[16] = {};
  // Indexes 9 and -1 are rejected: the matrix passed reaches no section, and section 0 keeps its
  // identity matrix.
  cutter->SetMatrixCutter(9, elements);
  cutter->SetMatrixCutter(-1, elements);
  EXPECT_EQ(cutter->GetMatrixCutter(9), nullptr);
  EXPECT_TRUE(cutter->GetMatrixCutter(0)->IsIdentity());
}

TEST(vtkPolyDataCutterPanoramic, ThinCutEqualsTheImplantOutline) {
  auto curve = Curve({{-20, 0}, {0, 5}, {20, 0}});
  Mesh mesh;
  mesh.placement->Translate(-6, -1.5, 0);
  vtkNew<vtkPolyDataCutterPanoramic> cutter;
  cutter->SetInputConnection(mesh.placed->GetOutputPort());
  cutter->SetPanoramicLine(curve);
  cutter->SetLimitY(40);
  cutter->Update();
  vtkNew<vtkImplantPanoramic> implant;
  implant->SetInputConnection(0, mesh.placed->GetOutputPort());
  implant->SetVisibilityScrewLine(0);
  implant->SetPanoramicLine(curve);
  implant->SetLimitY(40);
  implant->Update();
  EXPECT_GT(cutter->GetOutput()->GetNumberOfLines(), 0);
  EXPECT_EQ(Coordinates(cutter->GetOutput()), Coordinates(implant->GetOutputScrew()));

  // Without a curve there is nothing to unroll onto, so the output is emptied.
  cutter->SetPanoramicLine(nullptr);
  cutter->Update();
  EXPECT_EQ(cutter->GetOutput()->GetNumberOfCells(), 0);
}

TEST(vtkPolyDataCutterPanoramic, ThickProjectionTakesTheNearestSegment) {
  // Two segments meeting at a right angle; the mesh stands near the second.
  auto curve = Curve({{0, 0}, {10, 0}, {10, -10}});
  Mesh mesh;
  mesh.placement->Translate(12, 6, 0);
  vtkNew<vtkPolyDataCutterPanoramic> plain;
  plain->SetInputConnection(mesh.placed->GetOutputPort());
  plain->SetPanoramicLine(curve);
  plain->SetThick(1);
  plain->Update();
  // The placed mesh is updated by hand so its polygons can be counted.
  mesh.placed->Update();
  EXPECT_EQ(plain->GetOutput()->GetNumberOfPolys(), mesh.placed->GetOutput()->GetNumberOfPolys());
  double bounds[6];
  plain->GetOutput()->GetBounds(bounds);
  // Second segment's strip: the axis lies 6 mm along it, at arc 16 of 20: unrolled x = 6.
  EXPECT_NEAR((bounds[0] + bounds[1]) / 2, 6.0, 1e-6);

  // The ring cutter unrolls through the segment nearest to its implant's platform instead.
  vtkNew<vtkRingCutterPanoramic> ring;
  vtkNew<vtkMatrix4x4> implant;
  // The implant matrix is a pure translation to (4, -1).
  implant->SetElement(0, 3, 4);
  implant->SetElement(1, 3, -1);
  ring->SetMatrixImplant(implant);
  ring->SetInputConnection(mesh.placed->GetOutputPort());
  ring->SetPanoramicLine(curve);
  ring->SetThick(1);
  ring->Update();
  ring->GetOutput()->GetBounds(bounds);
  // First segment's strip, extended: arc 12 of 20, unrolled x = 2.
  EXPECT_NEAR((bounds[0] + bounds[1]) / 2, 2.0, 1e-6);
  // Editing the given matrix in place must raise the ring cutter's MTime, so the edit leads to a
  // new cut.
  const vtkMTimeType before = ring->GetMTime();
  implant->SetElement(0, 3, 5);
  EXPECT_GT(ring->GetMTime(), before);
}

}  // namespace
