// The overlays on the render-window wrappers: which actor goes into which
// layer, colours and visibility with their stored flags, numbers, and the
// redirection to an off-screen copy and back.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "QlmDisplay.h"
#include "QlmTestApplication.h"
#include "toolkit/vtkBorderWindow.h"
#include "toolkit/vtkNumberWindow.h"
#include "toolkit/vtkOrientWindow.h"
#include "toolkit/vtkRullerWindow.h"
#include "toolkit/vtkTitleWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlm3DWindowOffScreen.h"
#include "views/CQlmNumberWindow.h"
#include "views/CQlmOrientWindow.h"
#include "views/CQlmOverlayRedirect.h"
#include "views/CQlmRullerWindowHU.h"
#include "views/CQlmTitleWindow.h"
#include "views/CQlmViewOverlays.h"
#include "views/CQlmViewOverlays9.h"

namespace {

using Rgb = std::array<double, 3>;

// The colour stored on the actor's 2D property.
Rgb ColourOf(vtkActor2D* actor) {
  const double* c = actor->GetProperty()->GetColor();
  return {c[0], c[1], c[2]};
}

// A label's text colour; its actor stays white, as the actor's colour would darken the box too.
Rgb TextColourOf(vtkActor2D* actor) {
  // A non-fatal expectation, so the mapper's colour is still read and returned when the actor is
  // not white.
  EXPECT_EQ(ColourOf(actor), (Rgb{1, 1, 1}));
  Rgb c;
  vtkTextMapper2::SafeDownCast(actor->GetMapper())->GetColor(c.data());
  return c;
}

// Counts the props in a renderer, which is how each layer's contents are measured.
int PropCount(vtkRenderer* renderer) { return renderer->GetViewProps()->GetNumberOfItems(); }

// Returns "" when the mapper has no input, so a std::string is never built from a null pointer.
std::string TextOf(vtkWin32TextMapper2* mapper) { return mapper->GetInput() ? mapper->GetInput() : ""; }

class OverlayWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    QlmTestApplication();
    this->Window.reset(CQlm3DWindow::New(2));
    this->Window9.reset(CQlm3DWindow9::New(2));
  }

  // The number of props in one of the single view's layer renderers, 0 to 3.
  int LayerCounts(int layer) const { return PropCount(this->Window->GetLayerRenderer(layer)); }

  std::unique_ptr<CQlm3DWindow> Window;
  std::unique_ptr<CQlm3DWindow9> Window9;
};

TEST_F(OverlayWindowsTest, EachOverlayPutsFramesInLayerThreeAndTheRestInLayerZeroAndTakesThemOutAgain) {
  std::unique_ptr<CQlmViewOverlays> overlays(CQlmViewOverlays::New(1));
  overlays->Attach(this->Window.get());
  // Border 1; title and number 1 + 1 frames; letters 4 + 1 frame; bars 1 + 10 labels, second output 1.
  EXPECT_EQ(this->LayerCounts(3), 4);
  // Border, title text, number text, four letters and the bar give 8, plus two actors for each
  // ruler label.
  EXPECT_EQ(this->LayerCounts(0), 1 + 1 + 1 + 4 + 1 + 2 * vtkRullerWindow::LabelCount);
  EXPECT_EQ(this->LayerCounts(1), 0);
  EXPECT_EQ(this->LayerCounts(2), 0);
  EXPECT_TRUE(this->Window->Renderer0->HasViewProp(overlays->TitleWindow->GetTextActor()));
  EXPECT_TRUE(this->Window->Renderer3->HasViewProp(overlays->TitleWindow->GetFrameActor()));
  // The sources measure through layer 0, and the bars through the camera of layer 3.
  EXPECT_EQ(overlays->TitleWindow->GetSource()->GetViewport(), this->Window->Renderer0.GetPointer());
  EXPECT_EQ(overlays->RullerWindow->GetSource()->GetCamera(), this->Window->Renderer3->GetActiveCamera());
  // Nothing but the bars can be picked.
  EXPECT_FALSE(overlays->TitleWindow->GetTextActor()->GetPickable());
  EXPECT_FALSE(overlays->BorderWindow->GetActor()->GetPickable());
  EXPECT_FALSE(overlays->OrientWindow->GetFrameActor()->GetPickable());
  // Destroying the overlays detaches them, and every layer count drops back to 0.
  overlays.reset();
  for (int layer = 0; layer < 4; ++layer) EXPECT_EQ(this->LayerCounts(layer), 0) << layer;

  // A 3D view's overlays: title and border only; never attached, deleting touches nothing.
  std::unique_ptr<CQlmViewOverlays> view3D(CQlmViewOverlays::New(0));
  // With New(0) no orientation overlay is made.
  EXPECT_FALSE(view3D->OrientWindow);
  view3D.reset();
  EXPECT_EQ(this->LayerCounts(0), 0);
}

