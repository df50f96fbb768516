// The 2D pick against what the renderer really draws. Lines of widths 1, 2
// and 3 at whole- and half-pixel positions, upright, flat and slanting,
// small scenes of crossing lines and a fill, and lines in cells of the 3x3
// window (whose cells start at rounded thirds of the window) are rendered
// off screen and read back; every press in a block around them must pick
// what the first pixel of its rings (QlmPickRingOrder) shows in the picture.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QlmDisplay.h"
#include "QlmPickRingOrder.h"
#include "QlmSceneFixtures.h"
#include "QlmTestApplication.h"
#include "views/CQlm2DInteractor.h"
#include "views/CQlm2DInteractor9.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

// Each actor of a scene is drawn in one primary colour, in this order.
const std::array<double, 3> Colours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

vtkSmartPointer<vtkActor> Line(double x0, double y0, double x1, double y1, double width, double z = 0) {
  auto line = QlmSceneFixtures::Line(x0, y0, x1, y1, z);
  line->GetProperty()->SetLineWidth(width);
  return line;
}

// A view's picture beside its pick: what each press picks against what the
// pixels of its rings show.
class PickAgainstPicture : public ::testing::Test {
protected:
  void SetUp() override {
    QlmTestApplication();
    this->Host = std::make_unique<QWidget>();
  }

  // Picks at display pixel (x, y); the actor picked.
  virtual vtkActor* PickAt(int x, int y) = 0;

  // The actors of `renderer`, in these colours and this drawing order.
  void Put(vtkRenderer* renderer, const std::vector<vtkSmartPointer<vtkActor>>& actors) {
    renderer->RemoveAllViewProps();
    for (size_t k = 0; k < actors.size(); ++k) {
      actors[k]->GetProperty()->SetColor(Colours[k][0], Colours[k][1], Colours[k][2]);
      renderer->AddActor(actors[k]);
    }
    renderer->ResetCameraClippingRange();
    this->Actors = actors;
  }

  // The actor whose colour display pixel (x, y) shows, null for the
  // background; none when it blends two actors' colours.
  std::optional<vtkActor*> ShownAt(int x, int y) const {
    const int height = this->Picture.height();
    if (x < 0 || y < 0 || x >= this->Picture.width() || y >= height) return nullptr;
    const QColor colour = this->Picture.pixelColor(x, height - 1 - y);
    const int channels[3] = {colour.red(), colour.green(), colour.blue()};
    vtkActor* shown = nullptr;
    for (size_t k = 0; k < this->Actors.size(); ++k) {
      if (channels[k] == 0) continue;
      if (shown) return std::nullopt;
      shown = this->Actors[k];
    }
    return shown;
  }

  // What a press on pixel (x, y) must pick by the picture; none when the
  // deciding pixel blends two actors.
  std::optional<vtkActor*> Expected(int x, int y) const {
    for (const auto& [dx, dy] : QlmPickRingOrder::Offsets) {
      const std::optional<vtkActor*> shown = this->ShownAt(x + dx, y + dy);
      if (!shown || *shown) return shown;
    }
    return nullptr;
  }

  // Presses every display pixel of `block`; returns how many were decided.
  int ExpectPicksAsDrawn(const QRect& block, const std::string& scene) {
    int decided = 0;
    for (int y = block.top(); y <= block.bottom(); ++y) {
      for (int x = block.left(); x <= block.right(); ++x) {
        const std::optional<vtkActor*> expected = this->Expected(x, y);
        if (!expected) continue;
        ++decided;
        EXPECT_EQ(this->PickAt(x, y), *expected) << scene << ", press at " << x << ", " << y;
      }
    }
    return decided;
  }

  std::unique_ptr<QWidget> Host;
  QImage Picture;
  std::vector<vtkSmartPointer<vtkActor>> Actors;
};

// 200 x 120 pixels showing 200 x 120 mm: display and world points coincide.
class QlmViewPickTest : public PickAgainstPicture {
protected:
  static constexpr int Width = 200;
  static constexpr int Height = 120;

  void SetUp() override {
    PickAgainstPicture::SetUp();
    this->Host->resize(Width, Height);
    this->Window.reset(CQlm3DWindow::New(2));
    this->Window->SetHostWindow(this->Host.get());
    this->Interactor.reset(CQlm2DInteractor::New());
    this->Interactor->SetWindow(this->Window.get());
    this->Interactor->PickSearchRadius = 2;
    vtkCamera* camera = this->Window->Renderer3->GetActiveCamera();
    camera->SetFocalPoint(Width / 2.0, Height / 2.0, 0);
    camera->SetPosition(Width / 2.0, Height / 2.0, 100);
    camera->SetParallelScale(Height / 2.0);
  }

  vtkActor* PickAt(int x, int y) override {
    this->Interactor->Pick(x, y);
    return this->Interactor->GetRecord()->PickedActor;
  }

  void Show(const std::vector<vtkSmartPointer<vtkActor>>& actors) {
    this->Put(this->Window->Renderer3, actors);
    this->Window->Render();
    this->Picture = this->Window->GetImage();
    double display[3];
    this->Interactor->WorldToDisplay(10, 20, 0, display);
    ASSERT_DOUBLE_EQ(display[0], 10);
    ASSERT_DOUBLE_EQ(display[1], 20);
  }

