/*
 * Exercises the 3D interactor on a 400 x 300 view whose camera sits at z = 100, looking at the
 * origin with a clipping range of 1 to 1000. Most tests round-trip points through WorldToDisplay
 * and DisplayToWorld, so a camera move is judged by where a world point lands on screen
 * afterwards, not by raw camera values. Other tests drive the standard views, the pick search and
 * the object moves. They read the outcome from the interactor's record: PickedActor, PivotPoint,
 * CursorPoint and the frame and object transforms.
 */
#include <gtest/gtest.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkMath.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>

#include <cmath>
#include <functional>
#include <memory>

#include "QlmSceneFixtures.h"
#include "views/CQlm3DInteractor.h"
#include "views/CQlm3DWindow.h"
#include "views/QlmInteraction.h"

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

class CQlm3DInteractorTest : public ::testing::Test {
protected:
  void SetUp() override {
    this->Window.reset(CQlm3DWindow::New(2));
    this->Window->RenderWindow->SetSize(Width, Height);
    this->Interactor.reset(CQlm3DInteractor::New());
    this->Interactor->SetWindow(this->Window.get());
    this->Camera()->SetPosition(0, 0, 100);
    this->Camera()->SetClippingRange(1, 1000);
  }

  vtkCamera* Camera() { return this->Window->Renderer3->GetActiveCamera(); }

  // A unit cube about the origin shown in the pick renderer.
  void AddCube() {
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    this->Window->Renderer3->AddActor(actor);
  }
  CQlmInteractorStruct* Record() { return this->Interactor->GetRecord(); }

  // Only x and y are compared; the depth that WorldToDisplay returns is ignored.
  void ExpectOnScreenAt(const double world[3], double x, double y, double tolerance) {
    double display[3];
    this->Interactor->WorldToDisplay(world[0], world[1], world[2], display);
    EXPECT_NEAR(display[0], x, tolerance);
    EXPECT_NEAR(display[1], y, tolerance);
  }

  std::unique_ptr<CQlm3DWindow> Window;
  std::unique_ptr<CQlm3DInteractor> Interactor;
};

TEST_F(CQlm3DInteractorTest, PanKeepsTheGrabbedPointUnderThePointer) {
  struct Case {
    double scale;
    double up[3];
    int from[2];
    int to[2];
  };
  // The second case drags from near one corner to the opposite one at a small scale. The third
  // uses a tilted, unnormalised view-up, so the pan must follow the camera's own screen axes.
  const Case cases[] = {{60, {0, 1, 0}, {200, 150}, {260, 110}},
                        {12.5, {0, 1, 0}, {10, 290}, {390, 5}},
                        {60, {1, 1, 0}, {300, 40}, {120, 200}}};
  for (const Case& c : cases) {
    this->Camera()->SetParallelScale(c.scale);
    this->Camera()->SetViewUp(c.up);
    double focus[3];
    double focusDisplay[3];
    this->Camera()->GetFocalPoint(focus);
    this->Interactor->WorldToDisplay(focus[0], focus[1], focus[2], focusDisplay);
    double grabbed[4];
    // Converting at the focal point's display depth puts the grabbed point in the plane through
    // the focus that faces the camera.
    this->Interactor->DisplayToWorld(c.from[0], c.from[1], focusDisplay[2], grabbed);

    // The styles pass the new pointer first, then the last one.
    this->Interactor->Pan(c.to[0], c.to[1], c.from[0], c.from[1]);
    // A tolerance of 0.01 pixels demands an exact mapping of the pointer, not a near one.
    this->ExpectOnScreenAt(grabbed, c.to[0], c.to[1], 0.01);
  }
}

TEST_F(CQlm3DInteractorTest, PivotMovesKeepThePivotOnScreen) {
  // PivotPoint holds four floats, so the pivot is given with w = 1.
  const float pivot[4] = {20.0f, -10.0f, 0.0f, 1.0f};
  std::copy(pivot, pivot + 4, this->Record()->PivotPoint);
  double pivotWorld[3] = {pivot[0], pivot[1], pivot[2]};
  double before[3];
  // The pivot's screen position before any move is the reference for every move, within one pixel.
  this->Interactor->WorldToDisplay(pivot[0], pivot[1], pivot[2], before);

  const std::function<void()> moves[] = {[this] { this->Interactor->ZoomAboutPivot(0, 15); },
                                         [this] { this->Interactor->ZoomAboutPivot(0, -30); },
                                         [this] { this->Interactor->RotateAboutPivot(25, -12); },
                                         [this] { this->Interactor->RollAboutPivot(300, 200, 250, 260); }};
  // The moves run in sequence without a reset, so each one starts from the camera that the
  // previous move left.
  for (const auto& move : moves) {
    move();
    this->ExpectOnScreenAt(pivotWorld, before[0], before[1], 1.0);
  }
}