TEST_F(OverlayWindowsTest, NineCellOverlaysGoIntoEveryCell) {
  std::unique_ptr<CQlmViewOverlays9> overlays(CQlmViewOverlays9::New());
  overlays->Attach(this->Window9.get());
  for (int cell = 0; cell < 9; ++cell) {
    // Frames of title, number and letters, and the bars' second output.
    EXPECT_EQ(PropCount(this->Window9->Renderer3[cell]), 4) << cell;
    // Border, title, number, 4 letters, bar and its 10 labels.
    EXPECT_EQ(PropCount(this->Window9->Renderer0[cell]), 7 + 1 + 2 * vtkRullerWindow::LabelCount) << cell;
  }
  // The bars' outer source measures in cell 4, the centre of the 3 x 3 grid.
  EXPECT_EQ(overlays->RullerWindow->GetOuterSource()->GetViewport(), this->Window9->Renderer0[4].GetPointer());
  overlays.reset();
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(PropCount(this->Window9->Renderer0[cell]), 0) << cell;
    EXPECT_EQ(PropCount(this->Window9->Renderer3[cell]), 0) << cell;
  }
}

TEST_F(OverlayWindowsTest, CommonColourOfNineCellsLeavesOnlyTheCentreTitleAlone) {
  std::unique_ptr<CQlmViewOverlays9> overlays(CQlmViewOverlays9::New());
  const Rgb pale{0.75, 0.75, 1}, blue{0, 0, 1};
  // The centre colour is set before the common one: the common colour then covers cell 4 for
  // number and border but not for the title, which keeps its pale centre.
  overlays->TitleWindow->SetCenterColor(0.75f, 0.75f, 1);
  overlays->NumberWindow->SetCenterColor(0.75f, 0.75f, 1);
  overlays->BorderWindow->SetCenterColor(0.75f, 0.75f, 1);
  overlays->TitleWindow->SetColor(0, 0, 1);
  overlays->NumberWindow->SetColor(0, 0, 1);
  overlays->BorderWindow->SetColor(0, 0, 1);
  EXPECT_EQ(TextColourOf(overlays->TitleWindow->GetTextActor(4)), pale);
  EXPECT_EQ(TextColourOf(overlays->TitleWindow->GetTextActor(0)), blue);
  EXPECT_EQ(TextColourOf(overlays->NumberWindow->GetTextActor(4)), blue);
  EXPECT_EQ(ColourOf(overlays->BorderWindow->GetActor(4)), blue);
  EXPECT_EQ(ColourOf(overlays->BorderWindow->GetActor(8)), blue);
  // The orientation letters: centre colour after the common one.
  overlays->OrientWindow->SetColor(0, 0, 1);
  overlays->OrientWindow->SetCenterColor(0.75f, 0.75f, 1);
  EXPECT_EQ(TextColourOf(overlays->OrientWindow->GetLetterActor(4, CQlmOrientWindow::Right)), pale);
  EXPECT_EQ(TextColourOf(overlays->OrientWindow->GetLetterActor(3, CQlmOrientWindow::Right)), blue);
}

