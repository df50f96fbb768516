/*
 * Checks how the layered 3D window turns its four renderers into the QImage that its Qt host
 * paints, using a 200 x 100 host and a camera at z = 100. A render counter on the render window
 * shows when no render happens, as for a disabled view or an empty client area. Pixel probes check
 * layering, row order and following the host size. A text recorder attached to the start and end
 * observers captures the status messages. Tests that look at drawn pixels begin with
 * QLM_REQUIRE_DISPLAY.
 */
#include <gtest/gtest.h>
#include <vtkCamera.h>
#include <vtkRendererCollection.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "QlmColourPrinter.h"
#include "QlmDisplay.h"
#include "QlmRenderCounter.h"
#include "QlmSceneFixtures.h"
#include "QlmTestApplication.h"
#include "libconvert/CQlmObserver.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

// Keeps every status text it is given, in order, so a test can compare the whole sequence.
class TextRecorder : public CQlmObserver {
public:
  void SetText(CString text) override { this->Texts.push_back(text.c_str()); }
  std::vector<std::string> Texts;
};

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

class CQlm3DWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    QlmTestApplication();
    this->Host = std::make_unique<QWidget>();
    this->Host->resize(200, 100);
    this->Window.reset(CQlm3DWindow::New(2));
    // The host sets the picture size: 200 x 100 unless a test resizes it.
    this->Window->SetHostWindow(this->Host.get());
    vtkCamera* camera = this->Window->Renderer3->GetActiveCamera();
    camera->SetPosition(0, 0, 100);
    camera->SetClippingRange(1, 1000);
  }

  std::unique_ptr<QWidget> Host;
  std::unique_ptr<CQlm3DWindow> Window;
};

TEST_F(CQlm3DWindowTest, DisabledViewIsGreyWithBlackOutlineAndRendersNothing) {
  QlmRenderCounter renders(this->Window->RenderWindow);
  this->Window->Enabled = 0;
  this->Window->Render();

  const QImage& image = this->Window->GetImage();
  ASSERT_EQ(image.size(), QSize(200, 100));
  const QColor grey(192, 192, 192);
  // These eight probes are the corners and edge midpoints, all on the one-pixel black outline. The
  // three inside probes sit just within the outline and at the centre.
  for (const QPoint& edge : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99), QPoint(100, 0),
                             QPoint(0, 50), QPoint(199, 50), QPoint(100, 99)}) {
    EXPECT_EQ(Pixel(image, edge.x(), edge.y()), QColor(Qt::black)) << edge.x() << "," << edge.y();
  }
  for (const QPoint& inside : {QPoint(1, 1), QPoint(198, 98), QPoint(100, 50)}) {
    EXPECT_EQ(Pixel(image, inside.x(), inside.y()), grey) << inside.x() << "," << inside.y();
  }
  // The disabled picture is produced without rendering the scene, so the count stays at 0.
  EXPECT_EQ(renders.Count, 0);
  // The host shows that picture when it paints.
  EXPECT_EQ(this->Host->grab().toImage().pixelColor(100, 50), grey);
}

TEST_F(CQlm3DWindowTest, EmptyClientAreaDrawsNothing) {
  QlmRenderCounter renders(this->Window->RenderWindow);
  // A zero width or a zero height each leaves the image null, and neither reaches the render
  // window.
  for (const QSize& size : {QSize(0, 50), QSize(50, 0)}) {
    this->Host->resize(size);
    this->Window->Render();
    EXPECT_TRUE(this->Window->GetImage().isNull()) << size.width() << "x" << size.height();
  }
  EXPECT_EQ(renders.Count, 0);
}

TEST_F(CQlm3DWindowTest, HigherLayersCoverLowerOnesWhateverTheirDepth) {
  QLM_REQUIRE_DISPLAY();
  // Nested squares: each higher layer is smaller and farther from the camera.
  this->Window->Renderer3->AddActor(QlmSceneFixtures::Square(0, 0, 30, 80, 1, 0, 0));
  this->Window->Renderer2->AddActor(QlmSceneFixtures::Square(0, 0, 20, 60, 0, 1, 0));
  this->Window->Renderer1->AddActor(QlmSceneFixtures::Square(0, 0, 10, 40, 0, 0, 1));
  this->Window->Renderer0->AddActor(QlmSceneFixtures::Square(0, 0, 0, 20, 1, 1, 1));
  // The yellow background shows wherever no square covers.
  this->Window->SetBackground(1, 1, 0);
  // Layer 0 (white, smallest, at z = 0, farthest from the camera at z = 100) must still cover
  // layer 3 (red, largest, at z = 30).
  this->Host->resize(240, 240);
  this->Window->Render();

  // 120 mm across 240 pixels: 2 pixels a millimetre, centre at (120, 120).
  struct Probe {
    int x;
    QColor colour;
  };
  // At 2 pixels a millimetre the probes sit 0, 15, 25, 35 and 50 mm right of centre, one on each
  // ring of the nested squares and the last on the background.
  const Probe probes[] = {
      {120, Qt::white}, {120 + 30, Qt::blue}, {120 + 50, Qt::green}, {120 + 70, Qt::red}, {120 + 100, Qt::yellow}};
  const QImage& image = this->Window->GetImage();
  for (const Probe& probe : probes) {
    EXPECT_EQ(Pixel(image, probe.x, 120), probe.colour) << "x " << probe.x;
  }
}