TEST_F(CQlm3DInteractorTest, DragZoomChangesTheScaleByTheDragAlongTheViewHeight) {
  this->Camera()->SetParallelScale(40);
  // With Height 300, the exponent is 10 x 30 / 150 = 2, so the scale becomes 40 / 1.21, about
  // 33.06.
  this->Interactor->ZoomAboutCenter(0, 30);
  // 1.1 ^ (10 x 30 / 150): dragging up zooms in.
  EXPECT_NEAR(this->Camera()->GetParallelScale(), 40 / std::pow(1.1, 2.0), 1e-9);
}

TEST_F(CQlm3DInteractorTest, ZoomStepsInThenOutReturnTheCamera) {
  const std::pair<std::function<void()>, std::function<void()>> steps[] = {
      {[this] { this->Interactor->ZoomIn(); }, [this] { this->Interactor->ZoomOut(); }},
      {[this] { this->Interactor->WheelZoomIn(); }, [this] { this->Interactor->WheelZoomOut(); }}};
  // Each pair starts from scale 37.3. The relative tolerance requires the out step to undo the in
  // step exactly, not merely to move outwards.
  for (const auto& [in, out] : steps) {
    this->Camera()->SetParallelScale(37.3);
    in();
    EXPECT_LT(this->Camera()->GetParallelScale(), 37.3);
    out();
    EXPECT_NEAR(this->Camera()->GetParallelScale(), 37.3, 37.3 * 1e-6);
  }
}

TEST_F(CQlm3DInteractorTest, AreaZoomCentresTheBandAndZoomsByTheWholeTimesItFits) {
  struct Case {
    int press[2];
    int release[2];
    double scaleDivisor;  // 0: the camera does not move at all
  };
  // The 100 x 50 band fits 4 times across 400 and 6 times down 300, and the smaller whole count,
  // 4, is expected. In the two cases marked 0 the band has no width, or no size at all, and the
  // camera must stay put.
  const Case cases[] = {{{150, 125}, {250, 175}, 4},  // 100 x 50: fits 4 times across
                        {{250, 175}, {150, 125}, 4},  // drawn the other way
                        {{-100, 40}, {500, 60}, 1},   // wider than the view: centred, no zoom
                        {{120, 80}, {120, 200}, 0},   // empty
                        {{50, 50}, {50, 50}, 0}};
  for (const Case& c : cases) {
    this->Camera()->SetFocalPoint(0, 0, 0);
    this->Camera()->SetPosition(0, 0, 100);
    this->Camera()->SetParallelScale(60);
    // The band centre is taken in whole pixels: (200, 150) for the first two cases and (200, 50)
    // for the wide band. Its world point is found before the zoom, at depth 0.5.
    const int centre[2] = {(c.press[0] + c.release[0]) / 2, (c.press[1] + c.release[1]) / 2};
    double bandCentre[4];
    this->Interactor->DisplayToWorld(centre[0], centre[1], 0.5, bandCentre);
    std::copy(c.press, c.press + 2, this->Interactor->PressPosition);
    std::copy(c.release, c.release + 2, this->Interactor->ReleasePosition);

    this->Interactor->AreaZoom();

    if (c.scaleDivisor == 0) {
      EXPECT_DOUBLE_EQ(this->Camera()->GetFocalPoint()[0], 0.0);
      EXPECT_DOUBLE_EQ(this->Camera()->GetParallelScale(), 60.0);
      continue;
    }
    EXPECT_NEAR(this->Camera()->GetParallelScale(), 60.0 / c.scaleDivisor, 1e-9);
    // Whatever the zoom, the band centre must end on the view centre (200, 150), within half a
    // pixel.
    this->ExpectOnScreenAt(bandCentre, Width / 2, Height / 2, 0.5);
  }
}

