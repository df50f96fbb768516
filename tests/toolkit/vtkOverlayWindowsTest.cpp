// The overlay sources laid out for a viewport without drawing: the border at
// the viewport's edges, the scale bars' millimetres from the camera, the HU
// axis, and a new layout whenever the window's size or zoom changes.
#include <gtest/gtest.h>
#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <array>
#include <string>
#include <vector>

#include "toolkit/vtkBorderWindow.h"
#include "toolkit/vtkNumberWindow.h"
#include "toolkit/vtkOrientWindow.h"
#include "toolkit/vtkRullerWindow.h"
#include "toolkit/vtkRullerWindowHU.h"
#include "toolkit/vtkTitleWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {

// A renderer in a window of the given size, never drawn.
class Viewport {
public:
  // Off-screen rendering keeps the window from appearing. The parallel projection lets the
  // camera's parallel scale alone decide how much of the world the window shows, which the ruler
  // tests rely on.
  Viewport(int width, int height) {
    this->Window->SetOffScreenRendering(1);
    this->Window->AddRenderer(this->Renderer);
    this->Window->SetSize(width, height);
    this->Renderer->GetActiveCamera()->ParallelProjectionOn();
  }
  // What the window tells its observers when it starts drawing.
  void StartRender() { this->Window->InvokeEvent(vtkCommand::StartEvent, nullptr); }

  vtkNew<vtkRenderWindow> Window;
  vtkNew<vtkRenderer> Renderer;
};

// SafeDownCast's result is dereferenced directly, so every label's mapper here is expected to be a
// vtkWin32TextMapper2.
std::string LabelText(vtkActor2DCollection* labels, int i) {
  auto* actor = vtkActor2D::SafeDownCast(labels->GetItemAsObject(i));
  return vtkWin32TextMapper2::SafeDownCast(actor->GetMapper())->GetInput();
}

double LabelX(vtkActor2DCollection* labels, int i) {
  return vtkActor2D::SafeDownCast(labels->GetItemAsObject(i))->GetPosition()[0];
}

bool LabelShown(vtkActor2DCollection* labels, int i) {
  return vtkActor2D::SafeDownCast(labels->GetItemAsObject(i))->GetVisibility() != 0;
}

// The frame is inset one pixel from each edge, so a 200 x 100 viewport gives x 1..199 and a top at
// y 99, drawn as a single line cell.
TEST(vtkBorderWindowTest, FrameFollowsTheViewportSizeOnTheNextRender) {
  Viewport viewport(200, 100);
  vtkNew<vtkBorderWindow> border;
  border->SetViewport(viewport.Renderer);
  border->Update();
  double bounds[6];
  border->GetOutput()->GetBounds(bounds);
  EXPECT_DOUBLE_EQ(bounds[0], 1);
  EXPECT_DOUBLE_EQ(bounds[1], 199);
  EXPECT_DOUBLE_EQ(bounds[3], 99);
  EXPECT_EQ(border->GetOutput()->GetNumberOfLines(), 1);

  // Resizing alone does not move the frame. The source takes the new size when the window
  // announces a render, which StartRender imitates.
  viewport.Window->SetSize(300, 50);
  viewport.StartRender();
  border->Update();
  border->GetOutput()->GetBounds(bounds);
  EXPECT_DOUBLE_EQ(bounds[1], 299);
  EXPECT_DOUBLE_EQ(bounds[3], 49);

  // Without a viewport nothing is drawn.
  border->SetViewport(nullptr);
  border->Update();
  EXPECT_EQ(border->GetOutput()->GetNumberOfPoints(), 0);
}

