/*
 * Checks the 2D interactor's zoom and pan limits on a 400 x 300 view of an image centred at (5,
 * -3), reading the camera's parallel scale (the view's half height in world units) back as the
 * result. SetUp places the camera on the z axis, sets the centre and a 100 x 50 half-size image,
 * and puts LastPosition at the window centre. Each test may change the image through SetImage and
 * then calls one interactor operation. Expected scales and focal points follow from the 4 / 3
 * aspect and the image half sizes.
 */
#include <gtest/gtest.h>
#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <memory>

#include "views/CQlm2DInteractor.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStruct.h"

namespace {

// 400 x 300 pixels: a = 4 / 3.
class CQlm2DInteractorTest : public ::testing::Test {
protected:
  // SetCenter gives the point that FitToWindow is expected to recentre on. LastPosition (200, 150)
  // is the window centre.
  void SetUp() override {
    this->Window.reset(CQlm3DWindow::New(2));
    this->Window->RenderWindow->SetSize(400, 300);
    this->Interactor.reset(CQlm2DInteractor::New());
    this->Interactor->SetWindow(this->Window.get());
    this->Camera()->SetPosition(0, 0, 100);
    this->Interactor->SetCenter(5, -3, 0);
    this->SetImage(100, 50);
    this->Interactor->LastPosition[0] = 200;
    this->Interactor->LastPosition[1] = 150;
  }

  // The 0.5 minimum half sizes bound zooming in; the image half sizes bound fitting and zooming
  // out.
  void SetImage(float halfWidth, float halfHeight) {
    this->Interactor->ImageHalfWidth = halfWidth;
    this->Interactor->ImageHalfHeight = halfHeight;
    this->Interactor->MinimumHalfWidth = 0.5f;
    this->Interactor->MinimumHalfHeight = 0.5f;
  }

  vtkCamera* Camera() { return this->Window->Renderer3->GetActiveCamera(); }
  double Scale() { return this->Camera()->GetParallelScale(); }