TEST_F(CQlm3DInteractorTest, StandardViewsLookFromTheirSides) {
  this->AddCube();

  // With h = sqrt(0.5), the isometric eye and up vectors pair x and y of 0.5 with a z of size h.
  // Both vectors are then unit length and perpendicular, since -0.25 - 0.25 + 0.5 = 0.
  const double h = std::sqrt(0.5);
  struct Case {
    const char* name;
    void (CQlm3DInteractor::*view)();
    double eye[3];  // unit direction from the focal point to the camera
    double up[3];
  };
  // The names only label the failure messages.
  const Case cases[] = {{"Frente", &CQlm3DInteractor::ViewFront, {0, -1, 0}, {0, 0, 1}},
                        {"Atrás", &CQlm3DInteractor::ViewBack, {0, 1, 0}, {0, 0, 1}},
                        {"Esquerda", &CQlm3DInteractor::ViewLeft, {1, 0, 0}, {0, 0, 1}},
                        {"Direita", &CQlm3DInteractor::ViewRight, {-1, 0, 0}, {0, 0, 1}},
                        {"Topo", &CQlm3DInteractor::ViewTop, {0, 0, 1}, {0, 1, 0}},
                        {"Fundo", &CQlm3DInteractor::ViewBottom, {0, 0, -1}, {0, -1, 0}},
                        {"IsoMand", &CQlm3DInteractor::ViewIsoMand, {-0.5, -0.5, h}, {0.5, 0.5, h}},
                        {"IsoMax", &CQlm3DInteractor::ViewIsoMax, {-0.5, 0.5, -h}, {0.5, -0.5, -h}}};
  for (const Case& c : cases) {
    // Setting scale 60 before each view shows that the view resets the zoom rather than keeping
    // it. The expected scale is the cube's half diagonal, sqrt(0.75) ≈ 0.866, divided by 1.5,
    // which is about 0.577.
    this->Camera()->SetParallelScale(60);
    (this->Interactor.get()->*c.view)();
    double eye[3];
    const double* position = this->Camera()->GetPosition();
    const double* focus = this->Camera()->GetFocalPoint();
    // The eye is the normalised offset from the focal point to the camera, so the distance the
    // view picks does not matter.
    for (int i = 0; i < 3; ++i) eye[i] = position[i] - focus[i];
    vtkMath::Normalize(eye);
    const double* up = this->Camera()->GetViewUp();
    for (int i = 0; i < 3; ++i) {
      // In every view the focus must come back to the cube's centre, the origin.
      EXPECT_NEAR(focus[i], 0.0, 1e-9) << c.name;
      EXPECT_NEAR(eye[i], c.eye[i], 1e-9) << c.name << " eye " << i;
      EXPECT_NEAR(up[i], c.up[i], 1e-9) << c.name << " up " << i;
    }
    // Reset to the cube's bounding sphere, then zoomed 1.5.
    EXPECT_NEAR(this->Camera()->GetParallelScale(), std::sqrt(0.75) / 1.5, 1e-9) << c.name;
  }
}

// A volume placed by its scan far from the origin: with nothing shown, the
// reset and the standard views frame it; a shown object still wins.
TEST_F(CQlm3DInteractorTest, ResetAndStandardViewsFrameTheVolumeWhenNothingIsShown) {
  const double volume[6] = {-140, -100, 20, 80, 1480, 1520};  // 40 x 60 x 40 mm about (-120, 50, 1500)
  this->Interactor->SetVolumeBounds(volume);
  // The volume's bounding sphere, zoomed 1.5.
  const double volumeScale = std::sqrt(20.0 * 20.0 + 30.0 * 30.0 + 20.0 * 20.0) / 1.5;
  // Half extents of 20, 30 and 20 give a radius of sqrt(1700) ≈ 41.23 and an expected scale of
  // about 27.49. Every view starts from a camera on the origin at scale 60, so matching the
  // volume's centre and scale shows that it reframed.
  for (void (CQlm3DInteractor::*view)() :
       {&CQlm3DInteractor::ResetZoom, &CQlm3DInteractor::ViewFront, &CQlm3DInteractor::ViewLeft,
        &CQlm3DInteractor::ViewTop, &CQlm3DInteractor::ViewIsoMax}) {
    this->Camera()->SetFocalPoint(0, 0, 0);
    this->Camera()->SetPosition(0, 0, 100);
    this->Camera()->SetParallelScale(60);
    (this->Interactor.get()->*view)();
    const double* focus = this->Camera()->GetFocalPoint();
    EXPECT_NEAR(focus[0], -120, 1e-9);
    EXPECT_NEAR(focus[1], 50, 1e-9);
    EXPECT_NEAR(focus[2], 1500, 1e-9);
    EXPECT_NEAR(this->Camera()->GetParallelScale(), volumeScale, 1e-9);
  }
  // Once the cube is in the renderer, the front view frames the cube and not the volume bounds.
  this->AddCube();
  this->Interactor->ViewFront();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(this->Camera()->GetFocalPoint()[i], 0.0, 1e-9) << i;
  EXPECT_NEAR(this->Camera()->GetParallelScale(), std::sqrt(0.75) / 1.5, 1e-9);
}