// Pixels per millimetre is the window height over the visible world height, which is twice the
// parallel scale: 400 / 120 = 3.33. Each expected spacing is the first of 1, 5, 10, 50, 100 and so
// on whose tick spans at least 25 pixels: 5 mm gives 16.7 pixels and 10 mm gives 33, so 10 is
// chosen.
TEST(vtkRullerWindowTest, TicksAreRoundMillimetresSpanningAtLeast25Pixels) {
  struct Case {
    int height;
    double scale;
    double pixelsPerMM, spacing;
    const char* last;
  };
  const Case cases[] = {
      {400, 60, 400 / 120.0, 10, "40"},  // 33 pixels a tick
      {1417, 60, 1417 / 120.0, 5, "20"},  // 300 dpi, life-size: 10 mm = 118 pixels
      {100, 60, 100 / 120.0, 50, "200"},
      {1000, 1, 500, 1, "4"},
      {100, 5000, 0.01, 5000, "20000"},
  };
  // Label i reads i times the spacing, so label 4 is 40, 20, 200, 4 and 20000 in the five cases.
  // Neighbouring labels lie spacing times pixelsPerMM apart. At 500 pixels a millimetre no spacing
  // below 1 is expected.
  for (const Case& test : cases) {
    Viewport viewport(300, test.height);
    viewport.Renderer->GetActiveCamera()->SetParallelScale(test.scale);
    vtkNew<vtkImageData> image;
    vtkNew<vtkRullerWindow> ruler;
    ruler->SetViewport(viewport.Renderer);
    ruler->SetCamera(viewport.Renderer->GetActiveCamera());
    ruler->SetImageData(image);
    ruler->Update();
    EXPECT_NEAR(ruler->GetPixelsPerMM(), test.pixelsPerMM, 1e-9) << test.height;
    EXPECT_DOUBLE_EQ(ruler->GetTickSpacing(), test.spacing) << test.height;
    vtkActor2DCollection* labels = ruler->GetActor2DCollectionH();
    EXPECT_EQ(LabelText(labels, 0), "0") << test.height;
    EXPECT_EQ(LabelText(labels, 4), test.last) << test.height;
    EXPECT_EQ(LabelText(ruler->GetActor2DCollectionV(), 4), test.last) << test.height;
    EXPECT_NEAR(LabelX(labels, 1) - LabelX(labels, 0), test.spacing * test.pixelsPerMM, 1e-9) << test.height;
    EXPECT_TRUE(LabelShown(labels, 4)) << test.height;
    // Two bars and ten ticks.
    EXPECT_EQ(ruler->GetOutput(0)->GetNumberOfLines(), 12) << test.height;
    EXPECT_EQ(ruler->GetOutput(1)->GetNumberOfPoints(), 0) << test.height;
  }
}

// At parallel scale 6 the 400-pixel window shows 12 mm, or 33.3 pixels a millimetre, so 1 mm ticks
// already reach 25 pixels. The change only takes effect after the window's start-render event.
TEST(vtkRullerWindowTest, ZoomChangesTheTicksOnTheNextRender) {
  Viewport viewport(300, 400);
  vtkCamera* camera = viewport.Renderer->GetActiveCamera();
  camera->SetParallelScale(60);
  vtkNew<vtkImageData> image;
  vtkNew<vtkRullerWindow> ruler;
  ruler->SetViewport(viewport.Renderer);
  ruler->SetCamera(camera);
  ruler->SetImageData(image);
  ruler->Update();
  ASSERT_DOUBLE_EQ(ruler->GetTickSpacing(), 10);
  camera->SetParallelScale(6);
  viewport.StartRender();
  ruler->Update();
  EXPECT_DOUBLE_EQ(ruler->GetTickSpacing(), 1);
}