// Regression: black text on a box coloured the actor black, and with it the box.
TEST_F(OverlayWindowsTest, BlackTextOnABoxLeavesTheBoxItsColour) {
  std::unique_ptr<CQlmViewOverlays> overlays(CQlmViewOverlays::New(1));
  // The title's box is switched on and given a colour to check once the text is black.
  overlays->TitleWindow->GetTitleMapper()->SetBackground(1);
  overlays->TitleWindow->GetTitleMapper()->SetColorBackground(1, 0.8, 0.8);
  overlays->TitleWindow->SetColor(0, 0, 0);
  overlays->NumberWindow->SetBackground(1);
  overlays->NumberWindow->SetColor(0, 0, 0);
  overlays->OrientWindow->SetBackground(1);
  overlays->OrientWindow->SetColor(0, 0, 0);
  EXPECT_EQ(TextColourOf(overlays->TitleWindow->GetTextActor()), (Rgb{0, 0, 0}));
  EXPECT_EQ(TextColourOf(overlays->NumberWindow->GetTextActor()), (Rgb{0, 0, 0}));
  EXPECT_EQ(TextColourOf(overlays->OrientWindow->GetLetterActor(CQlmOrientWindow::Right)), (Rgb{0, 0, 0}));
  // The box keeps (1, 0.8, 0.8) after the text turns black.
  Rgb box;
  overlays->TitleWindow->GetTitleMapper()->GetColorBackground(box.data());
  EXPECT_EQ(box, (Rgb{1, 0.8, 0.8}));
}

TEST_F(OverlayWindowsTest, LettersShowOnlyWhenVisibleAndFlagged) {
  std::unique_ptr<CQlmOrientWindow> one(CQlmOrientWindow::New());
  std::unique_ptr<CQlmOrientWindow9> nine(CQlmOrientWindow9::New());
  // Visibility of one letter on the single view and in cell 7 of the nine-cell one.
  auto shown = [&](CQlmOrientWindow::Letter letter) {
    return std::array<int, 2>{one->GetLetterActor(letter)->GetVisibility(),
                              nine->GetLetterActor(7, letter)->GetVisibility()};
  };
  using Shown = std::array<int, 2>;
  // By default top and right.
  EXPECT_EQ(shown(CQlmOrientWindow::Top), (Shown{1, 1}));
  EXPECT_EQ(shown(CQlmOrientWindow::Bottom), (Shown{0, 0}));
  EXPECT_EQ(shown(CQlmOrientWindow::Left), (Shown{0, 0}));
  EXPECT_EQ(shown(CQlmOrientWindow::Right), (Shown{1, 1}));
  one->SetVisibility(0);
  nine->SetVisibility(0);
  EXPECT_EQ(shown(CQlmOrientWindow::Top), (Shown{0, 0}));
  // A flag set while hidden is kept without showing the letter.
  one->SetShowLeft(1);
  nine->SetShowLeft(1);
  EXPECT_EQ(shown(CQlmOrientWindow::Left), (Shown{0, 0}));
  EXPECT_EQ(one->GetShow(CQlmOrientWindow::Left), 1);
  EXPECT_EQ(nine->GetShow(CQlmOrientWindow::Left), 1);
  // Top is turned off while hidden; on showing again, left and right appear and top and bottom
  // stay hidden.
  one->SetShowTop(0);
  nine->SetShowTop(0);
  one->SetVisibility(1);
  nine->SetVisibility(1);
  EXPECT_EQ(shown(CQlmOrientWindow::Top), (Shown{0, 0}));
  EXPECT_EQ(shown(CQlmOrientWindow::Bottom), (Shown{0, 0}));
  EXPECT_EQ(shown(CQlmOrientWindow::Left), (Shown{1, 1}));
  EXPECT_EQ(shown(CQlmOrientWindow::Right), (Shown{1, 1}));
}

