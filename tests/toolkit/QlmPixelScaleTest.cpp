#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkLineSource.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataMapper2D.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include "QlmDisplay.h"
#include "toolkit/QlmPixelScale.h"

namespace {

// A property that counts the line widths it is given.
class CountedProperty : public vtkProperty {
public:
  static CountedProperty* New();
  vtkTypeMacro(CountedProperty, vtkProperty);
  void SetLineWidth(float width) override {
    ++this->Sets;
    vtkProperty::SetLineWidth(width);
  }
  int Sets = 0;
};
vtkStandardNewMacro(CountedProperty);

// A small off-screen window whose lines the pixel scale keeps scaled, with
// a line of width 3 and a 2D actor of width 2 at ratio 1.
class LineScene {
public:
  LineScene() {
    this->Window->SetOffScreenRendering(1);
    this->Window->SetSize(32, 32);
    this->Window->AddRenderer(this->Renderer);
    QlmPixelScale::KeepLinesScaled(this->Window);
    this->Line->SetProperty(this->LineProperty);
    this->Line->SetMapper(this->Mapper);
    this->Mapper->SetInputConnection(this->Source->GetOutputPort());
    this->OverlayMapper->SetInputConnection(this->Source->GetOutputPort());
    this->Overlay->SetMapper(this->OverlayMapper);
    QlmPixelScale::SetLineWidth(this->Line, 3);
    QlmPixelScale::SetLineWidth(this->Overlay, 2);
    this->Renderer->AddViewProp(this->Line);
    this->Renderer->AddViewProp(this->Overlay);
  }

  void RenderAt(double ratio) {
    this->Window->SetDPI(QlmPixelScale::DotsPerInch(ratio));
    this->Window->Render();
  }

  vtkNew<vtkRenderWindow> Window;
  vtkNew<vtkRenderer> Renderer;
  vtkNew<vtkLineSource> Source;
  vtkNew<vtkPolyDataMapper> Mapper;
  vtkNew<CountedProperty> LineProperty;
  vtkNew<vtkActor> Line;
  vtkNew<vtkPolyDataMapper2D> OverlayMapper;
  vtkNew<vtkActor2D> Overlay;
};

// Lines and points drawn at a ratio r are r times as wide as at 1, also
// after the window drew at another ratio (a copy at ratio 1, then the
// screen's ratio again).
TEST(QlmPixelScale, LinesAndPointsTakeTheRatioOfEachRender) {
  QLM_REQUIRE_DISPLAY();
  LineScene scene;
  scene.Line->GetProperty()->SetPointSize(4);
  for (double ratio : {2.0, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    scene.RenderAt(ratio);
    EXPECT_FLOAT_EQ(scene.Line->GetProperty()->GetLineWidth(), 3 * ratio);
    EXPECT_FLOAT_EQ(scene.Line->GetProperty()->GetPointSize(), 4 * ratio);
    EXPECT_FLOAT_EQ(scene.Overlay->GetProperty()->GetLineWidth(), 2 * ratio);
  }
}

// Renders at an unchanged ratio, renderers and props set no line width.
TEST(QlmPixelScale, RendersAtTheSameRatioSetNoWidth) {
  QLM_REQUIRE_DISPLAY();
  LineScene scene;
  scene.RenderAt(2);
  const int sets = scene.LineProperty->Sets;
  scene.RenderAt(2);
  scene.RenderAt(2);
  EXPECT_EQ(scene.LineProperty->Sets, sets);
  EXPECT_FLOAT_EQ(scene.Line->GetProperty()->GetLineWidth(), 6);
}

// An actor added after the first render, to a drawn renderer or with a
// renderer made before that render, and a new width given to a drawn actor
// are drawn at the ratio.
TEST(QlmPixelScale, ActorsAddedOrWidenedAfterARenderTakeTheRatio) {
  QLM_REQUIRE_DISPLAY();
  LineScene scene;
  vtkNew<vtkRenderer> layer;
  vtkNew<vtkActor> onLayer;
  onLayer->SetMapper(scene.Mapper);
  layer->AddViewProp(onLayer);
  scene.RenderAt(2);

  vtkNew<vtkActor> added;
  added->SetMapper(scene.Mapper);
  QlmPixelScale::SetLineWidth(added, 5);
  scene.Renderer->AddViewProp(added);
  scene.RenderAt(2);
  EXPECT_FLOAT_EQ(added->GetProperty()->GetLineWidth(), 10);

  scene.Window->AddRenderer(layer);
  scene.RenderAt(2);
  EXPECT_FLOAT_EQ(onLayer->GetProperty()->GetLineWidth(), 2);

  QlmPixelScale::SetLineWidth(scene.Line, 4);
  EXPECT_FLOAT_EQ(scene.Line->GetProperty()->GetLineWidth(), 8);
  scene.RenderAt(2);
  EXPECT_FLOAT_EQ(scene.Line->GetProperty()->GetLineWidth(), 8);
}

}  // namespace
