// The program on screens with a device pixel ratio of 1, 1.5 and 2 (Qt's
// scale factor, set before the QApplication is made; CTest runs each test in
// a process of its own): the sample project opened, the four views painted
// at the screen's pixels and shown as drawn, not scaled, and a real press on
// an implant where the view shows it selecting it with the select tool.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmImplant3D.h"
#include "views/CAxialWnd.h"

namespace {

constexpr UINT SelectCommand = 32817;  // "Seleciona Implante"

struct Screen {
  const char* Name;
  const char* ScaleFactor;
  double Ratio;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.Name; }

class HighDensityScreenTest : public SampleProjectFixture, public ::testing::WithParamInterface<Screen> {
protected:
  void SetUp() override {
    ::setenv("QT_SCALE_FACTOR", GetParam().ScaleFactor, 1);
    if (qApp && std::abs(qApp->devicePixelRatio() - GetParam().Ratio) > 1e-9)
      GTEST_SKIP() << "this process's screens have another ratio: each ratio runs in a process of its own";
    SampleProjectFixture::SetUp();
    if (!Opened()) return;
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), GetParam().Ratio);
    ShowWindowAtSize(*this->Frame, 1100, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Frame->GetMainWindow()));
  }

  // The views' host windows with their pictures, after one more paint of each.
  struct ShownView {
    const char* Name;
    QWidget* Host;
    const QImage* Picture;
  };
  std::vector<ShownView> PaintedViews() const {
    CQlmQuorvantile& q = *this->Q;
    std::vector<ShownView> views = {{"axial", q.WindowAxial->GetHostWindow(), &q.WindowAxial->GetImage()},
                                    {"cross", q.WindowCross->GetHostWindow(), &q.WindowCross->GetImage()},
                                    {"panoramic", q.WindowPanoramic->GetHostWindow(), &q.WindowPanoramic->GetImage()},
                                    {"3D", q.Window3D->GetHostWindow(), &q.Window3D->GetImage()}};
    for (const ShownView& view : views) view.Host->repaint();
    return views;
  }
};

// The picture covers the client area at the screen's pixels, and the window
// shows each of its pixels as it is: a picture drawn at the client's size and
// scaled up by the paint would differ on every edge of the image.
TEST_P(HighDensityScreenTest, ViewsPaintTheirPictureAtTheScreensPixels) {
  if (!Opened()) return;
  const double ratio = GetParam().Ratio;
  for (const ShownView& view : this->PaintedViews()) {
    SCOPED_TRACE(view.Name);
    CRect client;
    CWnd::FromHandlePermanent(view.Host)->GetClientRect(&client);
    const QSize expected(int(std::ceil(client.Width() * ratio)), int(std::ceil(client.Height() * ratio)));
    ASSERT_EQ(view.Picture->size(), expected);
    EXPECT_DOUBLE_EQ(view.Picture->devicePixelRatio(), ratio);

    const QImage shown = view.Host->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QImage& drawn = *view.Picture;
    const int width = std::min(shown.width(), int(client.Width() * ratio));
    const int height = std::min(shown.height(), int(client.Height() * ratio));
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) differing += shown.pixel(x, y) != drawn.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "of " << width << " x " << height << " pixels shown";
  }
}

// The implant is found where the view shows it (its pixels in the picture,
// which the window shows as they are), and the press goes to that place in
// the window's own coordinates, which a screen of ratio r draws with r x r pixels.
TEST_P(HighDensityScreenTest, APressWhereTheViewShowsAnImplantSelectsIt) {
  if (!Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  QWidget* axial = q.AxialView->GetSafeHwnd();
  this->Frame->RunCommand(InsertImplantCommand);
  QlmViewMouse::Click(*q.AxialView, QPoint(axial->width() / 2, axial->height() / 2));
  ASSERT_EQ(q.ImplantContainer->GetCount(), 1);
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(0);
  const CQlmImplantAxial& cut = *q.ImplantContainer->GetListAxial()->GetListItemAt(0);

  std::vector<vtkProp*> shown;
  vtkActorCollection* actors = q.WindowAxial->Renderer2->GetActors();
  vtkCollectionSimpleIterator it;
  actors->InitTraversal(it);
  while (vtkActor* actor = actors->GetNextActor(it)) {
    if (actor->GetVisibility() && cut.OwnsActor(actor)) shown.push_back(actor);
  }
  const QlmDrawnPicture drawn(*q.WindowAxial, shown);
  const QRect box = drawn.Box();
  ASSERT_FALSE(box.isNull()) << "the axial view draws no implant";
  ASSERT_TRUE(drawn.Drawn(box.center().x(), box.center().y())) << "the middle of the implant is not drawn";

  this->Frame->RunCommand(SelectCommand);
  q.DeselectAllObjects();
  ASSERT_EQ(implant.GetSelected(), 0);
  const double ratio = GetParam().Ratio;
  const QPoint onImplant(int(box.center().x() / ratio), int(box.center().y() / ratio));
  QlmViewMouse::Click(*q.AxialView, onImplant);
  EXPECT_EQ(implant.GetSelected(), 1) << "press at " << onImplant.x() << ", " << onImplant.y() << " of "
                                      << axial->width() << " x " << axial->height();
}

const Screen Screens[] = {
    {"Ratio1", "1", 1.0},
    {"Ratio1_5", "1.5", 1.5},
    {"Ratio2", "2", 2.0},
};

INSTANTIATE_TEST_SUITE_P(Screens, HighDensityScreenTest, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });

}  // namespace