  std::unique_ptr<CQlm3DWindow> Window;
  std::unique_ptr<CQlm2DInteractor> Interactor;
};

TEST_F(QlmViewPickTest, APressPicksALineOfEachWidthWhereItsRingsMeetTheDrawnPixels) {
  QLM_REQUIRE_DISPLAY();
  const struct {
    const char* Name;
    std::array<double, 2> From, To;  // through (0, 0) shifted by the line's position
  } directions[] = {{"upright", {0, -40}, {0, 40}}, {"flat", {-60, 0}, {60, 0}}, {"slanting", {-40, -20}, {40, 20}}};
  for (const auto& direction : directions) {
    for (double width : {1.0, 2.0, 3.0}) {
      for (double position : {0.0, 0.5}) {
        const double x = 100 + position;
        const double y = 60 + position;
        const std::string scene = std::string(direction.Name) + " line " + std::to_string(int(width)) + " px wide at " +
                                  (position == 0 ? "a whole" : "a half") + " pixel";
        this->Show(
            {Line(x + direction.From[0], y + direction.From[1], x + direction.To[0], y + direction.To[1], width)});
        EXPECT_EQ(this->ExpectPicksAsDrawn(QRect(92, 52, 17, 17), scene), 17 * 17) << scene;
      }
    }
  }
}

TEST_F(QlmViewPickTest, OfSeveralThingsInReachTheFirstOnTheRingsAndThenTheOneOnTopIsPicked) {
  QLM_REQUIRE_DISPLAY();
  const struct {
    const char* Name;
    std::vector<vtkSmartPointer<vtkActor>> Actors;
  } scenes[] = {
      {"lines of widths 1 and 3 side by side", {Line(96.5, 20, 96.5, 100, 1), Line(102.5, 20, 102.5, 100, 3)}},
      {"lines of widths 2 and 1 one above the other", {Line(40, 56, 160, 56, 2), Line(40, 63.5, 160, 63.5, 1)}},
      {"a line crossing a line drawn before it", {Line(40, 58, 160, 58, 2), Line(101.5, 20, 101.5, 100, 1)}},
      {"a fill under a line drawn after it and a nearer line drawn before it",
       {Line(40, 66.5, 160, 66.5, 3, 10), QlmSceneFixtures::Square(100, 60, 0, 20, 1, 1, 1),
        Line(100, 20, 100, 100, 1)}},
      {"a fill over a line drawn before it",
       {Line(100.5, 20, 100.5, 100, 1), QlmSceneFixtures::Square(100, 60, 0, 20, 1, 1, 1)}},
  };
  for (const auto& scene : scenes) {
    this->Show(scene.Actors);
    EXPECT_GT(this->ExpectPicksAsDrawn(QRect(86, 46, 29, 29), scene.Name), 27 * 27) << scene.Name;
  }
}

// The 3x3 window at 202 x 122 pixels: its cells start at rounded thirds.
class QlmViewPickCellTest : public PickAgainstPicture {
protected:
  void SetUp() override {
    PickAgainstPicture::SetUp();
    this->Host->resize(202, 122);
    this->Window.reset(CQlm3DWindow9::New(2));
    this->Window->SetHostWindow(this->Host.get());
    this->Interactor.reset(CQlm2DInteractor9::New());
    this->Interactor->SetWindow(this->Window.get());
    this->Interactor->PickSearchRadius = 2;
    vtkCamera* camera = this->Window->Renderer3[4]->GetActiveCamera();
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(0, 0, 100);
    camera->SetParallelScale(10);  // 2 pixels a millimetre
  }

  vtkActor* PickAt(int x, int y) override {
    this->Interactor->Pick(x, y);
    return this->Interactor->GetRecord()->PickedActor;
  }

  std::unique_ptr<CQlm3DWindow9> Window;
  std::unique_ptr<CQlm2DInteractor9> Interactor;
};

// Lines that leave their cell, and one just beyond its upper edge: what the
// neighbouring cells would show of them is not drawn.
TEST_F(QlmViewPickCellTest, APressInACellPicksWhatTheCellDraws) {
  QLM_REQUIRE_DISPLAY();
  for (int cell : {4, 8}) {
    this->Put(this->Window->Renderer3[cell],
              {Line(-5.3, -40, 4.1, 40, 1), Line(-40, 3.2, 40, 3.2, 3), Line(-40, 10.75, 40, 10.75, 1)});
    this->Window->Render();
    this->Picture = this->Window->GetImage();
    this->Interactor->GetRecord()->CurrentCell = cell;
    double viewport[4];
    CQlm3DWindow9::GetCellViewport(cell, viewport);
    const QRect block(QPoint(int(viewport[0] * 202 + 0.5), int(viewport[1] * 122 + 0.5)),
                      QPoint(int(viewport[2] * 202 + 0.5) - 1, int(viewport[3] * 122 + 0.5) - 1));
    const std::string scene = "cell " + std::to_string(cell);
    EXPECT_GT(this->ExpectPicksAsDrawn(block, scene), block.width() * block.height() - 20) << scene;
    this->Window->Renderer3[cell]->RemoveAllViewProps();
  }
}

}  // namespace