// Without image data the ruler lays out nothing and hides its labels. Setting the image brings the
// labels back on the next Update.
TEST(vtkRullerWindowTest, NothingToMeasureOrHiddenShowsNoLabels) {
  Viewport viewport(300, 400);
  vtkNew<vtkImageData> image;
  vtkNew<vtkRullerWindow> ruler;
  ruler->SetViewport(viewport.Renderer);
  ruler->SetCamera(viewport.Renderer->GetActiveCamera());
  ruler->Update();
  EXPECT_EQ(ruler->GetOutput()->GetNumberOfPoints(), 0);
  EXPECT_FALSE(LabelShown(ruler->GetActor2DCollectionH(), 0));

  ruler->SetImageData(image);
  ruler->Update();
  ASSERT_TRUE(LabelShown(ruler->GetActor2DCollectionH(), 0));
  // Hiding takes effect at once, without a new layout.
  ruler->SetVisibility(0);
  for (int i = 0; i < vtkRullerWindow::LabelCount; ++i) {
    EXPECT_FALSE(LabelShown(ruler->GetActor2DCollectionH(), i)) << i;
    EXPECT_FALSE(LabelShown(ruler->GetActor2DCollectionV(), i)) << i;
  }
  // Showing the ruler again restores the labels at once as well, with no Update.
  ruler->SetVisibility(1);
  EXPECT_TRUE(LabelShown(ruler->GetActor2DCollectionV(), 2));
}

