// The arch curve drawn and edited on the sample project with the mouse, as a
// user does it: menu and tool-bar commands, presses, drags and releases on
// the axial view's widget. The indicators are stood for by a recording hook.
#include <vtkMatrix4x4.h>
#include <vtkRenderWindow.h>

#include <gmock/gmock.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "QlmTestData.h"
#include "QlmThreadLimit.h"
#include "RecordingIndicatorHook.h"
#include "SampleCrowns.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmBall.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmImplants.h"
#include "tests/views/QlmRenderCounter.h"
#include "tools/CQlmCorePolyLine.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/QlmInteraction.h"

namespace {

using Point = std::array<double, 2>;
using ::testing::Contains;
using ::testing::IsSupersetOf;

// Reformat tool-bar buttons and the menu entry.
constexpr UINT EditCurveMenu = 32852;
constexpr UINT DrawButton = 32899;
constexpr UINT EditButton = 32898;
constexpr UINT LeaveButton = 32903;
constexpr UINT ResetButton = 32900;
constexpr UINT ThickPanoramicCommand = 33140;
constexpr UINT SectionPlanesMenu = 32796;  // "Indicadores/Janela 3D/Transversal"

class ArchCurveEditingTest : public SampleProjectFixture {
protected:
  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (Opened()) this->Q->IndicatorHook = &this->Hook;
  }

  void TearDown() override {
    if (this->Frame && this->Frame->GetController()) this->Frame->GetController()->IndicatorHook = nullptr;
    SampleProjectFixture::TearDown();
  }

  // The axial view's client point that shows planning point (x, y).
  QPoint At(const Point& point) const {
    CQlmInteractorStyle2& style = *this->Q->StyleAxial;
    double display[3];
    style.WorldToDisplay(point[0], point[1], 0.0, display);
    int window[2];
    style.DisplayToWindow(static_cast<int>(std::lround(display[0])), static_cast<int>(std::lround(display[1])),
                          window);
    return {window[0], window[1]};
  }

  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const Point& point) {
    const QPointF at(this->At(point));
    QMouseEvent event(type, at, this->Q->AxialView->GetSafeHwnd()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(this->Q->AxialView->GetSafeHwnd(), &event);
  }
  void Click(const Point& point, Qt::MouseButton button = Qt::LeftButton) {
    this->Send(QEvent::MouseButtonPress, button, button, point);
    this->Send(QEvent::MouseButtonRelease, button, Qt::NoButton, point);
  }
  // Press at `from`, moves in four steps, release at `to`.
  void Drag(const Point& from, const Point& to) {
    this->Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    for (int step = 1; step <= 4; ++step) {
      const double t = step / 4.0;
      this->Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
                 {from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])});
    }
    this->Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
  }

  std::vector<Point> ArchPoints() const {
    std::vector<Point> points;
    const CQlmBallList& balls = this->Q->PolyLine->GetBalls();
    for (int index = 0; index < balls.GetCount(); ++index) {
      vtkMatrix4x4* matrix = balls.GetListItemAt(index)->GetMatrix();
      points.push_back({matrix->GetElement(0, 3), matrix->GetElement(1, 3)});
    }
    return points;
  }

  static Point Middle(const Point& a, const Point& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; }

  // The Delete key typed in the axial view.
  void PressDelete() { QlmViewMouse::PressKey(*this->Q->AxialView, Qt::Key_Delete); }

  // The cross-section scroll bar shows the nine-section filter's range and position.
  void ExpectCrossScrollBarFollowsTheArch() const {
    const CQlmCTCrossFilter9& cross = *this->Q->CTFilter->GetCrossFilter();
    const QScrollBar& bar = *this->Q->CrossView->GetVerticalScrollBar();
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), std::max(0, cross.GetMaxIndex()));
    EXPECT_EQ(bar.value(), CQlmCorePolyLine::ScrollPosition(cross.GetMaxIndex(), cross.GetFirstIndex()));
    EXPECT_FALSE(bar.isEnabled());
  }

  RecordingIndicatorHook Hook;
};

