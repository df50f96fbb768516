// The nerve window on the sample project of the real head CT, entered and
// left as the controller's toggle does it.
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include <QScrollBar>
#include <array>
#include <string>

#include "SampleProjectFixture.h"
#include "ct/CQlmCTPanoramicNerveFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmNerves.h"
#include "toolkit/vtkNerveTubeFilter.h"
#include "toolkit/vtkPolyDataCutterPanoramic.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/CAxialWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorAxial.h"
#include "views/CQlmIndicatorAxialPan.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/CQlmIndicatorPan.h"
#include "views/CQlmIndicatorPanAxial.h"
#include "views/CQlmIndicatorPanCross.h"
#include "views/CQlmViewOverlays.h"

namespace {

// IsItemPresent returns the item's position counted from 1, or 0 when the prop is absent, so
// comparing with 0 turns it into a plain yes/no for the given layer's renderer.
bool Holds(CQlm3DWindow* window, int layer, vtkProp* prop) {
  return window->GetLayerRenderer(layer)->GetViewProps()->IsItemPresent(prop) != 0;
}

using CameraState = std::array<double, 7>;

// Packs the active camera into seven numbers: position in entries 0 to 2, focal point in 3 to 5
// and parallel scale in 6. This lets whole camera states be compared with == after a round trip.
CameraState StateOf(vtkRenderer* renderer) {
  vtkCamera* camera = renderer->GetActiveCamera();
  CameraState state;
  camera->GetPosition(state.data());
  camera->GetFocalPoint(state.data() + 3);
  state[6] = camera->GetParallelScale();
  return state;
}

class NerveWindowTest : public SampleProjectFixture {
protected:
  // The editing flag is raised before the container enters the nerve window, and Leave lowers it
  // before leaving. Each step ends with a render, so the checks see the views as drawn after the
  // change.
  void Enter() {
    this->Q->NerveEditing = 1;
    this->Nerves().EnterNerveWindow();
    this->RenderAll();
  }
  void Leave() {
    this->Q->NerveEditing = 0;
    this->Nerves().LeaveNerveWindow();
    this->RenderAll();
  }
  void RenderAll() {
    this->Q->WindowAxial->Render();
    this->Q->WindowPanoramic->Render();
    this->Q->WindowCross->Render();
    this->Q->Window3D->Render();
  }
  CQlmNerves& Nerves() { return *this->Q->NerveContainer; }
  // Takes the renderers the nerve window is expected to leave unchanged: layer 3 of the axial and
  // panoramic windows and the cross window's cell renderer at (4, 3).
  std::array<CameraState, 3> Cameras() {
    return {StateOf(this->Q->WindowAxial->GetLayerRenderer(3)), StateOf(this->Q->WindowPanoramic->GetLayerRenderer(3)),
            StateOf(this->Q->WindowCross->GetCellLayerRenderer(4, 3))};
  }
};

TEST_F(NerveWindowTest, EnteringAddsTheFirstNerveAndShowsTheReformatAlongIt) {
  // Without an opened sample project the test returns early and checks nothing; every test below
  // starts this way.
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // The sample starts with no nerve, so the count of 1 after Enter shows that entering created the
  // first one.
  ASSERT_EQ(this->Nerves().GetCount(), 0);
  this->Enter();

  ASSERT_EQ(this->Nerves().GetCount(), 1);
  CQlmNerve& nerve = *this->Nerves().GetCurrentNerve();
  EXPECT_EQ(std::string(nerve.GetName().Str()), "Nervo Direito");
  EXPECT_EQ(TextOf(q.OverlaysPanoramic->TitleWindow->GetTitleMapper()), "Janela do Nervo");
  // The second colour component of the panoramic border is expected at 0.5 inside the nerve
  // window. After leaving, the first component is checked at 0.
  EXPECT_EQ(q.OverlaysPanoramic->BorderWindow->GetColor()[1], 0.5f);
  // Inside the nerve window the panoramic scroll bar is disabled and the ordinary panoramic image
  // is hidden. The nerve editor's reformat takes that place in layer 3.
  EXPECT_FALSE(q.PanoramicView->GetVerticalScrollBar()->isEnabled());
  EXPECT_FALSE(q.ViewerPanoramic->GetActor()->GetVisibility());

  // The reformat along the axial line, with both lines and the tube.
  CQlmNerveEdit& editor = *this->Nerves().GetEditor();
  EXPECT_TRUE(Holds(q.WindowPanoramic, 3, editor.GetViewer()->GetActor()));
  vtkImagePanoramicNerveFilter& reformat = *editor.GetFilter()->GetNerveFilter();
  reformat.Update();
  // The reformat should have about one column per spacing step along the axial line. For example,
  // a 30 mm line at 0.25 mm spacing gives 120 columns; the tolerance of 1.5 allows for rounding at
  // both ends.
  const double columns = nerve.GetAxialLine().GetLength() / reformat.GetOutput()->GetSpacing()[0];
  EXPECT_NEAR(reformat.GetOutput()->GetDimensions()[0], columns, 1.5);
  EXPECT_TRUE(Holds(q.WindowAxial, 1, nerve.GetAxialLine().GetLineActor()));
  EXPECT_TRUE(Holds(q.WindowPanoramic, 1, nerve.GetPanoramicLine().GetLineActor()));
  // The first 3D nerve item is the tube of the new nerve. It must sit in layer 3 of the 3D window,
  // be visible and yield polygons once its tube filter is updated.
  CQlmNerve3D& tube = *this->Nerves().GetList3D()->GetListItemAt(0);
  EXPECT_TRUE(Holds(q.Window3D, 3, tube.GetActor()));
  EXPECT_TRUE(tube.GetVisibility());
  tube.GetTube()->Update();
  EXPECT_GT(tube.GetTube()->GetOutput()->GetNumberOfPolys(), 0);
  // The cuts wait for the visibility command.
  CQlmNervePanoramic& cut = *this->Nerves().GetListPanoramic()->GetListItemAt(0);
  // The panoramic cut is already in layer 2 but hidden. Inside the window it cuts along the
  // nerve's own axial line, whereas after leaving it follows the panoramic curve.
  EXPECT_TRUE(Holds(q.WindowPanoramic, 2, cut.GetActor()));
  EXPECT_FALSE(cut.GetActor()->GetVisibility());
  EXPECT_EQ(cut.GetPanoramicCutter()->GetPanoramicLine(), nerve.GetAxialLine().GetLinePolyData());

  const CQlmIndicator& indicator = *q.Indicator;
  // The axial indicator follows the nerve's axial line, and the panoramic-axial, cross-panoramic
  // and panoramic-cross indicators are hidden while inside.
  EXPECT_EQ(indicator.Axial->AxialPan->AttachedPolyLine, &nerve.GetAxialLine());
  EXPECT_EQ(indicator.Pan->PanAxial->GetVisibility(), 0);
  EXPECT_EQ(indicator.Cross->CrossPan->GetVisibility(), 0);
  EXPECT_EQ(indicator.Pan->PanCross->GetVisibility(), 0);
}

TEST_F(NerveWindowTest, LeavingRestoresTheViewsAndShowsTheCuts) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // Cameras and the cross indicator's visibility are captured before entering, so leaving can be
  // checked to restore exactly what was there.
  const auto cameras = this->Cameras();
  const int crossInPanoramic = q.Indicator->Cross->CrossPan->GetVisibility();
  this->Enter();
  this->Leave();