// The numbers have a colour, a shadow and a box of their own; SetColor gives
// them the bars' colour.
TEST(vtkRullerWindowTest, NumbersTakeTheirOwnColourShadowAndBox) {
  vtkNew<vtkRullerWindow> ruler;
  using Colour = std::array<double, 3>;
  struct Look {
    Colour Text, Shadow, Box;
    int Shadowed, Boxed;
    // The defaulted comparison checks every colour component exactly, so the setters must store
    // the values just as given.
    bool operator==(const Look&) const = default;
  };
  const auto numbers = [&ruler] {
    std::vector<Look> looks;
    ruler->ForEachLabel([&looks](vtkActor2D* label) {
      auto* mapper = vtkWin32TextMapper2::SafeDownCast(label->GetMapper());
      Look look{};
      mapper->GetColor(look.Text.data());
      mapper->GetColorShadow(look.Shadow.data());
      mapper->GetColorBackground(look.Box.data());
      look.Shadowed = mapper->GetShadow();
      look.Boxed = mapper->GetBackground();
      looks.push_back(look);
    });
    return looks;
  };
  // ForEachLabel visits both the horizontal and the vertical labels, so the expected list holds 2
  // x LabelCount identical looks.
  const auto all = [](const Look& look) { return std::vector<Look>(2 * vtkRullerWindow::LabelCount, look); };
  // By default the numbers are red, with shadow and box off, though the shadow and box colours are
  // already black and white.
  EXPECT_EQ(numbers(), all({{1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, 0}));
  ruler->SetColorNum(0, 0, 0);
  ruler->SetShadow(1);
  ruler->SetColorShadow(0.25, 0.25, 0.25);
  ruler->SetBackground(1);
  ruler->SetColorBackground(1, 0.8, 0.8);
  EXPECT_EQ(numbers(), all({{0, 0, 0}, {0.25, 0.25, 0.25}, {1, 0.8, 0.8}, 1, 1}));
  const auto of = [](const double* c) { return Colour{c[0], c[1], c[2]}; };
  EXPECT_EQ(of(ruler->GetColorNum()), (Colour{0, 0, 0}));
  EXPECT_EQ(of(ruler->GetColorShadow()), (Colour{0.25, 0.25, 0.25}));
  EXPECT_EQ(of(ruler->GetColorBackground()), (Colour{1, 0.8, 0.8}));
  EXPECT_EQ(ruler->GetShadow(), 1);
  EXPECT_EQ(ruler->GetBackground(), 1);
  // Of these settings, SetColor changes only the text colour; the shadow and box stay as they
  // were.
  ruler->SetColor(0, 1, 0);
  EXPECT_EQ(numbers(), all({{0, 1, 0}, {0.25, 0.25, 0.25}, {1, 0.8, 0.8}, 1, 1}));
}

// The checked heights lie on one line of one unit per 50 HU, passing through 0 at 2100. So 350
// gives (350 - 2100) / 50 = -35, 0 gives -42 and 2000 gives -2.
TEST(vtkRullerWindowHUTest, LabelsCtValuesAtTheirPlotHeights) {
  EXPECT_DOUBLE_EQ(vtkRullerWindowHU::HeightOf(2100), 0);
  EXPECT_DOUBLE_EQ(vtkRullerWindowHU::HeightOf(350), -35);
  // The camera shows world y -50 .. 50 on 200 pixels: 2 pixels a unit.
  Viewport viewport(200, 200);
  vtkCamera* camera = viewport.Renderer->GetActiveCamera();
  camera->SetPosition(0, 0, 100);
  camera->SetFocalPoint(0, 0, 0);
  camera->SetParallelScale(50);
  vtkNew<vtkRullerWindowHU> scale;
  scale->SetViewport(viewport.Renderer);
  scale->SetCamera(camera);
  scale->SetSize(100, 80);
  scale->Update();
  vtkActor2DCollection* values = scale->GetActor2DCollectionV();
  // 0 HU at height -42 lies outside the plot's -40 .. 40; 1000 .. 4000 inside.
  EXPECT_FALSE(LabelShown(values, 0));
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(LabelShown(values, i)) << i;
  EXPECT_EQ(LabelText(values, 2), "2000");
  const double* at2000 = vtkActor2D::SafeDownCast(values->GetItemAsObject(2))->GetPosition();
  // The 2000 label sits at the viewport's middle row, 100, plus 2 pixels a unit times its height
  // of -2, which puts it at about 96.
  EXPECT_NEAR(at2000[1], 100 + 2 * vtkRullerWindowHU::HeightOf(2000), 1.0);
  EXPECT_EQ(LabelText(scale->GetActor2DCollectionH(), 4), "100");
}

// The title's font size follows each SetMode call at once, without an Update.
TEST(vtkLabelWindowSourceTest, TextsKeepTheirCornersAndModesSetTheFontSize) {
  vtkNew<vtkTitleWindow> title;
  vtkNew<vtkNumberWindow> number;
  vtkNew<vtkOrientWindow> orient;
  EXPECT_EQ(title->GetTitleMapper()->GetFontSize(), vtkLabelWindowSource::ViewFontSize);
  title->SetMode(1);
  EXPECT_EQ(title->GetTitleMapper()->GetFontSize(), vtkLabelWindowSource::CellFontSize);
  title->SetMode(0);
  EXPECT_EQ(title->GetTitleMapper()->GetFontSize(), vtkLabelWindowSource::ViewFontSize);

  Viewport viewport(200, 100);
  struct Case {
    const char* name;
    vtkLabelWindowSource* source;
    vtkActor2D* actor;
    double x, y;  // pixels in the 200 x 100 viewport
  };
  // The expected places keep 6 pixels from the left and right edges and 5 from the top and bottom,
  // with the centred letters at x 100 or y 50.
  const Case cases[] = {
      {"title top left", title, title->GetTitleActor(), 6, 95},
      {"number bottom left", number, number->GetNumberActor(), 6, 5},
      {"top letter", orient, orient->GetTopActor(), 100, 95},
      {"bottom letter", orient, orient->GetBottomActor(), 100, 5},
      {"left letter", orient, orient->GetLeftActor(), 6, 50},
      {"right letter", orient, orient->GetRightActor(), 194, 50},
  };
  for (const Case& test : cases) {
    test.source->SetViewport(viewport.Renderer);
    // With nullptr the coordinate is computed against its own viewport, so these places depend on
    // SetViewport having passed the renderer on to each actor.
    const int* place = test.actor->GetPositionCoordinate()->GetComputedViewportValue(nullptr);
    EXPECT_NEAR(place[0], test.x, 1) << test.name;
    EXPECT_NEAR(place[1], test.y, 1) << test.name;
    // These sources show their text through actors, and their polydata output holds no points.
    EXPECT_EQ(test.source->GetOutput()->GetNumberOfPoints(), 0) << test.name;
  }
}

}  // namespace
