// The actors drawn alone for a pick keep the look the view gives them.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include "QlmDisplay.h"
#include "QlmSceneFixtures.h"
#include "toolkit/QlmPixelScale.h"
#include "views/QlmDrawnActors.h"

namespace {

// A line added to a view on a screen of ratio 2 and picked before the view
// draws again is drawn at the ratio by the pick, and by the view after it.
TEST(QlmDrawnActors, ALinePickedBeforeTheViewDrawsItKeepsTheScreensRatio) {
  QLM_REQUIRE_DISPLAY();
  vtkNew<vtkRenderWindow> window;
  vtkNew<vtkRenderer> renderer;
  window->SetOffScreenRendering(1);
  window->SetSize(40, 40);
  window->AddRenderer(renderer);
  window->SetDPI(QlmPixelScale::DotsPerInch(2));
  QlmPixelScale::KeepLinesScaled(window);
  window->Render();

  vtkSmartPointer<vtkActor> line = QlmSceneFixtures::Line(-1, 0, 1, 0, 0);
  QlmPixelScale::SetLineWidth(line, 3);
  renderer->AddActor(line);
  renderer->ResetCamera();
  const QlmDrawnActors drawn(renderer, {line}, {0, 39, 0, 39});
  EXPECT_TRUE(drawn.Shows(0, 20, 20));
  window->Render();
  EXPECT_FLOAT_EQ(line->GetProperty()->GetLineWidth(), 6);
}

}  // namespace
