// The program on screens with a device pixel ratio of 1, 1.5 and 2 (Qt's
// scale factor, set before the QApplication is made; CTest runs each test in
// a process of its own): the sample project opened, the four views painted
// at the screen's pixels and shown as drawn, not scaled, and a real press on
// an implant where the view shows it selecting it with the select tool, and
// the views' texts as large to the eye as at a ratio of 1, as far from the
// view's edges and its lines as thick; a screen capture as at a ratio of 1.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkActorCollection.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>
#include <vtkTextRenderer.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "QlmTempDir.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplants.h"
#include "toolkit/QlmPixelScale.h"
#include "toolkit/vtkBorderWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "output/CDialogPrintParam.h"
#include "views/CAxialWnd.h"
#include "views/CQlmViewOverlays.h"

namespace {

constexpr UINT SelectCommand = 32817;   // "Seleciona Implante"
constexpr UINT CaptureCommand = 32788;  // "Captura de tela"
// Pixels of a view's border line and the gap inside it.
constexpr int Border = 3;

struct Screen {
  const char* Name;
  const char* ScaleFactor;
  double Ratio;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.Name; }

// The rows that the toolkit's own text renderer inks for `text` in the font
// of `property` at `dpi` dots per inch; 0 when it draws nothing.
int InkRows(vtkTextProperty* property, const char* text, int dpi) {
  vtkNew<vtkImageData> image;
  int size[2];
  if (!vtkTextRenderer::GetInstance()->RenderString(property, text, image, size, dpi)) return 0;
  int rows = 0;
  const int alpha = image->GetNumberOfScalarComponents() - 1;
  const int* extent = image->GetExtent();
  for (int y = extent[2]; y <= extent[3]; ++y) {
    bool inked = false;
    for (int x = extent[0]; x <= extent[1] && !inked; ++x)
      inked = image->GetScalarComponentAsDouble(x, y, 0, alpha) > 0;
    rows += inked;
  }
  return rows;
}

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

  // An implant inserted in the middle of the axial view, with the device
  // pixels where the view draws it; the select tool on, nothing selected.
  struct ShownImplant {
    const CQlmImplant3D* Implant = nullptr;
    std::unique_ptr<QlmDrawnPicture> Drawn;
  };
  ShownImplant InsertImplantAndSelectTool() {
    ShownImplant shown;
    std::vector<vtkActor*> actors;
    shown.Implant = this->InsertImplant(actors);
    if (!shown.Implant) return shown;
    shown.Drawn =
        std::make_unique<QlmDrawnPicture>(*this->Q->WindowAxial, std::vector<vtkProp*>(actors.begin(), actors.end()));
    this->Frame->RunCommand(SelectCommand);
    this->Q->DeselectAllObjects();
    return shown;
  }

  // An implant inserted by a click in the middle of the axial view, with
  // the actors that the view shows of it; null when none was inserted.
  const CQlmImplant3D* InsertImplant(std::vector<vtkActor*>& actors) {
    CQlmQuorvantile& q = *this->Q;
    QWidget* axial = q.AxialView->GetSafeHwnd();
    this->Frame->RunCommand(InsertImplantCommand);
    QlmViewMouse::Click(*q.AxialView, QPoint(axial->width() / 2, axial->height() / 2));
    if (q.ImplantContainer->GetCount() != 1) return nullptr;
    const CQlmImplantAxial& cut = *q.ImplantContainer->GetListAxial()->GetListItemAt(0);
    vtkActorCollection* all = q.WindowAxial->Renderer2->GetActors();
    vtkCollectionSimpleIterator it;
    all->InitTraversal(it);
    while (vtkActor* actor = all->GetNextActor(it)) {
      if (actor->GetVisibility() && cut.OwnsActor(actor)) actors.push_back(actor);
    }
    return q.ImplantContainer->GetList3D()->GetListItemAt(0);
  }