  // std::array == compares all 21 numbers (three cameras of seven) exactly, so each camera must
  // come back unchanged, not merely close.
  EXPECT_EQ(this->Cameras(), cameras);
  EXPECT_EQ(TextOf(q.OverlaysPanoramic->TitleWindow->GetTitleMapper()), "Panorâmica");
  EXPECT_EQ(q.OverlaysPanoramic->BorderWindow->GetColor()[0], 0.0f);
  EXPECT_TRUE(q.PanoramicView->GetVerticalScrollBar()->isEnabled());
  EXPECT_TRUE(q.ViewerPanoramic->GetActor()->GetVisibility());
  EXPECT_FALSE(Holds(q.WindowPanoramic, 3, this->Nerves().GetEditor()->GetViewer()->GetActor()));
  EXPECT_EQ(q.Indicator->Cross->CrossPan->GetVisibility(), crossInPanoramic);
  EXPECT_EQ(q.Indicator->Axial->AxialPan->AttachedPolyLine, nullptr);

  CQlmNervePanoramic& cut = *this->Nerves().GetListPanoramic()->GetListItemAt(0);
  // After leaving, the cut is taken along the panoramic curve again and becomes visible, as does
  // the first axial nerve item.
  EXPECT_EQ(cut.GetPanoramicCutter()->GetPanoramicLine(), q.PanoramicCalc->GetCurvePolyData());
  EXPECT_TRUE(cut.GetActor()->GetVisibility());
  EXPECT_TRUE(this->Nerves().GetListAxial()->GetListItemAt(0)->GetActor()->GetVisibility());
  EXPECT_TRUE(Holds(q.WindowPanoramic, 2, cut.GetActor()));
}

TEST_F(NerveWindowTest, LeavingInThickModeKeepsThePanoramicBarDisabled) {
  if (!this->Opened()) return;
  // Thick mode is set before entering. Leaving must then keep the bar disabled, unlike the plain
  // round trip, where it comes back enabled.
  this->Nerves().SetPanoramicThick(1);
  this->Enter();
  this->Leave();
  EXPECT_FALSE(this->Q->PanoramicView->GetVerticalScrollBar()->isEnabled());
}

}  // namespace