TEST_F(ArchCurveEditingTest, TheMouseDrawsAndEditsTheArchAndTheImagesFollowAtEachRelease) {
  CQlmQuorvantile& q = *this->Q;
  CQlmPanoramicCalc& calc = *q.PanoramicCalc;
  vtkImageData* panoramic = q.CTFilter->GetPanFilter()->GetOutput();
  vtkImageData* sections = q.CTFilter->GetCrossFilter()->GetOutput();

  ChooseMenuEntry(*this->Frame, EditCurveMenu);
  EXPECT_EQ(q.CurveEditing, 1);
  EXPECT_EQ(q.Tool, 6);
  EXPECT_EQ(q.StyleAxial->GetCore(), q.CorePolyLine);
  EXPECT_EQ(q.WindowCross->Enabled, 0);
  EXPECT_FALSE(q.CrossView->GetVerticalScrollBar()->isEnabled());
  EXPECT_EQ(q.WindowCross->GetImage().pixelColor(q.WindowCross->GetImage().width() / 2, 10), QColor(192, 192, 192));
  EXPECT_EQ(q.PolyLine->GetVisible(), 1);
  EXPECT_EQ(calc.GetCurrentCurve(), calc.GetMiddleCurve());
  EXPECT_THAT(this->Hook.Calls, IsSupersetOf({"CrossPan 0", "AxialPan 1", "Cross3D 0", "CrossAxial 0", "PanAxial 0"}));

  QlmRenderCounter axialRenders(q.WindowAxial->RenderWindow);
  QlmRenderCounter panoramicRenders(q.WindowPanoramic->RenderWindow);

  // Draw mode: a click beyond the last point adds a point at that end; the release recomputes.
  this->Frame->RunCommand(DrawButton);
  EXPECT_EQ(q.Tool, 5);
  std::vector<Point> points = this->ArchPoints();
  const Point last = points.back();
  const Point beyond = {last[0] + 6, last[1] - 6};
  const float lengthBefore = calc.GetArchLength();
  const vtkMTimeType panoramicTime = panoramic->GetMTime();
  const vtkMTimeType sectionsTime = sections->GetMTime();
  this->Click(beyond);
  points = this->ArchPoints();
  ASSERT_EQ(points.size(), 10u);
  EXPECT_NEAR(points.back()[0], beyond[0], 0.8);
  EXPECT_NEAR(points.back()[1], beyond[1], 0.8);
  EXPECT_GT(calc.GetArchLength(), lengthBefore + 4);
  EXPECT_GT(panoramic->GetMTime(), panoramicTime);
  EXPECT_GT(sections->GetMTime(), sectionsTime);
  EXPECT_EQ(panoramicRenders.Count, 1);
  this->ExpectCrossScrollBarFollowsTheArch();

  // Edit mode: a point dragged follows the pointer; the moves render the axial view only.
  this->Frame->RunCommand(EditButton);
  EXPECT_EQ(q.Tool, 6);
  const Point second = points[1];
  const Point moved = {second[0] - 5, second[1] + 4};
  const int axialBefore = axialRenders.Count;
  const int panoramicBefore = panoramicRenders.Count;
  const vtkMTimeType panoramicBeforeDrag = panoramic->GetMTime();
  this->Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, second);
  for (int step = 1; step <= 4; ++step) {
    this->Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
               {second[0] + step * (moved[0] - second[0]) / 4, second[1] + step * (moved[1] - second[1]) / 4});
  }
  EXPECT_GE(axialRenders.Count, axialBefore + 4);
  EXPECT_EQ(panoramicRenders.Count, panoramicBefore);
  EXPECT_EQ(panoramic->GetMTime(), panoramicBeforeDrag);
  this->Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, moved);
  EXPECT_EQ(panoramicRenders.Count, panoramicBefore + 1);
  EXPECT_GT(panoramic->GetMTime(), panoramicBeforeDrag);
  const std::vector<Point> afterPoint = this->ArchPoints();
  EXPECT_NEAR(afterPoint[1][0], moved[0], 0.8);
  EXPECT_NEAR(afterPoint[1][1], moved[1], 0.8);
  EXPECT_EQ(afterPoint[4], points[4]);
  this->ExpectCrossScrollBarFollowsTheArch();

  // Pressing on the line between two points drags the whole line.
  const Point onLine = Middle(afterPoint[4], afterPoint[5]);
  this->Drag(onLine, {onLine[0] + 3, onLine[1] - 2});
  const std::vector<Point> shifted = this->ArchPoints();
  ASSERT_EQ(shifted.size(), afterPoint.size());
  for (size_t index = 0; index < shifted.size(); ++index) {
    EXPECT_NEAR(shifted[index][0] - afterPoint[index][0], 3, 0.8) << index;
    EXPECT_NEAR(shifted[index][1] - afterPoint[index][1], -2, 0.8) << index;
  }

  // A right click on the line inserts a point there; its release recomputes.
  const int panoramicBeforeInsert = panoramicRenders.Count;
  const Point between = Middle(shifted[6], shifted[7]);
  this->Click(between, Qt::RightButton);
  const std::vector<Point> inserted = this->ArchPoints();
  ASSERT_EQ(inserted.size(), shifted.size() + 1);
  EXPECT_NEAR(inserted[7][0], between[0], 0.8);
  EXPECT_NEAR(inserted[7][1], between[1], 0.8);
  EXPECT_EQ(panoramicRenders.Count, panoramicBeforeInsert + 1);
  EXPECT_EQ(q.StyleAxial->GetMode(), QlmState::MoveInPlaneXY);

  // Leaving: back to the select tool, the cross-section window on, the 2D indicators as the (missing) settings line says.
  this->Hook.Calls.clear();
  this->Frame->RunCommand(LeaveButton);
  EXPECT_EQ(q.CurveEditing, 0);
  EXPECT_EQ(q.Tool, 10);
  EXPECT_EQ(q.StyleAxial->GetCore(), q.ToolCores[QlmToolRow::CompositeCore]) << "the select tool's composite";
  EXPECT_EQ(q.WindowCross->Enabled, 1);
  EXPECT_TRUE(q.CrossView->GetVerticalScrollBar()->isEnabled());
  EXPECT_EQ(q.PolyLine->GetVisible(), 0);
  EXPECT_THAT(this->Hook.Calls, IsSupersetOf({"CrossAxial 1", "PanAxial 1", "CrossPan 1", "Cross3D 0"}));
}