TEST_F(OverlayWindowsTest, HidingATitleOrNumberHidesTheTextNotTheFrame) {
  std::unique_ptr<CQlmTitleWindow> title(CQlmTitleWindow::New());
  std::unique_ptr<CQlmNumberWindow> number(CQlmNumberWindow::New());
  std::unique_ptr<CQlmTitleWindow9> titles(CQlmTitleWindow9::New());
  // SetVisibility hides only the text actor: the frame stays visible and GetVisibility reports the
  // stored 0.
  for (CQlmTextWindow* text : {static_cast<CQlmTextWindow*>(title.get()), static_cast<CQlmTextWindow*>(number.get())}) {
    text->SetVisibility(0);
    EXPECT_FALSE(text->GetTextActor()->GetVisibility());
    EXPECT_TRUE(text->GetFrameActor()->GetVisibility());
    EXPECT_EQ(text->GetVisibility(), 0);
  }
  titles->SetVisibility(0);
  EXPECT_FALSE(titles->GetTextActor(2)->GetVisibility());
  EXPECT_TRUE(titles->GetFrameActor(2)->GetVisibility());
}

TEST_F(OverlayWindowsTest, NumbersShowTwoDecimals) {
  std::unique_ptr<CQlmNumberWindow> number(CQlmNumberWindow::New());
  std::unique_ptr<CQlmNumberWindow9> numbers(CQlmNumberWindow9::New());
  const struct {
    float value;
    const char* text;
  } cases[] = {{1.5f, "1.50"}, {-2.0f, "-2.00"}, {0.004f, "0.00"}, {-0.006f, "-0.01"}, {123.456f, "123.46"}};
  for (const auto& test : cases) {
    // Through the follower slot the views call.
    static_cast<CQlmPositionListener*>(number.get())->SetNumber(test.value);
    EXPECT_EQ(TextOf(number->GetNumberMapper()), test.text) << test.value;
  }
  // One value per cell, in cell order, so index 0 goes to mapper 0, 4 to 4 and 8 to 8.
  const float arcs[9] = {-4, -3, -2, -1, 0.5f, 1, 2, 3, 4};
  static_cast<CQlmPositionListener*>(numbers.get())->SetNumbers(arcs);
  EXPECT_EQ(TextOf(numbers->GetTextMapper(0)), "-4.00");
  EXPECT_EQ(TextOf(numbers->GetTextMapper(4)), "0.50");
  EXPECT_EQ(TextOf(numbers->GetTextMapper(8)), "4.00");
}

TEST_F(OverlayWindowsTest, BoxesAndModesReachEveryTextMapper) {
  std::unique_ptr<CQlmViewOverlays9> nine(CQlmViewOverlays9::New());
  // The number's background flag and colour reach every cell's mapper, the title's mappers keep
  // background 0, and SetMode(1) gives cell 5 the cell font size.
  nine->NumberWindow->SetBackground(1);
  nine->NumberWindow->SetBackgroundColor(0.5f, 0.25f, 0);
  nine->OrientWindow->SetBackground(1);
  nine->TitleWindow->SetMode(1);
  double box[3];
  nine->NumberWindow->GetTextMapper(8)->GetColorBackground(box);
  EXPECT_EQ(nine->NumberWindow->GetBackground(), 1);
  // box[1] is the green part, set to 0.25.
  EXPECT_DOUBLE_EQ(box[1], 0.25);
  EXPECT_EQ(nine->NumberWindow->GetTextMapper(3)->GetBackground(), 1);
  EXPECT_EQ(nine->TitleWindow->GetTextMapper(0)->GetBackground(), 0);
  EXPECT_EQ(nine->TitleWindow->GetTextMapper(5)->GetFontSize(), vtkLabelWindowSource::CellFontSize);

  std::unique_ptr<CQlmNumberWindow> number(CQlmNumberWindow::New());
  // On the single view the flag reaches the number's mapper as well.
  number->SetBackground(1);
  EXPECT_EQ(number->GetNumberMapper()->GetBackground(), 1);
  EXPECT_EQ(number->GetBackground(), 1);
}