  // Whether a press at logical point `at` of the axial view selects `implant`.
  bool PressSelects(const QPoint& at, const CQlmImplant3D& implant) {
    this->Q->DeselectAllObjects();
    QlmViewMouse::Click(*this->Q->AxialView, at);
    return implant.GetSelected() == 1;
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
  const ShownImplant shown = this->InsertImplantAndSelectTool();
  ASSERT_TRUE(shown.Implant);
  const QRect box = shown.Drawn->Box();
  ASSERT_FALSE(box.isNull()) << "the axial view draws no implant";
  ASSERT_TRUE(shown.Drawn->Drawn(box.center().x(), box.center().y())) << "the middle of the implant is not drawn";
  const double ratio = GetParam().Ratio;
  const QPoint onImplant(int(box.center().x() / ratio), int(box.center().y() / ratio));
  EXPECT_TRUE(this->PressSelects(onImplant, *shown.Implant)) << "press at " << onImplant.x() << ", " << onImplant.y();
}

// A press that misses reaches objects 2 pixels away to the eye, as far at
// every ratio: 2 r of the screen's pixels.
TEST_P(HighDensityScreenTest, APressBesideAnImplantReachesAsFarToTheEyeAsAtRatio1) {
  if (!Opened()) return;
  const ShownImplant shown = this->InsertImplantAndSelectTool();
  ASSERT_TRUE(shown.Implant);
  const QRect box = shown.Drawn->Box();
  ASSERT_FALSE(box.isNull()) << "the axial view draws no implant";
  const double ratio = GetParam().Ratio;
  const int row = box.center().y();
  int edge = box.center().x();
  while (shown.Drawn->Drawn(edge + 1, row)) ++edge;
  // The device distance of logical column `column` from the implant's edge.
  const auto distance = [&](int column) { return QlmPixelScale::ToDevice(column, ratio) - edge; };
  const int y = QlmPixelScale::ToLogical(row, ratio);
  int within = QlmPixelScale::ToLogical(edge, ratio) + 1;
  while (distance(within + 1) <= 2 * ratio) ++within;
  int beyond = within + 1;
  while (distance(beyond) <= 2 * ratio + 1) ++beyond;
  ASSERT_FALSE(shown.Drawn->Drawn(QlmPixelScale::ToDevice(within, ratio), row));
  EXPECT_TRUE(this->PressSelects(QPoint(within, y), *shown.Implant))
      << "press " << distance(within) << " pixels of the screen beside the implant";
  EXPECT_FALSE(this->PressSelects(QPoint(beyond, y), *shown.Implant))
      << "press " << distance(beyond) << " pixels of the screen beside the implant";
}

// An object added after the views were first painted has its lines as thick
// to the eye as at ratio 1: an implant's outline, 3 pixels wide at ratio 1,
// r times as wide on the screen.
TEST_P(HighDensityScreenTest, AnImplantInsertedAfterThePaintHasItsOutlineAsThickToTheEyeAsAtRatio1) {
  if (!Opened()) return;
  this->PaintedViews();
  std::vector<vtkActor*> actors;
  ASSERT_TRUE(this->InsertImplant(actors));
  ASSERT_FALSE(actors.empty()) << "the axial view shows no outline of the implant";
  this->PaintedViews();
  for (vtkActor* actor : actors) EXPECT_FLOAT_EQ(actor->GetProperty()->GetLineWidth(), 3 * GetParam().Ratio);
}

// A font size is in points, which the toolkit draws one pixel each at 72
// dots per inch: a screen of ratio r needs r pixels a point for the text to
// look as large as on a screen of ratio 1.
TEST_P(HighDensityScreenTest, TheViewsTitleIsAsLargeToTheEyeAsAtRatio1) {
  if (!Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const CQlmTitleWindow& title = *q.OverlaysAxial->TitleWindow;
  vtkWin32TextMapper2* mapper = title.GetTitleMapper();
  ASSERT_STREQ(mapper->GetInput(), "Axial");
  const int atRatio1 = InkRows(mapper->GetTextProperty(), "Axial", 72);
  ASSERT_GT(atRatio1, 0);

  const QlmDrawnPicture drawn(*q.WindowAxial, std::vector<vtkProp*>{title.GetTextActor()});
  const double ratio = GetParam().Ratio;
  // The shadow adds a pixel below the text.
  EXPECT_NEAR(drawn.Box().height(), ratio * atRatio1, ratio) << "the text is " << atRatio1 << " pixels high at ratio 1";
}

// Whether `c` is the red of the axial view's title and border.
bool IsRed(const QColor& c) { return c.red() > 96 && c.red() > 2 * c.green() && c.red() > 2 * c.blue(); }

// The red title's top left ink in the top left corner of `picture`, inside
// the red border of `border` pixels.
QPoint TitleCorner(const QImage& picture, int border) {
  QPoint corner(picture.width(), picture.height());
  for (int y = border; y < picture.height() / 6; ++y) {
    for (int x = border; x < picture.width() / 4; ++x) {
      if (!IsRed(picture.pixelColor(x, y))) continue;
      corner.setX(std::min(corner.x(), x));
      corner.setY(std::min(corner.y(), y));
    }
  }
  return corner;
}

// The red pixels in a row from the left edge of `picture`, at half its height.
int BorderWidth(const QImage& picture) {
  int x = 0;
  while (x < picture.width() && IsRed(picture.pixelColor(x, picture.height() / 2))) ++x;
  return x;
}

class HighDensityCaptureTest : public HighDensityScreenTest {
protected:
  // The capture of the axial view without true scale.
  QImage CaptureAxial() {
    CDialog::SetModalHook([](CDialog& dialog) {
      auto* parameters = dynamic_cast<CDialogPrintParam*>(&dialog);
      if (!parameters) return INT_PTR(IDCANCEL);
      parameters->Axial = 1;
      parameters->Panoramic = parameters->View3D = parameters->CrossSection = 0;
      return INT_PTR(IDOK);
    });
    this->Prompter.QueueFile(CString(this->Folder.File("cap.bmp")));
    this->Frame->RunCommand(CaptureCommand);
    EXPECT_TRUE(this->Prompter.Messages.empty());
    return QImage(QString::fromStdString(this->Folder.File("capAxial.bmp")));
  }

  QlmTempDir Folder;
};

// A capture without true scale has its view's size in the window's own
// pixels, whatever the screen, and its texts the size they have at ratio 1.
TEST_P(HighDensityCaptureTest, AScreenCaptureOfTheAxialViewIsAsAtRatio1) {
  if (!Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const QImage picture = this->CaptureAxial();
  ASSERT_FALSE(picture.isNull());
  CRect client;
  q.AxialView->GetClientRect(&client);
  EXPECT_EQ(picture.size(), QSize(client.Width(), client.Height()));
  // The red title in the top left corner, inside the red border: the rows
  // there that hold a red pixel.
  int rows = 0;
  for (int y = Border; y < picture.height() / 6; ++y) {
    bool inked = false;
    for (int x = Border; x < picture.width() / 4 && !inked; ++x) inked = IsRed(picture.pixelColor(x, y));
    rows += inked;
  }
  vtkWin32TextMapper2* title = q.OverlaysAxial->TitleWindow->GetTitleMapper();
  EXPECT_NEAR(rows, InkRows(title->GetTextProperty(), "Axial", 72), 1.0);
}

// The title stands a few pixels in from the view's corner: on a screen of
// ratio r, r times as many as in the capture, which is as at ratio 1, so
// that it is at the same place to the eye and whole inside the view.
TEST_P(HighDensityCaptureTest, TheViewsTitleStandsWhereItStandsAtRatio1) {
  if (!Opened()) return;
  const double ratio = GetParam().Ratio;
  const QImage capture = this->CaptureAxial();
  ASSERT_FALSE(capture.isNull());
  const QPoint atRatio1 = TitleCorner(capture, Border);
  ASSERT_LT(atRatio1.x(), capture.width() / 4) << "no title in the capture";

  this->PaintedViews();
  const QImage& shown = this->Q->WindowAxial->GetImage();
  const QPoint corner = TitleCorner(shown, int(std::ceil(Border * ratio)));
  EXPECT_NEAR(corner.x(), ratio * atRatio1.x(), ratio) << "at ratio 1: " << atRatio1.x();
  EXPECT_NEAR(corner.y(), ratio * atRatio1.y(), ratio) << "at ratio 1: " << atRatio1.y();
}

// The border's line is as thick to the eye at every ratio: r times its
// width on the screen, its width in a capture.
TEST_P(HighDensityCaptureTest, TheViewsBorderIsAsThickToTheEyeAsAtRatio1) {
  if (!Opened()) return;
  const double ratio = GetParam().Ratio;
  const QImage capture = this->CaptureAxial();
  ASSERT_FALSE(capture.isNull());
  EXPECT_EQ(BorderWidth(capture), int(vtkBorderWindow::LineWidth));

  this->PaintedViews();
  EXPECT_NEAR(BorderWidth(this->Q->WindowAxial->GetImage()), ratio * vtkBorderWindow::LineWidth, 0.5);
}

const Screen Screens[] = {
    {"Ratio1", "1", 1.0},
    {"Ratio1_5", "1.5", 1.5},
    {"Ratio2", "2", 2.0},
};

const auto ScreenName = [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); };
INSTANTIATE_TEST_SUITE_P(Screens, HighDensityScreenTest, ::testing::ValuesIn(Screens), ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, HighDensityCaptureTest, ::testing::ValuesIn(Screens), ScreenName);

}  // namespace