// With the window on the screen, leaving draws each view once, at the size it
// has without the reformat bar, and what it draws is the view as it now is:
// the implant's sections along the edited arch, the section planes back in
// the 3D view, the thick panoramic's slabs when it is on (sampled by a
// helper thread after the edit and while the other views draw).
TEST_F(ArchCurveEditingTest, LeavingDrawsEachViewOnceAsItNowIs) {
  const QlmThreadLimit threads(2);
  CQlmQuorvantile& q = *this->Q;
  ShowWindowAtSize(*this->Frame, 1280, 960);
  ChooseMenuEntry(*this->Frame, SectionPlanesMenu);
  ASSERT_EQ(q.IndicatorSwitches[4], 1);
  this->Frame->RunCommand(MaxillaCommand);
  this->Frame->RunCommand(InsertImplantCommand);
  double enamel = 0.0;
  const SampleCrowns::Vector crown =
      SampleCrowns::CrownPoint(q, 0.4f * q.PanoramicCalc->GetArchLength(), 0.0, HUGE_VAL, enamel);
  const SampleCrowns::Vector planning = SampleCrowns::ToPlanning(q, crown);
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
  this->Click({planning[0], planning[1]});
  ASSERT_EQ(q.ImplantContainer->GetCount(), 1);
  q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(planning.data()));

  for (int thick : {0, 1}) {
    SCOPED_TRACE(thick ? "thick panoramic" : "thin panoramic");
    if (thick) this->Frame->RunCommand(ThickPanoramicCommand);
    ASSERT_EQ(q.ThickPanoramic, thick);
    ChooseMenuEntry(*this->Frame, EditCurveMenu);
    QApplication::processEvents();
    const std::vector<Point> points = this->ArchPoints();
    const Point onLine = Middle(points[4], points[5]);
    this->Drag(onLine, {onLine[0] + 3, onLine[1] - 2});
    QApplication::processEvents();

    const QlmRenderCounter axial(q.WindowAxial->RenderWindow);
    const QlmRenderCounter cross(q.WindowCross->RenderWindow);
    const QlmRenderCounter panoramic(q.WindowPanoramic->RenderWindow);
    const QlmRenderCounter threeD(q.Window3D->RenderWindow);
    this->Frame->RunCommand(LeaveButton);
    QApplication::processEvents();
    EXPECT_EQ(axial.Count, 1);
    EXPECT_EQ(cross.Count, 1);
    EXPECT_EQ(panoramic.Count, 1);
    EXPECT_EQ(threeD.Count, 1);

    const QImage axialShown = q.WindowAxial->GetImage();
    const QImage crossShown = q.WindowCross->GetImage();
    const QImage panoramicShown = q.WindowPanoramic->GetImage();
    const QImage threeDShown = q.Window3D->GetImage();
    q.WindowAxial->Render();
    q.WindowCross->Render();
    q.WindowPanoramic->Render();
    q.Window3D->Render();
    EXPECT_TRUE(axialShown == q.WindowAxial->GetImage()) << "axial view";
    EXPECT_TRUE(crossShown == q.WindowCross->GetImage()) << "cross-section view";
    EXPECT_TRUE(panoramicShown == q.WindowPanoramic->GetImage()) << "panoramic view";
    EXPECT_TRUE(threeDShown == q.Window3D->GetImage()) << "3D view";

    // Every slab worked out anew shows what the edit left.
    CQlmCTPanFilter& slabs = *q.CTFilter->GetPanFilter();
    slabs.SetDirty(1);
    slabs.Update();
    q.WindowPanoramic->Render();
    EXPECT_TRUE(panoramicShown == q.WindowPanoramic->GetImage()) << "panoramic view worked out anew";
  }
}

