// The set-up of the views after a project was read: the view settings of the
// settings file, a project saved with the thick panoramic, the layout and
// cameras a project carries through saving and reopening, and the views of a
// file without view state fitted to their panes.
#include <vtkCamera.h>
#include <vtkImageData.h>

#include <QMainWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmTestData.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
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
    ShowWindowAtSize(*frame, 1280, height);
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

// Start-up proportions of the area: trunc(extent x fraction - 10).
int Proportion(int extent, double fraction) { return int(std::trunc(extent * fraction - 10.0)); }

// The four object bars shown, as the settings keep them, on a 1600 x 1000
// window: the views take the file's shares of the frame's client area, or
// their start-up proportions of the area the bars leave, none below its
// minimum; hiding a bar keeps the proportions, and "Redefinir Visualizações"
// brings the layout back after a splitter was dragged.
TEST_F(ProjectFrameFixture, ShownToolBarsLeaveTheViewsTheirProportionsOfTheArea) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  WriteSettings({"Show ToolBars: ;1;1;1;1;1;"});
  const std::string sample = SampleFile("Amostra.qlm");
  auto frame = Start();
  ShowWindowAtSize(*frame, 1600, 1000);
  Prompter.QueueFile(CString(sample));
  frame->OnFileOpen();
  ASSERT_EQ(frame->GetController()->ProjectOpen, 1);
  CMainFrame& shown = *frame;
  for (const CLibraryToolBar* bar : std::initializer_list<const CLibraryToolBar*>{
           &shown.OrtoToolBar, &shown.EndoToolBar, &shown.DentesToolBar, &shown.GeomsToolBar})
    ASSERT_TRUE(bar->IsVisible());

  // Pane k's size from the width (k 0) or height (k 1, 2) of `extents`; what the upper views leave goes to the lower.
  const auto expectLaidOut = [&frame](const char* when, bool ofClient, const std::function<int(int, int)>& share) {
    SCOPED_TRACE(when);
    const Heights shown = HeightsOf(*frame);
    CRect extents;
    if (ofClient) {
      frame->GetClientRect(&extents);
    } else {
      frame->GetViewArea(&extents);
    }
    EXPECT_EQ(shown.Cross, share(extents.Height(), 1));
    EXPECT_EQ(shown.Axial, share(extents.Height(), 2));
    EXPECT_GE(shown.Panoramic, std::max(shown.Area - shown.Cross - 10, 50));
    EXPECT_GE(shown.View3D, std::max(shown.Area - shown.Axial - 10, 50));
    EXPECT_EQ(frame->CrossView->GetSafeHwnd()->width(), share(extents.Width(), 0));
  };
  // The file's shares of the client area, bars included.
  CQlmProjectData file;
  ASSERT_TRUE(file.Open(sample));
  const float* stored = file.ViewState.SplitterFractions;
  expectLaidOut("opened", true, [stored](int extent, int pane) { return int(std::round(extent * stored[pane])); });
  const double startUp[] = {0.53, 0.67, 0.55};

  // The panoramic view dragged down to a strip by the splitter between it and the sections.
  DragSplitterHandle(frame->SplitterLeft, QPoint(0, 200));
  ASSERT_LT(HeightsOf(*frame).Panoramic, 120) << "the drag squeezed the panoramic view";
  frame->RunCommand(32783);  // "Redefinir Visualizações"
  expectLaidOut("after Redefinir Visualizações", false,
                [&startUp](int extent, int pane) { return Proportion(extent, startUp[pane]); });

  // A bar hidden: the area grows, the views keep their shares of it.
  const Heights before = HeightsOf(*frame);
  frame->RunCommand(33291);  // the endodontic bar
  ASSERT_TRUE(QTest::qWaitFor([&frame, &before] { return HeightsOf(*frame).Area > before.Area; }, 5000))
      << "the area did not grow";
  const Heights after = HeightsOf(*frame);
  EXPECT_NEAR(double(after.Cross) / after.Area, double(before.Cross) / before.Area, 0.01);
  EXPECT_NEAR(double(after.Axial) / after.Area, double(before.Axial) / before.Area, 0.01);
  App.m_pMainWnd = nullptr;
}

// A file of another writer of the format holds each splitter's first pane
// as a share of the frame's client area, bars included: the panes take those
// shares in the area the bars leave, and the project saved unchanged holds
// them again, up to a pixel.
TEST_F(ProjectFrameFixture, TheSplitterFractionsOfAFileAreSharesOfTheClientAreaAndSaveAsTheyWereRead) {
  WriteSettings({"Show ToolBars: ;1;1;1;1;1;"});
  CQlmProjectData model;
  ProjectFixtures::FillSmallProject(model);
  const float fractions[3] = {0.41f, 0.58f, 0.36f};
  std::copy(std::begin(fractions), std::end(fractions), model.ViewState.SplitterFractions);
  const std::string path = RawFile("OutroPrograma.qlm", GenerationFixtures::File(model, 800901));
  auto frame = Start();
  ShowWindowAtSize(*frame, 1400, 1000);
  Prompter.QueueFile(CString(path));
  frame->OnFileOpen();
  ASSERT_EQ(frame->GetController()->LoadedVersion, 800901);

  CRect client, area;
  frame->GetClientRect(&client);
  frame->GetViewArea(&area);
  ASSERT_LT(area.Height(), client.Height() - 60) << "the bars take room of the client area";
  const int extents[3] = {client.Width(), client.Height(), client.Height()};
  int panes[3], minimum = 0;
  frame->SplitterOuter.GetColumnInfo(0, panes[0], minimum);
  frame->SplitterLeft.GetRowInfo(0, panes[1], minimum);
  frame->SplitterRight.GetRowInfo(0, panes[2], minimum);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(panes[k], int(std::round(extents[k] * fractions[k]))) << "splitter " << k;

  const std::string copy = Files.File("Salvo.qlm");
  Prompter.QueueFile(CString(copy));
  frame->OnFileSaveAs();
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(copy));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(saved.ViewState.SplitterFractions[k] * extents[k], fractions[k] * extents[k], 0.5) << "splitter " << k;
  }
  EXPECT_TRUE(Prompter.Messages.empty());
  App.m_pMainWnd = nullptr;
}