TEST_F(CQlm3DInteractorTest, IsometricViewsKeepAFlatObjectInsideTheClippingRange) {
  // A 100 mm square in the y-z plane: no depth at all when seen from the side.
  auto flat = QlmSceneFixtures::Square(0, 0, 0, 100, 1, 1, 1);
  // Turning the square 90 degrees about y leaves its bounds flat along x.
  flat->RotateY(90);
  this->Window->Renderer3->AddActor(flat);
  for (void (CQlm3DInteractor::*view)() : {&CQlm3DInteractor::ViewIsoMand, &CQlm3DInteractor::ViewIsoMax}) {
    (this->Interactor.get()->*view)();
    double range[2];
    this->Camera()->GetClippingRange(range);
    const double* bounds = flat->GetBounds();
    double direction[3];
    this->Camera()->GetDirectionOfProjection(direction);
    const double* eye = this->Camera()->GetPosition();
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of the corner index pick the minimum or maximum bound on x, y and z,
      // covering all eight corners of the bounds box.
      const double point[3] = {bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)], bounds[4 + ((corner >> 2) & 1)]};
      // Depth is the distance from the camera along the direction of projection, the same measure
      // the clipping range uses.
      const double depth = (point[0] - eye[0]) * direction[0] + (point[1] - eye[1]) * direction[1] +
                           (point[2] - eye[2]) * direction[2];
      EXPECT_GT(depth, range[0]) << "corner " << corner;
      EXPECT_LT(depth, range[1]) << "corner " << corner;
    }
  }
}

// A pick that hits nothing is retried on the rings around the press out to
// the search radius: 0 in the 3D view, 2 in the 2D views.
TEST_F(CQlm3DInteractorTest, PickSearchFindsAThinLineWithinTheRadius) {
  // The line runs along y through the origin, so it covers display column x. Shifting the pick
  // along x by the offset moves that many pixels off the line.
  auto line = QlmSceneFixtures::Line(0, -50, 0, 50, 0);
  this->Window->Renderer3->AddActor(line);
  double lineDisplay[3];
  this->Interactor->WorldToDisplay(0, 0, 0, lineDisplay);
  const int x = static_cast<int>(std::lround(lineDisplay[0]));
  const int y = static_cast<int>(std::lround(lineDisplay[1]));

  struct Case {
    int radius;
    int offset;
    bool hits;
  };
  // Radius 0 hits only exactly on the line, and radius 1 misses 2 pixels away. Radius 2 hits 2
  // pixels away on either side but not 4 pixels away.
  const Case cases[] = {{0, 0, true}, {0, 2, false}, {1, 2, false}, {2, 2, true}, {2, -2, true}, {2, 4, false}};
  for (const Case& c : cases) {
    this->Interactor->PickSearchRadius = c.radius;
    this->Interactor->Pick(x + c.offset, y);
    EXPECT_EQ(this->Record()->PickedActor == line.Get(), c.hits) << "radius " << c.radius << " offset " << c.offset;
  }
}