// A press reaches the 1-pixel arch line where the line is drawn at its pixel
// or at one of its rings out to 2 pixels. Across the middle segment, on
// either side, the last press that reaches the line inserts a point into it
// and the first one beyond adds a point at the nearer end instead; in edit
// mode a drag from there moves nothing.
TEST_F(ArchCurveEditingTest, APressBesideTheArchLineReachesItOnlyAsFarAsItsDrawnPixels) {
  CQlmQuorvantile& q = *this->Q;
  ChooseMenuEntry(*this->Frame, EditCurveMenu);
  const std::vector<Point> points = this->ArchPoints();
  const size_t segment = points.size() / 2;
  const QPoint from = this->At(points[segment]);
  const QPoint to = this->At(points[segment + 1]);
  const QPoint middle = (from + to) / 2;
  // Across the segment: up and down when it runs more across than up.
  const QPoint across = std::abs(to.x() - from.x()) > std::abs(to.y() - from.y()) ? QPoint(0, 1) : QPoint(1, 0);
  const QlmDrawnPicture drawn(*q.WindowAxial, {q.PolyLine->GetLineActor()});
  ASSERT_TRUE(drawn.Reaches(middle.x(), middle.y()));
  std::vector<QPoint> beyond;
  for (const QPoint& step : {across, -across}) {
    QPoint last = middle;
    while (drawn.Reaches(last.x() + step.x(), last.y() + step.y())) last += step;
    beyond.push_back(last + step);
    this->Frame->RunCommand(DrawButton);
    for (const auto& [press, reaches] : {std::pair{last, true}, std::pair{last + step, false}}) {
      SCOPED_TRACE(testing::Message() << "press " << (press - middle).x() << ", " << (press - middle).y()
                                      << " from the segment's middle");
      QlmViewMouse::Click(*q.AxialView, press);
      const std::vector<Point> added = this->ArchPoints();
      ASSERT_EQ(added.size(), points.size() + 1);
      const bool inserted = added.front() == points.front() && added.back() == points.back();
      EXPECT_EQ(inserted, reaches);
      if (inserted) {
        EXPECT_EQ(added[segment + 2], points[segment + 1]) << "into the middle segment";
      }
      this->PressDelete();
      ASSERT_EQ(this->ArchPoints(), points);
    }
  }
  this->Frame->RunCommand(EditButton);
  for (const QPoint& press : beyond) {
    QlmViewMouse::Drag(*q.AxialView, press, press + QPoint(12, 9));
    EXPECT_EQ(this->ArchPoints(), points) << "drag from " << press.x() << ", " << press.y();
  }
}

