// The set-up of the views after a project was read: the view settings of the
// settings file, a project saved with the thick panoramic, and the layout and
// cameras a project carries through saving and reopening.
#include <vtkCamera.h>
#include <vtkImageData.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "ProjectFrameFixture.h"
#include "QlmGuiTestApp.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "project/CQlmProjectData.h"
#include "views/C3DFrame.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"

namespace {

bool ScrollBarOn(CWnd* view) { return view->GetVerticalScrollBar()->isEnabled(); }

TEST_F(ProjectFrameFixture, TheSettingsFileSwitchesViewsAndInterpolation) {
  EnsureConfigFile();
  int windows[21];
  std::fill(std::begin(windows), std::end(windows), 1);
  windows[0] = 0;  // the axial view
  windows[3] = 0;  // the 3D view
  WriteConfigWindowsAdvanced(windows);
  WriteConfig2DInterpolation(0);
  auto frame = Start(SmallProject("Paciente.qlm"));
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);

  EXPECT_EQ(q.WindowAxial->Enabled, 0);
  EXPECT_EQ(q.WindowCross->Enabled, 1);
  EXPECT_EQ(q.WindowPanoramic->Enabled, 1);
  EXPECT_EQ(q.Window3D->Enabled, 0);
  EXPECT_FALSE(ScrollBarOn(frame->AxialView));
  EXPECT_TRUE(ScrollBarOn(frame->CrossView));
  EXPECT_TRUE(ScrollBarOn(frame->PanoramicView));
  EXPECT_EQ(q.ViewerAxial->GetMapper()->GetInterpolation(), 0);
  EXPECT_EQ(q.ViewerPanoramic->GetMapper()->GetInterpolation(), 0);
  for (int cell = 0; cell < CQlmCTViewer92::CellCount; ++cell)
    EXPECT_EQ(q.ViewerCross->GetMapper(cell)->GetInterpolation(), 0);
}

TEST_F(ProjectFrameFixture, AProjectSavedWithTheThickPanoramicShowsTheSlabOfTheMiddleCurve) {
  const std::string path = SmallProject("Espessa.qlm", [](CQlmProjectData& data) {
    data.Values.ThickPanoramic = 1;
    data.ViewState.PanoramicCurve = 2;
  });
  auto frame = Start(path);
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  EXPECT_EQ(q.ThickPanoramic, 1);
  EXPECT_EQ(q.PanoramicCalc->GetCurrentCurve(), q.PanoramicCalc->GetMiddleCurve());
  EXPECT_EQ(q.CTFilter->GetPanFilter()->GetThick(), 1);
  EXPECT_FALSE(ScrollBarOn(frame->PanoramicView));
  EXPECT_TRUE(ScrollBarOn(frame->AxialView));
}

// The zoom reset of a 2D view centres its camera on the image and shows all of it.
TEST_F(ProjectFrameFixture, ResettingTheZoomOfA2DViewFramesItsWholeImage) {
  auto frame = Start(SmallProject("Paciente.qlm"));
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  auto framesWholeImage = [](auto& style, vtkImageData* image) {
    style.FitToWindow();
    double bounds[6];
    image->GetBounds(bounds);
    vtkCamera& camera = *style.GetCamera();
    EXPECT_NEAR(camera.GetFocalPoint()[0], (bounds[0] + bounds[1]) / 2, 1e-4);
    EXPECT_NEAR(camera.GetFocalPoint()[1], (bounds[2] + bounds[3]) / 2, 1e-4);
    EXPECT_GE(camera.GetParallelScale() + 1e-4, style.ImageHalfHeight);
  };
  framesWholeImage(*q.StyleAxial, q.CTFilter->GetAxialFilter()->GetOutput());
  framesWholeImage(*q.StylePanoramic, q.CTFilter->GetPanFilter()->GetOutput());
  framesWholeImage(*q.StyleCross, q.CTFilter->GetCrossFilter()->GetOutput());
}

// The sizes of the three splitters' first panes and the four cameras.
struct Layout {
  std::array<int, 3> Panes;
  std::vector<double> Cameras;
  bool operator==(const Layout&) const = default;
};

void AppendCamera(vtkCamera* camera, std::vector<double>& values) {
  values.insert(values.end(), camera->GetPosition(), camera->GetPosition() + 3);
  values.insert(values.end(), camera->GetFocalPoint(), camera->GetFocalPoint() + 3);
  values.insert(values.end(), camera->GetViewUp(), camera->GetViewUp() + 3);
  values.push_back(camera->GetParallelScale());
}

Layout LayoutOf(CMainFrame& frame) {
  Layout layout{};
  int minimum = 0;
  frame.SplitterOuter.GetColumnInfo(0, layout.Panes[0], minimum);
  frame.SplitterLeft.GetRowInfo(0, layout.Panes[1], minimum);
  frame.SplitterRight.GetRowInfo(0, layout.Panes[2], minimum);
  const CQlmQuorvantile& q = *frame.GetController();
  AppendCamera(q.WindowAxial->Renderer3->GetActiveCamera(), layout.Cameras);
  AppendCamera(q.WindowCross->Renderer3[CQlm3DWindow9::CentreCell]->GetActiveCamera(), layout.Cameras);
  AppendCamera(q.WindowPanoramic->Renderer3->GetActiveCamera(), layout.Cameras);
  AppendCamera(q.Window3D->Renderer3->GetActiveCamera(), layout.Cameras);
  return layout;
}