TEST_F(CQlm3DInteractorTest, PlaneMovesFollowThePointerWhereverTheFrameIs) {
  // Frames anywhere in the world: the moved object stays under the pointer.
  const double origins[][3] = {{0, 0, 0}, {30, 20, -15}};
  for (const auto& origin : origins) {
    this->Record()->FrameTransform->Identity();
    this->Record()->FrameTransform->Translate(origin);
    this->Record()->ObjectTransform->Identity();
    this->Interactor->SetMode(QlmState::MoveInPlaneXY);
    this->Interactor->LastPosition[0] = 200;
    this->Interactor->LastPosition[1] = 150;
    double from[4];
    double to[4];
    // Both display points are converted at depth 0. In this parallel view along -z, their x-y
    // difference does not depend on depth, so it is the expected translation, with z staying 0.
    this->Interactor->DisplayToWorld(200, 150, 0, from);
    this->Interactor->DisplayToWorld(260, 90, 0, to);

    this->Interactor->MoveObject(260, 90);

    double moved[3];
    this->Record()->ObjectTransform->GetPosition(moved);
    EXPECT_NEAR(moved[0], to[0] - from[0], 1e-9);
    EXPECT_NEAR(moved[1], to[1] - from[1], 1e-9);
    EXPECT_NEAR(moved[2], 0.0, 1e-9);
  }
}

TEST_F(CQlm3DInteractorTest, AxisScaleStretchesTheObjectAlongItsOwnAxis) {
  // The object's x axis is the world's y axis, its origin (5, 0, 0).
  vtkTransform* frame = this->Record()->FrameTransform;
  // After the translation and the 90 degree turn about z, the frame's x axis is world y and its y
  // axis is world -x.
  frame->Translate(5, 0, 0);
  frame->RotateZ(90);
  this->Interactor->SetMode(QlmState::ScaleX);
  // -Height / 10 is a -30 pixel drag. The expected growth of 1.1^2 = 1.21 applies along the
  // frame's x axis only.
  this->Interactor->ScaleObject(0, -Height / 10);

  const double grow = std::pow(1.1, 2.0);
  double alongX[3];
  double alongY[3];
  double origin[3];
  // (5, 1, 0) is one unit along the frame x from its origin and should move to y = 1.21. (4, 0, 0)
  // is one unit along the frame y and must not move, and neither must the origin.
  this->Record()->ObjectTransform->TransformPoint(std::array<double, 3>{5, 1, 0}.data(), alongX);
  this->Record()->ObjectTransform->TransformPoint(std::array<double, 3>{4, 0, 0}.data(), alongY);
  this->Record()->ObjectTransform->TransformPoint(std::array<double, 3>{5, 0, 0}.data(), origin);
  EXPECT_NEAR(alongX[0], 5, 1e-6);
  EXPECT_NEAR(alongX[1], grow, 1e-6);
  EXPECT_NEAR(alongY[0], 4, 1e-6);
  EXPECT_NEAR(alongY[1], 0, 1e-6);
  EXPECT_NEAR(origin[0], 5, 1e-6);
}

TEST_F(CQlm3DInteractorTest, PointOnPlaneLiesOnTheFramesPlane) {
  vtkTransform* frame = this->Record()->FrameTransform;
  frame->Translate(0, 0, 7);
  this->Interactor->SetMode(QlmState::PointOnPlaneZ);
  // The camera looks along -z, so the plane z = 7 is met straight behind the pointer. The cursor
  // therefore gets the pointer's world x and y, with z = 7 and w = 1.
  double pointer[4];
  this->Interactor->DisplayToWorld(300, 100, 0, pointer);
  this->Interactor->PickPointOnPlane(300, 100);
  const float* cursor = this->Record()->CursorPoint;
  EXPECT_NEAR(cursor[0], pointer[0], 1e-4);
  EXPECT_NEAR(cursor[1], pointer[1], 1e-4);
  EXPECT_NEAR(cursor[2], 7, 1e-4);
  EXPECT_EQ(cursor[3], 1.0f);

  // The frame's y = 0 plane contains the view direction: no point.
  this->Interactor->SetMode(QlmState::PointOnPlaneY);
  // CursorPoint is read through the same pointer, so the check sees the values left by this second
  // pick: the expected result is (0, 0, 0, 1).
  this->Interactor->PickPointOnPlane(300, 100);
  EXPECT_EQ(std::vector<float>(cursor, cursor + 4), (std::vector<float>{0, 0, 0, 1}));
}

}  // namespace