// The reformat bar shows and hides in a room kept for it: every view keeps
// its size, so no render window makes its frame buffers anew.
TEST_F(ArchCurveEditingTest, EnteringAndLeavingKeepEveryViewsSize) {
  CQlmQuorvantile& q = *this->Q;
  ShowWindowAtSize(*this->Frame, 1280, 960);
  const auto* bar = static_cast<const QToolBar*>(this->Frame->ReformatToolBar.GetSafeHwnd());
  auto sizes = [&q] {
    std::vector<std::array<int, 2>> sizes;
    auto add = [&sizes](const auto& window) {
      const int* size = window.RenderWindow->GetSize();
      sizes.push_back({size[0], size[1]});
      sizes.push_back({window.GetImage().width(), window.GetImage().height()});
    };
    add(*q.WindowAxial), add(*q.WindowCross), add(*q.WindowPanoramic), add(*q.Window3D);
    return sizes;
  };
  q.WindowAxial->Render(), q.WindowCross->Render(), q.WindowPanoramic->Render(), q.Window3D->Render();
  const std::vector<std::array<int, 2>> before = sizes();
  for (UINT command : {EditCurveMenu, LeaveButton}) {
    SCOPED_TRACE(command == EditCurveMenu ? "entering" : "leaving");
    ChooseCommand(*this->Frame, command);
    QApplication::processEvents();
    EXPECT_EQ(bar->isVisible(), command == EditCurveMenu);
    EXPECT_EQ(sizes(), before);
  }
}

// The planes return as they were before the editing: shown or hidden.
TEST_F(ArchCurveEditingTest, LeavingBringsTheSectionPlanesBackOnlyWhenTheyWereShown) {
  for (int shown : {0, 1}) {
    this->Q->IndicatorSwitches[4] = shown;
    this->Frame->RunCommand(EditCurveMenu);
    this->Hook.Calls.clear();
    this->Frame->RunCommand(LeaveButton);
    EXPECT_EQ(this->Q->IndicatorSwitches[4], shown);
    EXPECT_THAT(this->Hook.Calls, Contains("Cross3D " + std::to_string(shown)));
    EXPECT_EQ(this->Hook.Calls.back(), "Cross3D " + std::to_string(shown));
  }
}