// Regression: the scale bar's colour had no green and blue until the first SetColor.
TEST_F(OverlayWindowsTest, ScaleBarsStartRed) {
  std::unique_ptr<CQlmRullerWindow> bar(CQlmRullerWindow::New());
  std::unique_ptr<CQlmRullerWindowHU> hu(CQlmRullerWindowHU::New());
  // The plain ruler and the HU ruler both start with stored and actor colour (1, 0, 0).
  for (CQlmRullerWindow* ruler : {bar.get(), static_cast<CQlmRullerWindow*>(hu.get())}) {
    EXPECT_EQ((Rgb{ruler->GetColor()[0], ruler->GetColor()[1], ruler->GetColor()[2]}), (Rgb{1, 0, 0}));
    EXPECT_EQ(ColourOf(ruler->GetActor()), (Rgb{1, 0, 0}));
  }
  // Hiding the bar hides both its actor and its source.
  bar->SetVisibility(0);
  EXPECT_FALSE(bar->GetActor()->GetVisibility());
  EXPECT_EQ(bar->GetSource()->GetVisibility(), 0);
}

// While a CQlmOverlayRedirect lives, every source measures through the off-screen copy's layer-0
// renderer and camera while the actors stay in the live window; its destructor restores the live
// renderer and camera, also after an early return.
TEST_F(OverlayWindowsTest, RedirectPointsAtTheCopyUntilItEndsAlsoOnAnEarlyReturn) {
  std::unique_ptr<CQlmViewOverlays> overlays(CQlmViewOverlays::New(1));
  overlays->Attach(this->Window.get());
  std::unique_ptr<CQlm3DWindowOffScreen> copy(CQlm3DWindowOffScreen::New());
  auto capture = [&](bool leaveEarly) {
    CQlmOverlayRedirect redirect(*overlays, copy.get());
    EXPECT_EQ(overlays->BorderWindow->GetSource()->GetViewport(), copy->Renderer0.GetPointer());
    EXPECT_EQ(overlays->RullerWindow->GetSource()->GetCamera(), copy->GetCamera());
    EXPECT_EQ(overlays->NumberWindow->GetSource()->GetViewport(), copy->Renderer0.GetPointer());
    // The actors stay in the live window; only the measuring changes.
    EXPECT_EQ(overlays->BorderWindow->GetWindow(), this->Window.get());
    // Returning here destroys the redirect before the remaining check.
    if (leaveEarly) return;
    EXPECT_EQ(overlays->OrientWindow->GetWindow(), this->Window.get());
  };
  for (bool leaveEarly : {false, true}) {
    capture(leaveEarly);
    // After each capture every source measures through the live layer 0 again.
    for (vtkOverlayWindowSource* source :
         {static_cast<vtkOverlayWindowSource*>(overlays->BorderWindow->GetSource()),
          static_cast<vtkOverlayWindowSource*>(overlays->TitleWindow->GetSource()),
          static_cast<vtkOverlayWindowSource*>(overlays->OrientWindow->GetSource()),
          static_cast<vtkOverlayWindowSource*>(overlays->NumberWindow->GetSource()),
          static_cast<vtkOverlayWindowSource*>(overlays->RullerWindow->GetSource())}) {
      EXPECT_EQ(source->GetViewport(), this->Window->Renderer0.GetPointer()) << leaveEarly;
    }
    EXPECT_EQ(overlays->RullerWindow->GetSource()->GetCamera(), this->Window->Renderer3->GetActiveCamera());
  }
}

}  // namespace
