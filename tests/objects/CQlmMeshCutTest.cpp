/*
 * Compares the mesh cuts with the implant cuts and checks the mesh cuts' own rendering state. For
 * the axial and nine-section cuts, the same setters are applied to a mesh cut and an implant cut
 * on the scene's image and arch. Their indexes, optimize flag and cutter matrices must match after
 * each step. The other tests take one cut at a time: colour, highlight, visibility and adding to
 * and removing from the cross window; a user matrix turned about a pivot; and the panoramic cut of
 * a sphere on the arch, in normal and thick mode.
 */
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>

#include <vector>

#include "ImplantScene.h"
#include "ShownOutline.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplantCross9.h"
#include "objects/CQlmMeshCutAxial.h"
#include "objects/CQlmMeshCutCross9.h"
#include "objects/CQlmMeshCutPanoramic.h"
#include "toolkit/vtkImplantAxial.h"
#include "toolkit/vtkImplantCross9.h"
#include "toolkit/vtkPolyDataCutterAxial.h"
#include "toolkit/vtkPolyDataCutterCross9.h"
#include "toolkit/vtkPolyDataCutterPanoramic.h"

namespace {

// ImplantScene supplies the Image, the Calculator and the Cross and Panoramic windows used below.
class CQlmMeshCutTest : public ::testing::Test, public ImplantScene {};

// The mesh cuts place their planes by the same rules as the implant cuts.
TEST_F(CQlmMeshCutTest, AxialPlaneFollowsTheImplantRules) {
  CQlmMeshCutAxial mesh;
  CQlmImplantAxial implant;
  // Both cuts are given the same image twice, so any effect of a repeated SetInput must also
  // match.
  for (int step = 0; step < 2; ++step) {
    mesh.SetInput(this->Image);
    implant.SetInput(this->Image);
  }
  EXPECT_EQ(mesh.GetAxialIndex(), 0);
  // The list includes 40, 41 and -1 and repeats 7. Only equality between the two cuts is checked,
  // not the resulting index values.
  for (int index : {7, 40, 41, -1, 7, 0}) {
    SCOPED_TRACE(index);
    mesh.SetAxialIndex(index);
    implant.SetAxialIndex(index);
    EXPECT_EQ(mesh.GetAxialIndex(), implant.GetAxialIndex());
    EXPECT_EQ(Elements(mesh.GetAxialCutter()->GetTransformCutter()->GetMatrix()),
              Elements(implant.GetAxialCutter()->GetTransformCutter()->GetMatrix()));
  }
}

TEST_F(CQlmMeshCutTest, SectionsFollowTheImplantRules) {
  CQlmMeshCutCross9 mesh;
  CQlmImplantCross9 implant;
  mesh.SetInput(this->Image, &this->Calculator, 2.0f);
  implant.SetInput(this->Image, &this->Calculator, 2.0f);
  struct Step {
    const char* name;
    void (*apply)(CQlmMeshCutCross9&, CQlmImplantCross9&);
  };
  // The steps run in order and build on each other, so each check sees the state left by every
  // earlier step.
  const std::vector<Step> steps = {
      {"index 11", [](auto& m, auto& i) { m.SetCrossIndex(11), i.SetCrossIndex(11); }},
      {"index 13", [](auto& m, auto& i) { m.SetCrossIndex(13), i.SetCrossIndex(13); }},
      {"index beyond", [](auto& m, auto& i) { m.SetCrossIndex(23), i.SetCrossIndex(23); }},
      {"spacing 4", [](auto& m, auto& i) { m.SetCrossSpacing(4.0f), i.SetCrossSpacing(4.0f); }},
      {"single", [](auto& m, auto& i) { m.SetSingleCrossSection(1), i.SetSingleCrossSection(1); }},
      {"single index 2", [](auto& m, auto& i) { m.SetCrossIndex(2), i.SetCrossIndex(2); }},
      {"nine again", [](auto& m, auto& i) { m.SetSingleCrossSection(0), i.SetSingleCrossSection(0); }},
      {"index 5", [](auto& m, auto& i) { m.SetCrossIndex(5), i.SetCrossIndex(5); }},
      // A hidden cut may miss shifts: the next index change cuts all nine afresh.
      {"hidden, index 6",
       [](auto& m, auto& i) { m.SetVisibility(0), i.SetVisibility(0), m.SetCrossIndex(6), i.SetCrossIndex(6); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply(mesh, implant);
    EXPECT_EQ(mesh.GetCrossIndex(), implant.GetCrossIndex());
    EXPECT_EQ(mesh.GetLargestIndex(), implant.GetLargestIndex());
    EXPECT_EQ(mesh.GetCrossCutter()->GetOptimize(), implant.GetCrossCutter()->GetOptimize());
    // All nine section matrices are compared after every step, not only the current one.
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(Elements(mesh.GetCrossCutter()->GetMatrixCutter(k)),
                Elements(implant.GetCrossCutter()->GetMatrixCutter(k)))
          << "section " << k;
    }
  }
}

TEST_F(CQlmMeshCutTest, ColourHighlightVisibilityAndLayers) {
  CQlmMeshCutCross9 cut;
  cut.SetWindow(&this->Cross);
  cut.AddToRenderer();
  // AddToRenderer places each of the nine actors in the cross window, checked section by section.
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(this->Cross.Holds(k, 2, cut.GetActor(k))) << k;
  EXPECT_TRUE(cut.OwnsActor(cut.GetActor(8)));
  // OwnsActor is true for the cut's own actors and false for nullptr.
  EXPECT_FALSE(cut.OwnsActor(nullptr));

  cut.SetColor(0.2f, 0.4f, 0.6f);
  double color[3];
  cut.GetActor(3)->GetProperty()->GetColor(color);
  EXPECT_NEAR(color[2], 0.6, 1e-6);
  // The highlight replaces the colour, with red at 1 and blue at 0.3. Switching it off brings back
  // the 0.2 red, so the set colour is kept apart from the highlight.
  cut.SetHighlight(1);
  cut.GetActor(3)->GetProperty()->GetColor(color);
  EXPECT_NEAR(color[0], 1.0, 1e-6);
  EXPECT_NEAR(color[2], 0.3, 1e-6);
  cut.SetHighlight(0);
  cut.GetActor(3)->GetProperty()->GetColor(color);
  EXPECT_NEAR(color[0], 0.2, 1e-6);

  cut.SetVisibility(0);
  EXPECT_EQ(cut.GetActor(0)->GetVisibility(), 0);
  cut.SetVisibility(1);
  EXPECT_EQ(cut.GetActor(0)->GetVisibility(), 1);

  cut.RemoveFromRenderer();
  EXPECT_FALSE(this->Cross.Holds(4, 2, cut.GetActor(4)));
}

TEST_F(CQlmMeshCutTest, UserMatrixTurnsAboutThePivotAndResets) {
  CQlmMeshCutAxial cut;
  vtkNew<vtkTransform> turn;
  // vtkTransform premultiplies by default, so the translation is applied before the turn and (1,
  // 0, 0) comes out as (0, 1, 0).
  turn->RotateZ(90);
  turn->Translate(1, 0, 0);
  const double pivot[3] = {5, 2, 0};
  cut.SetUserMatrixAbout(pivot, turn->GetMatrix());
  double moved[3];
  cut.GetUserTransform()->TransformPoint(pivot, moved);
  // The pivot moves only by the matrix's translation, turned: (5, 2) + (0, 1).
  EXPECT_NEAR(moved[0], 5, 1e-9);
  EXPECT_NEAR(moved[1], 3, 1e-9);
  // The actor holds the cut's own user transform object, so a change to that transform shows on
  // the actor.
  EXPECT_EQ(cut.GetActor()->GetUserTransform(), cut.GetUserTransform());
  cut.ResetUserMatrix();
  EXPECT_TRUE(cut.GetUserTransform()->GetMatrix()->IsIdentity());
}

TEST_F(CQlmMeshCutTest, PanoramicCutFollowsTheCurveAndThickMode) {
  vtkNew<vtkSphereSource> sphere;
  sphere->SetCenter(30, 20, 19.5);  // on the arch, in the volume's middle
  sphere->SetRadius(3);
  CQlmMeshCutPanoramic cut;
  cut.SetWindow(&this->Panoramic);
  cut.SetInputConnection(sphere->GetOutputPort());
  cut.SetInput(this->Image, &this->Calculator);
  cut.AddToRenderer();
  EXPECT_TRUE(this->Panoramic.Holds(2, cut.GetActor()));
  vtkPolyDataCutterPanoramic* cutter = cut.GetPanoramicCutter();
  // The cutter holds the calculator's curve data itself, the same pointer.
  EXPECT_EQ(cutter->GetPanoramicLine(), this->Calculator.GetCurvePolyData());
  EXPECT_DOUBLE_EQ(cutter->GetLimitY(), 40.0);
  cutter->Update();
  double bounds[6];
  cutter->GetOutput()->GetBounds(bounds);
  // The cut spans about 3 on either side of 0 along x, which is the sphere's radius. The 0.2
  // tolerance allows for the sphere's facets.
  EXPECT_NEAR(bounds[0], -3, 0.2);
  EXPECT_NEAR(bounds[1], 3, 0.2);

  // Thick mode reaches the cutter and makes the actor 0.3 opaque. Leaving it restores full
  // opacity.
  cut.SetThick(1);
  EXPECT_EQ(cutter->GetThick(), 1);
  EXPECT_DOUBLE_EQ(cut.GetActor()->GetProperty()->GetOpacity(), 0.3);
  cut.SetThick(0);
  EXPECT_DOUBLE_EQ(cut.GetActor()->GetProperty()->GetOpacity(), 1.0);
}

}  // namespace