// A line from the settings file decides which 2D indicators come back.
TEST_F(ArchCurveEditingTest, LeavingShowsTheTwoDIndicatorsOfTheSettingsLine) {
  const int values[18] = {0, 0, 5, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
  WriteConfigIndicatorsAdvanced(values);
  this->Frame->RunCommand(EditCurveMenu);
  this->Hook.Calls.clear();
  this->Frame->RunCommand(LeaveButton);
  EXPECT_THAT(this->Hook.Calls, IsSupersetOf({"CrossAxial 0", "PanAxial 1", "CrossPan 0"}));
}

// Saving leaves the editing first; the edited arch comes back from the file unchanged.
TEST_F(ArchCurveEditingTest, TheEditedArchIsSavedClosedAndReopenedUnchanged) {
  this->Frame->RunCommand(EditCurveMenu);
  std::vector<Point> points = this->ArchPoints();
  const Point moved = {points[2][0] + 4, points[2][1] + 3};
  this->Drag(points[2], moved);
  points = this->ArchPoints();
  ASSERT_NEAR(points[2][0], moved[0], 0.8);

  const std::string copy = Files.File("Arco.qlm");
  Prompter.QueueFile(CString(copy));
  this->Frame->OnFileSaveAs();
  EXPECT_EQ(this->Q->CurveEditing, 0);
  this->Frame->OnFileClose();
  this->Q = this->Frame->GetController();
  EXPECT_EQ(this->Q->ProjectOpen, 0);

  Prompter.QueueFile(CString(copy));
  this->Frame->OnFileOpen();
  this->Q = this->Frame->GetController();
  ASSERT_EQ(this->Q->ProjectOpen, 1);
  const std::vector<Point> reopened = this->ArchPoints();
  ASSERT_EQ(reopened.size(), points.size());
  for (size_t index = 0; index < points.size(); ++index) {
    EXPECT_NEAR(reopened[index][0], points[index][0], 1e-4) << index;
    EXPECT_NEAR(reopened[index][1], points[index][1], 1e-4) << index;
  }
}

// Closing and exiting while the tool is attached (run under the sanitizers too).
TEST_F(ArchCurveEditingTest, ClosingAndExitingWithTheCurveToolAttachedAreClean) {
  this->Frame->RunCommand(EditCurveMenu);
  this->Frame->RunCommand(DrawButton);
  this->Click({0, 0});
  this->Frame->GetController()->IndicatorHook = nullptr;
  Prompter.QueueAnswer(QlmAnswer::No);
  this->Frame->OnFileClose();
  EXPECT_EQ(this->Frame->GetController()->ProjectOpen, 0);
  EXPECT_EQ(this->Frame->GetController()->CurveEditing, 0);

  Prompter.QueueFile(CString(SampleFile("Outra.qlm")));
  this->Frame->OnFileOpen();
  this->Q = this->Frame->GetController();
  ASSERT_EQ(this->Q->ProjectOpen, 1);
  this->Frame->RunCommand(EditCurveMenu);
  ASSERT_EQ(this->Q->StyleAxial->GetCore(), this->Q->CorePolyLine);
  this->Frame->DestroyWindow();
  EXPECT_EQ(this->Frame->GetController(), nullptr);
}

// Delete in the axial view takes the selected arch point away; the images follow the shorter arch.
// With QLM_ARCH_SCREENSHOT set, the main window is saved there afterwards, the arch still edited.
TEST_F(ArchCurveEditingTest, DeleteRemovesTheSelectedArchPointAndTheImagesFollow) {
  this->Frame->RunCommand(EditCurveMenu);
  const std::vector<Point> before = this->ArchPoints();
  const float length = this->Q->PanoramicCalc->GetArchLength();
  this->Q->Modified = 0;
  this->Click(before[1]);
  this->PressDelete();
  const std::vector<Point> after = this->ArchPoints();
  ASSERT_EQ(after.size(), before.size() - 1);
  EXPECT_NEAR(after[1][0], before[2][0], 1e-6);
  EXPECT_EQ(this->Q->Modified, 1);
  EXPECT_LT(this->Q->PanoramicCalc->GetArchLength(), length);
  EXPECT_FLOAT_EQ(this->Q->StylePanoramic->ImageHalfWidth, this->Q->PanoramicCalc->GetArchLength() / 2);
  this->ExpectCrossScrollBarFollowsTheArch();

  // Nothing selected any more: a second Delete changes nothing.
  this->Q->Modified = 0;
  this->PressDelete();
  EXPECT_EQ(this->ArchPoints().size(), after.size());
  EXPECT_EQ(this->Q->Modified, 0);

  if (const char* picture = std::getenv("QLM_ARCH_SCREENSHOT")) {
    EXPECT_TRUE(this->SaveWindow(picture)) << picture;
  }
}

// The reset asks first; only Yes brings the default arch back.
TEST_F(ArchCurveEditingTest, ResetAsksAndOnYesGivesTheDefaultArch) {
  this->Frame->RunCommand(EditCurveMenu);
  std::vector<Point> points = this->ArchPoints();
  this->Drag(points[2], {points[2][0] + 5, points[2][1]});
  points = this->ArchPoints();
  this->Q->Modified = 0;
  Prompter.QueueAnswer(QlmAnswer::No);
  this->Frame->RunCommand(ResetButton);
  ASSERT_EQ(Prompter.Messages.size(), 1u);
  EXPECT_EQ(Prompter.Messages[0].Text, CString("Isto irá redefenir a atual curva panorâmica!\nDeseja continuar?"));
  EXPECT_EQ(Prompter.Messages[0].Caption, CString("Atenção"));
  EXPECT_EQ(Prompter.Messages[0].Buttons, QlmButtons::YesNo);
  EXPECT_EQ(Prompter.Messages[0].Icon, QlmIcon::Question);
  EXPECT_EQ(this->ArchPoints(), points);
  EXPECT_EQ(this->Q->Modified, 0);

  Prompter.QueueAnswer(QlmAnswer::Yes);
  this->Frame->RunCommand(ResetButton);
  EXPECT_EQ(this->ArchPoints().size(), 9u);
  EXPECT_NE(this->ArchPoints()[2], points[2]);
  EXPECT_EQ(this->Q->PanoramicCalc->GetCurrentCurve(), this->Q->PanoramicCalc->GetMiddleCurve());
  EXPECT_EQ(this->Q->Modified, 1);
  this->ExpectCrossScrollBarFollowsTheArch();
}

}  // namespace