// The size of pane `index` of `splitter`: a column's width or a row's height.
int PaneSize(const CSplitterWnd& splitter, int index) {
  int size = 0, minimum = 0;
  if (splitter.GetColumnCount() > 1) {
    splitter.GetColumnInfo(index, size, minimum);
  } else {
    splitter.GetRowInfo(index, size, minimum);
  }
  return size;
}

// Files saved on a larger screen, one per splitter: the first pane is a share
// of the client area that leaves the other pane less than its minimum in the
// area four bars leave. It is laid out as near as that area allows, the other
// pane at its minimum beyond the handle, and Save As writes the pane shown.
TEST_F(ProjectFrameFixture, AStoredPaneTooLargeBesideTheBarsLeavesTheOtherPaneItsMinimum) {
  WriteSettings({"Show ToolBars: ;1;1;1;1;1;"});
  auto frame = Start();
  ShowWindowAtSize(*frame, 1400, 1000);
  CRect client;
  frame->GetClientRect(&client);
  const struct {
    CSplitterWnd* Splitter;
    float Fraction;
    int ClientExtent;
  } cases[] = {{&frame->SplitterOuter, 0.97f, client.Width()},
               {&frame->SplitterLeft, 0.71f, client.Height()},
               {&frame->SplitterRight, 0.9f, client.Height()}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(testing::Message() << "splitter " << k);
    CQlmProjectData model;
    ProjectFixtures::FillSmallProject(model);
    std::fill(std::begin(model.ViewState.SplitterFractions), std::end(model.ViewState.SplitterFractions), 0.5f);
    model.ViewState.SplitterFractions[k] = cases[k].Fraction;
    const std::string name = "TelaMaior" + std::to_string(k);
    Prompter.QueueFile(CString(RawFile(name + ".qlm", GenerationFixtures::File(model, 800901))));
    ChooseMenuEntry(*frame, ID_FILE_OPEN);
    ASSERT_EQ(frame->GetController()->LoadedVersion, 800901);

    CSplitterWnd& splitter = *cases[k].Splitter;
    const QSplitter& panes = *static_cast<QSplitter*>(splitter.GetSafeHwnd());
    // 50 pixels, or more where the pane's own content needs more (the 3D view's tool bar).
    const QSize least = panes.widget(1)->minimumSizeHint();
    const int otherMinimum = std::max(50, k == 0 ? least.width() : least.height());
    const int length = k == 0 ? panes.width() : panes.height();
    const int largest = length - panes.handleWidth() - otherMinimum;
    ASSERT_GT(std::round(cases[k].ClientExtent * cases[k].Fraction), largest) << "the stored pane fits beside the bars";
    EXPECT_EQ(PaneSize(splitter, 0), largest);
    EXPECT_EQ(PaneSize(splitter, 1), otherMinimum);

    const std::string copy = Files.File(name + "Salvo.qlm");
    Prompter.QueueFile(CString(copy));
    ChooseMenuEntry(*frame, ID_FILE_SAVE_AS);
    CQlmProjectData saved;
    ASSERT_TRUE(saved.Open(copy));
    EXPECT_NEAR(saved.ViewState.SplitterFractions[k] * cases[k].ClientExtent, largest, 0.5);
    ChooseMenuEntry(*frame, ID_FILE_CLOSE);
  }
  EXPECT_TRUE(Prompter.Messages.empty());
  App.m_pMainWnd = nullptr;
}

// A file without view state: the axial and cross-section views are fitted to
// the panes the open laid out (the column dragged before the open does not
// count), 50 mm sections wide, the image's half extents as the set-up gives them.
TEST_F(ProjectFrameFixture, FilesWithoutViewStateFitTheAxialAndSectionViewsToTheirPanes) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  CQlmProjectData model;
  ASSERT_TRUE(model.Open(SampleFile("Amostra.qlm")));
  for (int32_t code : {800900, 800700, 800500, 800000}) {
    SCOPED_TRACE(code);
    auto frame = Start();
    // A narrow, tall axial pane: its fit follows its width.
    ShowWindowAtSize(*frame, 900, 1000);
    DragSplitterHandle(frame->SplitterOuter, QPoint(-250, 0));
    Prompter.QueueFile(CString(RawFile("Curto.qlm", GenerationFixtures::File(model, code))));
    frame->OnFileOpen();
    CQlmQuorvantile& q = *frame->GetController();
    ASSERT_EQ(q.LoadedVersion, code);
    const float* size = q.CTData->GetPhysicalSize();
    EXPECT_NEAR(q.StyleAxial->GetCamera()->GetParallelScale(),
                FittingScale(*frame->AxialView, size[0] / 2, size[1] / 2), 1e-3);
    EXPECT_NEAR(q.StyleCross->GetCamera()->GetParallelScale(), FittingScale(*frame->CrossView, 25.0, size[2] / 2),
                1e-3);
    frame.reset();
    App.m_pMainWnd = nullptr;
  }
}

}  // namespace