TEST_F(CQlm3DWindowTest, PictureTakesTheHostSizeTopRowFirst) {
  QLM_REQUIRE_DISPLAY();
  // Red over the upper half of the view only.
  this->Window->Renderer3->AddActor(QlmSceneFixtures::Square(0, 100, 0, 200, 1, 0, 0));
  this->Window->Render();
  ASSERT_EQ(this->Window->GetImage().size(), QSize(200, 100));
  // Row 10 is near the top of the image, so red there and black at row 90 show that row 0 is the
  // top of the view.
  EXPECT_EQ(Pixel(this->Window->GetImage(), 100, 10), QColor(Qt::red));
  EXPECT_EQ(Pixel(this->Window->GetImage(), 100, 90), QColor(Qt::black));

  this->Host->resize(130, 170);
  this->Window->Render();
  ASSERT_EQ(this->Window->GetImage().size(), QSize(130, 170));
  EXPECT_EQ(Pixel(this->Window->GetImage(), 65, 10), QColor(Qt::red));
  EXPECT_EQ(Pixel(this->Window->GetImage(), 65, 160), QColor(Qt::black));

  // A host painted at a new size gets a picture of that size without an explicit Render.
  this->Host->resize(90, 60);
  // grab makes the host paint at the new size, and the picture it shows must already be 90 x 60.
  const QImage shown = this->Host->grab().toImage();
  EXPECT_EQ(this->Window->GetImage().size(), QSize(90, 60));
  EXPECT_EQ(shown.pixelColor(45, 5), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(45, 55), QColor(Qt::black));
}

TEST_F(CQlm3DWindowTest, StatusTextsFollowTheLayerThreeRender) {
  QLM_REQUIRE_DISPLAY();
  TextRecorder status;
  this->Window->StartObserver->SetStatusTarget(&status);
  this->Window->EndObserver->SetStatusTarget(&status);
  this->Window->Render();
  // One text comes when the layer-three render starts and one when it ends, in that order.
  EXPECT_EQ(status.Texts, (std::vector<std::string>{"Renderizando Janela 3D...", "Pronto"}));

  status.Texts.clear();
  // A disabled view skips the render, so neither observer sends text.
  this->Window->Enabled = 0;
  this->Window->Render();
  EXPECT_TRUE(status.Texts.empty());
}

// A view that goes leaves its render window, with its GL context, to the
// next view, bare of the scene it drew: the next project's views draw on it.
TEST_F(CQlm3DWindowTest, AViewGoneLeavesItsRenderWindowBareToTheNextView) {
  QLM_REQUIRE_DISPLAY();
  this->Window->SetBackground(0, 0, 1);
  this->Window->Renderer3->AddActor(QlmSceneFixtures::Square(0, 0, 0, 80, 1, 0, 0));
  this->Window->Render();
  ASSERT_EQ(this->Window->GetImage().pixelColor(100, 50), QColor(Qt::red));
  vtkRenderWindow* drawn = this->Window->RenderWindow;
  // Destroying the view leaves its render window alive, since the test reads its renderers
  // afterwards, so its address is kept for comparison.
  this->Window.reset();

  std::unique_ptr<CQlm3DWindow9> next(CQlm3DWindow9::New(2));
  ASSERT_EQ(next->RenderWindow.Get(), drawn);
  // The next view holds four renderers per cell, and the count shows that no renderer of the old
  // view is left among them.
  EXPECT_EQ(drawn->GetRenderers()->GetNumberOfItems(), 4 * CQlm3DWindow9::CellCount);
  next->SetHostWindow(this->Host.get());
  next->Render();
  // Its own black background where the square was, and nothing of the scene before.
  const QImage& picture = next->GetImage();
  ASSERT_EQ(picture.size(), QSize(200, 100));
  for (const QPoint& point : {QPoint(100, 50), QPoint(20, 20), QPoint(180, 80)}) {
    EXPECT_EQ(picture.pixelColor(point), QColor(Qt::black)) << point.x() << "," << point.y();
  }
}

}  // namespace

// Layer numbers 0 to 3 map one to one onto Renderer0 to Renderer3 through the CQlmLayeredWindow
// interface, and numbers outside that range give null.
TEST_F(CQlm3DWindowTest, LayerNumbersNameTheLayerRenderersForTheObjectsThatDraw) {
  const CQlmLayeredWindow& layered = *this->Window;
  EXPECT_EQ(layered.GetLayerRenderer(0), this->Window->Renderer0.Get());
  EXPECT_EQ(layered.GetLayerRenderer(1), this->Window->Renderer1.Get());
  EXPECT_EQ(layered.GetLayerRenderer(2), this->Window->Renderer2.Get());
  EXPECT_EQ(layered.GetLayerRenderer(3), this->Window->Renderer3.Get());
  EXPECT_EQ(layered.GetLayerRenderer(4), nullptr);
  EXPECT_EQ(layered.GetLayerRenderer(-1), nullptr);
}