// Save As, Close and reopen, five times: the splitters neither creep nor the
// cameras move, whatever the window's height.
TEST_F(ProjectFrameFixture, SavingAndReopeningKeepsTheSplittersAndCameras) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  const std::string sample = SampleFile("Amostra.qlm");
  for (int height : {981, 1024}) {
    SCOPED_TRACE(testing::Message() << "window height " << height);
    auto frame = Start(sample);
    QMainWindow* window = frame->GetMainWindow();
    window->showNormal();
    window->resize(1280, height);
    QlmGuiTestApp::Wait(50);
    ASSERT_EQ(window->height(), height);
    const Layout opened = LayoutOf(*frame);
    for (int round = 1; round <= 5; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      const std::string copy = Files.File("Copia" + std::to_string(round) + ".qlm");
      Prompter.QueueFile(CString(copy));
      frame->OnFileSaveAs();
      frame->OnFileClose();
      Prompter.QueueFile(CString(copy));
      frame->OnFileOpen();
      ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
      const Layout reopened = LayoutOf(*frame);
      EXPECT_EQ(reopened.Panes, opened.Panes);
      EXPECT_EQ(reopened.Cameras, opened.Cameras);
    }
    EXPECT_TRUE(Prompter.Messages.empty());
    frame.reset();
    App.m_pMainWnd = nullptr;
  }
}

// The heights of the views, and the view area, as the user sees them.
struct Heights {
  int Cross, Panoramic, Axial, View3D, Area;
};

Heights HeightsOf(CMainFrame& frame) {
  CRect area;
  frame.GetViewArea(&area);
  return {frame.CrossView->GetSafeHwnd()->height(), frame.PanoramicView->GetSafeHwnd()->height(),
          frame.AxialView->GetSafeHwnd()->height(), frame.Frame3D->GetSafeHwnd()->height(), area.Height()};
}

// A left drag of `widget` from its middle by `by`, with real mouse events.
void DragWidget(QWidget* widget, const QPoint& by) {
  const QPoint from(widget->width() / 2, widget->height() / 2);
  const auto send = [widget](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPoint& at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by / 2);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + by);
}

// Start-up proportions of the area: trunc(extent x fraction - 10).
int Proportion(int extent, double fraction) { return int(std::trunc(extent * fraction - 10.0)); }

// The four object bars shown, as the settings keep them, on a 1600 x 1000
// window: the views take their start-up proportions of the area the bars
// leave, none below its minimum; hiding a bar keeps the proportions, and
// "Redefinir Visualizações" brings the layout back after a splitter was dragged.
TEST_F(ProjectFrameFixture, ShownToolBarsLeaveTheViewsTheirProportionsOfTheArea) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  WriteSettings({"Show ToolBars: ;1;1;1;1;1;"});
  const std::string sample = SampleFile("Amostra.qlm");
  auto frame = Start();
  QMainWindow* window = frame->GetMainWindow();
  window->showNormal();
  window->resize(1600, 1000);
  QlmGuiTestApp::Wait(50);
  Prompter.QueueFile(CString(sample));
  frame->OnFileOpen();
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  CMainFrame& shown = *frame;
  for (const CLibraryToolBar* bar : std::initializer_list<const CLibraryToolBar*>{
           &shown.OrtoToolBar, &shown.EndoToolBar, &shown.DentesToolBar, &shown.GeomsToolBar})
    ASSERT_TRUE(bar->IsVisible());

  // The shares of the area: the file's, then the start-up ones; what the upper views leave goes to the lower.
  CQlmProjectData file;
  ASSERT_TRUE(file.Open(sample));
  const float* stored = file.ViewState.SplitterFractions;
  const auto expectLaidOut = [&frame](const char* when, const std::function<int(int, int)>& share) {
    SCOPED_TRACE(when);
    const Heights shown = HeightsOf(*frame);
    EXPECT_EQ(shown.Cross, share(shown.Area, 1));
    EXPECT_EQ(shown.Axial, share(shown.Area, 2));
    EXPECT_GE(shown.Panoramic, std::max(shown.Area - shown.Cross - 10, 50));
    EXPECT_GE(shown.View3D, std::max(shown.Area - shown.Axial - 10, 50));
    CRect area;
    frame->GetViewArea(&area);
    EXPECT_EQ(frame->CrossView->GetSafeHwnd()->width(), share(area.Width(), 0));
  };
  expectLaidOut("opened", [stored](int extent, int pane) { return int(std::round(extent * stored[pane])); });
  const double startUp[] = {0.53, 0.67, 0.55};

  // The panoramic view dragged down to a strip by the splitter between it and the sections.
  DragWidget(static_cast<QSplitter*>(frame->SplitterLeft.GetSafeHwnd())->handle(1), QPoint(0, 200));
  ASSERT_LT(HeightsOf(*frame).Panoramic, 120) << "the drag squeezed the panoramic view";
  frame->RunCommand(32783);  // "Redefinir Visualizações"
  expectLaidOut("after Redefinir Visualizações",
                [&startUp](int extent, int pane) { return Proportion(extent, startUp[pane]); });

  // A bar hidden: the area grows, the views keep their shares of it.
  const Heights before = HeightsOf(*frame);
  frame->RunCommand(33291);  // the endodontic bar
  QlmGuiTestApp::Wait(20);
  const Heights after = HeightsOf(*frame);
  ASSERT_GT(after.Area, before.Area);
  EXPECT_NEAR(double(after.Cross) / after.Area, double(before.Cross) / before.Area, 0.01);
  EXPECT_NEAR(double(after.Axial) / after.Area, double(before.Axial) / before.Area, 0.01);
  App.m_pMainWnd = nullptr;
}

}  // namespace
