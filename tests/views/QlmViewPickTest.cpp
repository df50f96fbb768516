// The 2D pick against what the renderer really draws. Lines of widths 1, 2
// and 3 at whole- and half-pixel positions, upright, flat and slanting,
// small scenes of crossing lines and a fill, and lines in cells of the 3x3
// window (whose cells start at rounded thirds of the window) are rendered
// off screen and read back; every press in a block around them must pick
// what the first pixel of its rings (QlmPickRingOrder) shows in the picture.
// The rules of the pick over every kind of object on small scenes: reach,
// nearer and later drawn, ring order, closed and open outlines, hidden actors.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cmath>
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

// 400 x 300 pixels at 2 pixels a millimetre, the view's centre at the origin.
class QlmViewPickRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    QLM_REQUIRE_DISPLAY();
    this->Window.reset(CQlm3DWindow::New(2));
    this->Window->RenderWindow->SetSize(400, 300);
    this->Interactor.reset(CQlm2DInteractor::New());
    this->Interactor->SetWindow(this->Window.get());
    this->Camera()->SetPosition(0, 0, 100);
  }

  vtkCamera* Camera() { return this->Window->Renderer3->GetActiveCamera(); }

  std::unique_ptr<CQlm3DWindow> Window;
  std::unique_ptr<CQlm2DInteractor> Interactor;
};

// Every kind of object picks alike, as drawn, out to the search radius:
// a press reaches a line when one of the pixels of its rings shows the line
// at its width (2 pixels a millimetre; a line at a whole pixel covers the
// pixels on both sides); of several shown at the press the nearer, then the
// one drawn later; of lines in reach the first on the rings (right, below,
// left, above); inside a closed outline when nothing is in reach, the
// innermost; nothing of an open outline's inside or of a hidden actor.
TEST_F(QlmViewPickRulesTest, PickHitsWhatIsDrawnInReachOrAClosedOutlineAroundThePress) {
  using Points = std::vector<std::array<double, 2>>;
  const Points square = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
  const Points small = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  auto line = QlmSceneFixtures::Line(40, -20, 40, 20, 0);
  auto wide = QlmSceneFixtures::Line(40, -20, 40, 20, 0);
  wide->GetProperty()->SetLineWidth(3);
  auto across = QlmSceneFixtures::Line(0, -20, 0, 20, 0);
  auto nearer = QlmSceneFixtures::Line(0, -20, 0, 20, 10);
  // Lines through pixel centres 2 pixels left of, right of and below the press at the origin.
  auto left = QlmSceneFixtures::Line(-0.75, -20, -0.75, 20, 0);
  auto right = QlmSceneFixtures::Line(1.25, -20, 1.25, 20, 0);
  auto below = QlmSceneFixtures::Line(-20, -0.75, 20, -0.75, 0);
  auto outline = QlmSceneFixtures::Outline(square, true);
  auto inner = QlmSceneFixtures::Outline(small, true);
  auto open = QlmSceneFixtures::Outline(square, false);
  auto filled = QlmSceneFixtures::Square(0, 0, 0, 40, 1, 1, 1);
  auto hidden = QlmSceneFixtures::Outline(square, true);
  hidden->VisibilityOff();
  this->Camera()->SetParallelScale(75);  // 2 pixels a millimetre
  struct Case {
    const char* Name;
    std::vector<vtkActor*> Shown;
    std::array<double, 2> At;
    int PixelsRight;
    vtkActor* Hit;
    int Radius = 2;
  };
  const Case cases[] = {
      {"on a line", {line}, {40, 0}, 0, line},
      {"beside a line, at the search radius", {line}, {40, 0}, 2, line},
      {"beside a line, beyond the search radius", {line}, {40, 0}, 3, nullptr},
      {"beside a line, without a search", {line}, {40, 0}, 1, nullptr, 0},
      {"on a line, without a search", {line}, {40, 0}, 0, line, 0},
      {"beside a 3-pixel line, its width and the radius to the right", {wide}, {40, 0}, 3, wide},
      {"beside a 3-pixel line, beyond them to the right", {wide}, {40, 0}, 4, nullptr},
      {"beside a 3-pixel line, its width and the radius to the left", {wide}, {40, 0}, -4, wide},
      {"beside a 3-pixel line, beyond them to the left", {wide}, {40, 0}, -5, nullptr},
      {"inside a closed outline", {outline}, {0, 0}, 0, outline},
      {"outside it, beyond the search radius", {outline}, {20, 0}, 3, nullptr},
      {"inside an open outline", {open}, {0, 0}, 0, nullptr},
      {"inside two nested outlines", {outline, inner}, {0, 0}, 0, inner},
      {"inside the outer one only", {inner, outline}, {12, 0}, 0, outline},
      {"inside a closed outline, a line in reach", {across, outline}, {0, 0}, 2, across},
      {"in a fill beside a line", {filled, across}, {0, 0}, 1, filled},
      {"on a line drawn after a fill", {filled, across}, {0, 0}, 0, across},
      {"on a fill drawn after a line", {across, filled}, {0, 0}, 0, filled},
      {"on a line nearer than a fill drawn after it", {nearer, filled}, {0, 0}, 0, nearer},
      {"between lines right and left, the right one", {right, left}, {0, 0}, 0, right},
      {"between lines below and left, the one below", {below, left}, {0, 0}, 0, below},
      {"inside a hidden outline", {hidden}, {0, 0}, 0, nullptr},
  };
  vtkRenderer* renderer = this->Window->Renderer3;
  for (const Case& c : cases) {
    renderer->RemoveAllViewProps();
    for (vtkActor* actor : c.Shown) renderer->AddActor(actor);
    this->Interactor->PickSearchRadius = c.Radius;
    double display[3];
    this->Interactor->WorldToDisplay(c.At[0], c.At[1], 0, display);
    this->Interactor->Pick(static_cast<int>(std::lround(display[0])) + c.PixelsRight,
                           static_cast<int>(std::lround(display[1])));
    EXPECT_EQ(this->Interactor->GetRecord()->PickedActor.GetPointer(), c.Hit) << c.Name;
  }
}

}  // namespace