  std::unique_ptr<CQlm3DWindow> Window;
  std::unique_ptr<CQlm2DInteractor> Interactor;
};

// Images relatively wider and narrower than the window.
struct ImageCase {
  float halfWidth;
  float halfHeight;
  double fitting;   // F
  double smallest;  // L
};
const ImageCase ImageCases[] = {{100, 50, 75, 0.375}, {30, 50, 50, 0.5}};

TEST_F(CQlm2DInteractorTest, FitToWindowFitsTheLimitingSideOnTheCentre) {
  for (const ImageCase& c : ImageCases) {
    this->SetImage(c.halfWidth, c.halfHeight);
    // The camera is first moved off the centre, so the checks show that FitToWindow moves both the
    // focal point and the position back to (5, -3) and keeps the distance of 100.
    this->Camera()->SetFocalPoint(40, 40, 0);
    this->Camera()->SetPosition(40, 40, 100);
    this->Interactor->FitToWindow();
    EXPECT_NEAR(this->Scale(), c.fitting, 1e-5);
    EXPECT_DOUBLE_EQ(this->Camera()->GetFocalPoint()[0], 5);
    EXPECT_DOUBLE_EQ(this->Camera()->GetFocalPoint()[1], -3);
    EXPECT_DOUBLE_EQ(this->Camera()->GetPosition()[0], 5);
    EXPECT_DOUBLE_EQ(this->Camera()->GetPosition()[2], 100);
  }
}

// Sixty steps overrun every clamp. Zooming in stops at the smallest scale and wheel zooming out
// stops at four times the fitting scale. A -1000 pixel drag only gets back to the fitting scale,
// and a 5000 pixel drag reaches the smallest scale again.
TEST_F(CQlm2DInteractorTest, ZoomsStayWithinTheirLimits) {
  for (const ImageCase& c : ImageCases) {
    this->SetImage(c.halfWidth, c.halfHeight);
    this->Interactor->FitToWindow();
    for (int step = 0; step < 60; ++step) this->Interactor->ZoomIn();
    EXPECT_NEAR(this->Scale(), c.smallest, 1e-6) << "zoom in";
    for (int step = 0; step < 60; ++step) this->Interactor->WheelZoomOut();
    EXPECT_NEAR(this->Scale(), 4 * c.fitting, 1e-4) << "zoom out";
    this->Interactor->DragZoom(0, -1000);
    EXPECT_NEAR(this->Scale(), c.fitting, 1e-4) << "drag out";
    this->Interactor->DragZoom(0, 5000);
    EXPECT_NEAR(this->Scale(), c.smallest, 1e-6) << "drag in";
  }
}

// Twenty pans of 100 pixels each push the focus far past any limit, so only the clamp decides
// where it ends.
TEST_F(CQlm2DInteractorTest, PanStopsWhereTheViewLeavesTheImageByItsReach) {
  struct Case {
    float halfHeight;
    double focusY;  // where a long pan upwards ends
  };
  // Scale 75, visible half-width 100: x stops at 5 + 2.2 x 100 - 100.
  const Case cases[] = {{50, -3 + 110 - 75},  // 2.2 x 50 - 75 above the centre
                        {30, -3}};            // 2.2 x 30 < 75: back to the centre's height
  for (const Case& c : cases) {
    this->SetImage(100, c.halfHeight);
    this->Camera()->SetParallelScale(75);
    this->Camera()->SetFocalPoint(5, 10, 0);
    this->Camera()->SetPosition(5, 10, 100);
    for (int step = 0; step < 20; ++step) this->Interactor->Pan(0, 0, 100, 100);
    // x ends at 5 + 220 - 100 = 125 in both cases, because the image half width is 100 each time.
    EXPECT_NEAR(this->Camera()->GetFocalPoint()[0], 5 + 120, 1e-4);
    EXPECT_NEAR(this->Camera()->GetFocalPoint()[1], c.focusY, 1e-4);
  }
}

// Each row gives the same 100 x 50 band by a different pair of opposite corners, in both orders,
// and every row expects the same zoom and centre.
TEST_F(CQlm2DInteractorTest, AreaZoomIgnoresTheDrawingDirection) {
  const int corners[4][4] = {{150, 100, 250, 150}, {250, 150, 150, 100}, {150, 150, 250, 100}, {250, 100, 150, 150}};
  for (const auto& band : corners) {
    this->Interactor->FitToWindow();
    this->Interactor->PressPosition[0] = band[0];
    this->Interactor->PressPosition[1] = band[1];
    this->Interactor->ReleasePosition[0] = band[2];
    this->Interactor->ReleasePosition[1] = band[3];
    this->Interactor->AreaZoom();
    // 100 pixels wide: 4 times across; the band's centre (200, 125) to the view centre.
    EXPECT_NEAR(this->Scale(), 75.0 / 4, 1e-5);
    EXPECT_NEAR(this->Camera()->GetFocalPoint()[0], 5, 1e-4);
    // After the fit, 300 pixels span 150 units, so 0.5 a pixel. The band centre lies 25 pixels
    // below the view centre, which puts it 12.5 units below -3.
    EXPECT_NEAR(this->Camera()->GetFocalPoint()[1], -3 - 25 * 0.5, 1e-4);
  }
}

// A band from x = -10 to 420 is 430 pixels wide, wider than the 400-pixel window, so it does not
// fit one whole time and the fitted scale of 75 stays.
TEST_F(CQlm2DInteractorTest, AreaZoomLargerThanTheWindowDoesNotZoom) {
  this->Interactor->FitToWindow();
  this->Interactor->PressPosition[0] = -10;
  this->Interactor->PressPosition[1] = 100;
  this->Interactor->ReleasePosition[0] = 420;
  this->Interactor->ReleasePosition[1] = 200;
  this->Interactor->AreaZoom();
  EXPECT_NEAR(this->Scale(), 75, 1e-5);
}

}  // namespace
