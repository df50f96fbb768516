// The view, reformat and indicator commands on the sample project of a real
// head CT (160 x 131 x 108 voxels of 0.957 x 0.957 x 1.5 mm), run through
// the frames' command tables as the menus run them.
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkTextMapper.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ProjectFixtures.h"
#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "QlmOpenDialog.h"
#include "QlmTestData.h"
#include "QlmTypeKeys.h"
#include "QlmViewMouse.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "platform/gui/CStatusBar.h"
#include "project/CQlmProjectData.h"
#include "tests/views/QlmRenderCounter.h"
#include "toolkit/vtkImage16bitsMonocromeTo8BitsRGBFilter.h"
#include "toolkit/vtkRullerWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/C3DFrame.h"
#include "views/CCrossWnd.h"
#include "views/CDialogContrast.h"
#include "views/CDialogIndicators.h"
#include "views/CDialogReformat.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmArchListener.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorAxial.h"
#include "views/CQlmIndicatorAxial3D.h"
#include "views/CQlmIndicatorAxialCross.h"
#include "views/CQlmIndicatorAxialPan.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCross3D.h"
#include "views/CQlmIndicatorCrossAxial.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/CQlmIndicatorPan.h"
#include "views/CQlmIndicatorPan3D.h"
#include "views/CQlmIndicatorPanAxial.h"
#include "views/CQlmIndicatorPanCross.h"
#include "views/CQlmNumberWindow.h"
#include "views/CQlmOrientWindow9.h"
#include "views/CQlmRullerWindow.h"
#include "views/CQlmTitleWindow.h"
#include "views/CQlmTitleWindow9.h"
#include "views/CQlmViewOverlays.h"
#include "views/CQlmViewOverlays9.h"
#include "views/QlmView.h"

namespace {

constexpr UINT SagittalCoronalCommand = 33284;
constexpr UINT ThickPanoramicCommand = 33140;
constexpr UINT ReformatCommand = 32784;
constexpr UINT View3DCommand = 32782;
constexpr UINT CrossInAxialCommand = 32884;
constexpr UINT ContrastMenuEntry = 32875;             // "Ferramentas/Contraste"
constexpr UINT TransparentIndicatorsCommand = 32824;  // "Indicadores/Janela 3D/Transparente"
// The 18 indicator values stored when nothing has been changed. Tests below expect them back with
// exactly one entry altered; index 2 is the step that the options dialog shows as 5.
constexpr int IndicatorDefaults[18] = {0, 0, 5, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 1};

// What the reformat commands change and restore.
struct Reformat {
  // The arch's points, in the order the polyline holds them, narrowed to float.
  std::vector<std::array<float, 3>> Arch;
  int Curves, CurrentCurve, FirstSection, AxialSlice, SingleCell, Thick;
  float CurveSpacing, SectionSpacing, SectionWidth;

  // The defaulted comparison checks every field exactly, floats included, so a restore has to give
  // back the same values and not merely near ones.
  bool operator==(const Reformat&) const = default;
};

Reformat ReformatOf(const CQlmQuorvantile& q) {
  // Value-initialised, so fields that are not read later stay zero and do not break the
  // comparison.
  Reformat state{};
  vtkPoints* points = q.PolyLine->GetLinePolyData()->GetPoints();
  for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
    double point[3];
    points->GetPoint(i, point);
    state.Arch.push_back({static_cast<float>(point[0]), static_cast<float>(point[1]), static_cast<float>(point[2])});
  }
  const CQlmCTCrossFilter9& cross = *q.CTFilter->GetCrossFilter();
  // The count plus one. This is the form in which the tests expect 131 curves in sagittal mode, 50
  // after the dialog's clamp and 17 for a new project.
  state.Curves = q.PanoramicCalc->GetCurveCount() + 1;
  state.CurrentCurve = q.PanoramicCalc->GetCurrentCurve();
  state.FirstSection = cross.GetFirstIndex();
  state.AxialSlice = q.CTFilter->GetAxialFilter()->GetCurrentSlice();
  state.SingleCell = q.WindowCross->GetSingleCell();
  state.Thick = q.ThickPanoramic;
  state.CurveSpacing = q.PanoramicCalc->GetCurveSpacing();
  state.SectionSpacing = cross.GetSectionSpacing();
  state.SectionWidth = cross.GetSectionWidth();
  return state;
}

// Text mapper 4 is that of the middle cell of the nine cross-section cells.
std::string CrossTitle(const CQlmQuorvantile& q) { return q.OverlaysCross->TitleWindow->GetTextMapper(4)->GetInput(); }

std::string PanoramicTitle(const CQlmQuorvantile& q) {
  return q.OverlaysPanoramic->TitleWindow->GetTitleMapper()->GetInput();
}

std::string CrossRightLetter(const CQlmQuorvantile& q) {
  // The letter on the right edge of the middle cross-section cell.
  vtkActor2D* letter = q.OverlaysCross->OrientWindow->GetLetterActor(4, CQlmOrientWindow::Right);
  return vtkTextMapper::SafeDownCast(letter->GetMapper())->GetInput();
}

// The last reformat a follower was handed.
class ReformatFollower : public CQlmArchListener {
public:
  // Records the ints in the order thick, single, axial slice, first section, curve; tests read
  // [0], [1], [3] and [4]. Only the last spacing is kept.
  void FollowReformat(int thick, int single, float spacing, int axialSlice, int firstSection, int curve) override {
    this->Calls.push_back({thick, single, axialSlice, firstSection, curve});
    this->Spacing = spacing;
  }
  std::vector<std::array<int, 5>> Calls;
  float Spacing = 0;
};

class ViewCommandsTest : public ProjectFrameFixture {
protected:
  void SetUp() override {
    ProjectFrameFixture::SetUp();
    if (IsSkipped()) return;
    QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
    // The project is not opened here: each test calls Open, and calls it again to reopen what it
    // saved.
    this->Sample = SampleFile("Amostra.qlm");
  }

  void Open() {
    // The old frame goes before Start, so a reopened project is read by a new frame and
    // controller. Q must be taken again afterwards.
    this->Frame.reset();
    this->Frame = Start(this->Sample);
    this->Q = this->Frame->GetController();
    ASSERT_EQ(this->Q->ProjectOpen, 1);
  }

  // Runs `command` with `fill` acting on the dialog it opens, answered `answer`.
  template <class Dialog>
  void RunDialog(UINT command, const std::function<void(Dialog&)>& fill, INT_PTR answer = IDOK) {
    // The lambda holds fill and answer by reference; this holds up because both outlive
    // RunCommand. The previous hook is put back afterwards, so later dialogs get the fixture's
    // Cancel again.
    CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
      fill(static_cast<Dialog&>(dialog));
      return answer;
    });
    this->Frame->RunCommand(command);
    CDialog::SetModalHook(previous);
  }

  std::string Sample;
  std::unique_ptr<CMainFrame> Frame;
  CQlmQuorvantile* Q = nullptr;
};

TEST_F(ViewCommandsTest, SagittalCoronalModeCutsTheWholeVolumeAndLeavingRestoresTheArchAndItsReformat) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  // Thick panoramic is switched off first so that `before` does not depend on how the sample was
  // saved.
  if (q.ThickPanoramic) q.ToggleThickPanoramic();
  const Reformat before = ReformatOf(q);
  // The sample's arch has 9 points, and leaving the mode must give all of them back.
  ASSERT_EQ(before.Arch.size(), 9u);

  this->Frame->RunCommand(SagittalCoronalCommand);
  EXPECT_EQ(q.SagittalCoronal, 1);
  EXPECT_EQ(q.Modified, 1);
  const Reformat sagittal = ReformatOf(q);
  ASSERT_EQ(sagittal.Arch.size(), 2u);
  // 160 columns of 0.957 mm span 153.12 mm. The two-point line therefore runs from -76.56 to
  // 76.56, centred on the volume.
  EXPECT_NEAR(sagittal.Arch[0][0], -76.56f, 5e-3);
  EXPECT_NEAR(sagittal.Arch[1][0], 76.56f, 5e-3);
  EXPECT_EQ(sagittal.Arch[0][1], 0.0f);
  // One curve per row of the 131 rows; the current curve 65 is the middle one, (131 - 1) / 2.
  EXPECT_EQ(sagittal.Curves, 131);
  EXPECT_EQ(sagittal.CurrentCurve, 65);
  EXPECT_NEAR(sagittal.CurveSpacing, 0.957f, 1e-4);
  EXPECT_NEAR(sagittal.SectionSpacing, 0.957f, 1e-4);
  // Not cut to the dialog's 100 mm.
  EXPECT_NEAR(sagittal.SectionWidth, 125.37f, 1e-2);
  EXPECT_EQ(sagittal.FirstSection, 76);
  EXPECT_EQ(sagittal.SingleCell, 1);
  // The scroll range has to follow the new section count, or the last sections could not be
  // reached.
  EXPECT_EQ(q.CTFilter->GetCrossFilter()->GetMaxIndex(), this->Frame->CrossView->GetVerticalScrollBar()->maximum());
  EXPECT_EQ(CrossTitle(q), "Sagital");
  EXPECT_EQ(PanoramicTitle(q), "Coronal");
  EXPECT_EQ(CrossRightLetter(q), "F");

  // The mode and what it keeps survive saving and reopening.
  ASSERT_EQ(q.SaveProject(q.ProjectPath, q.ProjectFileName), 1);
  Open();
  EXPECT_EQ(this->Q->SagittalCoronal, 1);
  EXPECT_EQ(ReformatOf(*this->Q).SectionWidth, sagittal.SectionWidth);
  EXPECT_EQ(ReformatOf(*this->Q).Curves, 131);
  EXPECT_EQ(CrossTitle(*this->Q), "Sagital");
  EXPECT_EQ(PanoramicTitle(*this->Q), "Coronal");

  this->Frame->RunCommand(SagittalCoronalCommand);
  EXPECT_EQ(this->Q->SagittalCoronal, 0);
  // Leaving the mode restores every captured field, including the 9-point arch.
  EXPECT_EQ(ReformatOf(*this->Q), before);
  EXPECT_EQ(CrossTitle(*this->Q), "Trans");
  EXPECT_EQ(PanoramicTitle(*this->Q), "Panorâmica");
  EXPECT_EQ(CrossRightLetter(*this->Q), "V");
}

// The reformat kept in a file for leaving the mode was used as read: a huge curve count, a NaN point.
TEST_F(ViewCommandsTest, LeavingTheModeOfADamagedFileRestoresANewProjectsReformat) {
  Open();
  this->Frame->RunCommand(SagittalCoronalCommand);
  // Saving in the mode writes the reformat that leaving it will restore; the steps below damage
  // that copy.
  ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
  // The saved file damaged: values that no save writes.
  const std::string path = this->Q->ProjectPath.Str();
  CQlmProjectData damaged;
  ProjectFixtures::Load(QlmBytes::ReadFile(path), damaged);
  damaged.Values.Saved.CurveCount = std::numeric_limits<int32_t>::max();
  damaged.Values.Saved.SectionWidth = std::numeric_limits<float>::quiet_NaN();
  damaged.Values.Saved.ArchPoints[1][0] = std::numeric_limits<float>::quiet_NaN();
  // The damaged data is written over the same file, so Open reads a curve count of INT32_MAX, a
  // NaN width and a NaN arch point.
  QlmBytes::WriteFile(path, ProjectFixtures::Stored(damaged));
  Open();
  this->Frame->RunCommand(SagittalCoronalCommand);
  const Reformat left = ReformatOf(*this->Q);
  // 17 curves, a 50 mm width and 9 finite arch points are what is expected when these values are
  // rejected.
  EXPECT_EQ(left.Curves, 17);
  EXPECT_EQ(left.SectionWidth, 50.0f);
  EXPECT_EQ(left.Arch.size(), 9u);
  for (const auto& point : left.Arch) EXPECT_TRUE(std::isfinite(point[0]));
}

TEST_F(ViewCommandsTest, SagittalCoronalModeGivesBackTheThickPanoramicAndTheNineSections) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  if (!q.ThickPanoramic) q.ToggleThickPanoramic();
  // Thick on and a single cell of 0, the opposite of what the mode sets, so that restoring both
  // can be seen.
  q.SetSingleCrossSection(0);
  const Reformat before = ReformatOf(q);
  this->Frame->RunCommand(SagittalCoronalCommand);
  EXPECT_EQ(q.ThickPanoramic, 0);
  EXPECT_EQ(q.WindowCross->GetSingleCell(), 1);
  this->Frame->RunCommand(SagittalCoronalCommand);
  EXPECT_EQ(ReformatOf(q), before);
  // The pan filter's own flag must follow the controller's flag back to thick.
  EXPECT_EQ(q.CTFilter->GetPanFilter()->GetThick(), 1);
}

// The sections follow the arch, not the panoramic's curve: switching the thick
// panoramic on and off leaves them as they were, without sampling them again
// (nine cubic sections of a cone-beam scan cost more than the slab itself).
TEST_F(ViewCommandsTest, TheThickPanoramicSwitchedOnAndOffLeavesTheSectionsUnsampled) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  if (q.ThickPanoramic) q.ToggleThickPanoramic();
  vtkImageData* sections = q.CTFilter->GetCrossFilter()->GetOutput();
  // An unchanged modification time of the cross filter's output means the sections were not
  // sampled again.
  const vtkMTimeType sampled = sections->GetMTime();
  this->Frame->RunCommand(ThickPanoramicCommand);
  ASSERT_EQ(q.ThickPanoramic, 1);
  EXPECT_EQ(sections->GetMTime(), sampled);
  this->Frame->RunCommand(ThickPanoramicCommand);
  ASSERT_EQ(q.ThickPanoramic, 0);
  EXPECT_EQ(sections->GetMTime(), sampled);
}

// The thick panoramic changes nothing of the other views but their marks of the
// current curve: on the middle curve its button draws the panoramic alone, and
// each view then shows what a render of it gives; from another curve the
// sections and the axial slice are drawn again with the middle curve's marks.
TEST_F(ViewCommandsTest, TheThickPanoramicButtonDrawsTheOtherViewsOnlyWhenTheCurveMoves) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  if (q.ThickPanoramic) q.ToggleThickPanoramic();
  QApplication::processEvents();
  // Compares each picture shown before a fresh render with the picture after it. Equal pictures
  // mean the view had already drawn the current state without being rendered again.
  auto expectShownAsRendered = [&q] {
    const QImage cross = q.WindowCross->GetImage();
    const QImage axial = q.WindowAxial->GetImage();
    q.WindowCross->Render();
    q.WindowAxial->Render();
    EXPECT_TRUE(cross == q.WindowCross->GetImage()) << "cross-section view";
    EXPECT_TRUE(axial == q.WindowAxial->GetImage()) << "axial view";
  };
  const int middle = q.PanoramicCalc->GetMiddleCurve();
  ASSERT_EQ(q.PanoramicCalc->GetCurrentCurve(), middle);
  // Switched on and then off, both from the middle curve.
  for (int thick : {1, 0}) {
    SCOPED_TRACE(thick ? "switched on" : "switched off");
    // Each counter counts the renders of its window for as long as it exists, so the counts cover
    // only this pass of the loop.
    const QlmRenderCounter cross(q.WindowCross->RenderWindow);
    const QlmRenderCounter axial(q.WindowAxial->RenderWindow);
    const QlmRenderCounter panoramic(q.WindowPanoramic->RenderWindow);
    this->Frame->RunCommand(ThickPanoramicCommand);
    QApplication::processEvents();
    ASSERT_EQ(q.ThickPanoramic, thick);
    EXPECT_EQ(cross.Count, 0);
    EXPECT_EQ(axial.Count, 0);
    EXPECT_GE(panoramic.Count, 1);
    expectShownAsRendered();
  }

  // PageUp in the panoramic view moves the current curve off the middle.
  QlmViewMouse::TypeKey(*q.PanoramicView, Qt::Key_PageUp);
  QApplication::processEvents();
  ASSERT_NE(q.PanoramicCalc->GetCurrentCurve(), middle);
  const QImage crossBeside = q.WindowCross->GetImage();
  const QlmRenderCounter cross(q.WindowCross->RenderWindow);
  const QlmRenderCounter axial(q.WindowAxial->RenderWindow);
  this->Frame->RunCommand(ThickPanoramicCommand);
  QApplication::processEvents();
  // The button brings the current curve back to the middle, and exactly one render of each other
  // view redraws its marks.
  ASSERT_EQ(q.PanoramicCalc->GetCurrentCurve(), middle);
  EXPECT_EQ(cross.Count, 1);
  EXPECT_EQ(axial.Count, 1);
  EXPECT_FALSE(crossBeside == q.WindowCross->GetImage()) << "the sections should show the middle curve's marks";
  expectShownAsRendered();
}

TEST_F(ViewCommandsTest, ObjectFollowersLearnOfEveryReformatChange) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  if (q.ThickPanoramic) q.ToggleThickPanoramic();
  ReformatFollower nerves;
  // A follower that lives on the stack fills the Nerves slot; the slot is cleared at the end so
  // the controller is not left pointing at it.
  q.ArchListeners[CQlmArchListener::Nerves] = &nerves;
  const int single = q.WindowCross->GetSingleCell();
  this->Frame->RunCommand(32808);  // "Transversal 9:1 / 1:1 Layout"
  ASSERT_EQ(nerves.Calls.size(), 1u);
  // Index 1 is `single`, which flips with the layout command.
  EXPECT_EQ(nerves.Calls.back()[1], !single);
  this->Frame->RunCommand(33140);  // thick panoramic
  ASSERT_EQ(nerves.Calls.size(), 2u);
  EXPECT_EQ(nerves.Calls.back()[0], 1);
  // Switching thick on also reports the middle curve as the current one.
  EXPECT_EQ(nerves.Calls.back()[4], q.PanoramicCalc->GetMiddleCurve());
  RunDialog<CDialogReformat>(ReformatCommand, [](CDialogReformat& dialog) { dialog.SectionSpacing = 2.5f; });
  ASSERT_EQ(nerves.Calls.size(), 3u);
  EXPECT_EQ(nerves.Spacing, 2.5f);
  // The new spacing changes the sections, and the follower is handed the first index the cross
  // filter now holds.
  EXPECT_EQ(nerves.Calls.back()[3], q.CTFilter->GetCrossFilter()->GetFirstIndex());
  q.ArchListeners[CQlmArchListener::Nerves] = nullptr;
}

TEST_F(ViewCommandsTest, TheReformatDialogClampsWhatItAppliesAndTheScrollRangeFollows) {
  Open();
  CQlmQuorvantile& q = *this->Q;
  // Cleared first, so the 1 checked below can only come from the dialog.
  q.Modified = 0;
  RunDialog<CDialogReformat>(ReformatCommand, [](CDialogReformat& dialog) {
    dialog.Curves = 60;
    dialog.CurveSpacing = 12.0f;
    dialog.SectionSpacing = 0.05f;
    dialog.SectionWidth = 120.0f;
    dialog.Thickness = 0.5f;
    dialog.ThickImage = 0;
  });
  Reformat applied = ReformatOf(q);
  // Clamped to ranges: 60 curves become 50, 12 mm spacing 10, 0.05 mm section spacing 0.1, a 120
  // mm width 100, and a 0.5 mm thickness 1.0.
  EXPECT_EQ(applied.Curves, 50);
  EXPECT_EQ(applied.CurveSpacing, 10.0f);
  EXPECT_EQ(applied.SectionSpacing, 0.1f);
  EXPECT_EQ(applied.SectionWidth, 100.0f);
  EXPECT_EQ(q.CTFilter->GetPanFilter()->GetThickness(), 1.0f);
  EXPECT_EQ(q.ThickPanoramic, 0);
  EXPECT_EQ(q.Modified, 1);
  EXPECT_EQ(this->Frame->CrossView->GetVerticalScrollBar()->maximum(), q.CTFilter->GetCrossFilter()->GetMaxIndex());
  // The polyline must get the clamped width as well, not just the cross filter.
  EXPECT_EQ(q.PolyLine->GetSectionWidth(), 100.0f);

  // A width of 0 (the dialog takes any number) becomes 1 mm.
  RunDialog<CDialogReformat>(ReformatCommand, [](CDialogReformat& dialog) { dialog.SectionWidth = 0.0f; });
  EXPECT_EQ(q.CTFilter->GetCrossFilter()->GetSectionWidth(), 1.0f);

  // Cancel changes nothing.
  applied = ReformatOf(q);
  // Curves set to 3 with the answer IDCANCEL; none of it may be applied.
  RunDialog<CDialogReformat>(
      ReformatCommand, [](CDialogReformat& dialog) { dialog.Curves = 3; }, IDCANCEL);
  EXPECT_EQ(ReformatOf(q), applied);
}

TEST_F(ViewCommandsTest, AViewSwitchedOffStaysOffWhenTheProjectIsOpenedAgain) {
  Open();
  this->Frame->RunCommand(View3DCommand);
  EXPECT_EQ(this->Q->Window3D->Enabled, 0);
  // The 21 stored window values; only index 3 turns to 0 after the 3D view command.
  int stored[21];
  ASSERT_EQ(ReadConfigWindowsAdvanced(stored), 1);
  for (int k = 0; k < 21; ++k) EXPECT_EQ(stored[k], k == 3 ? 0 : 1) << k;
  Open();
  CQlmQuorvantile& q = *this->Q;
  EXPECT_EQ(q.Window3D->Enabled, 0);
  EXPECT_EQ(q.WindowAxial->Enabled, 1);
  EXPECT_EQ(q.WindowCross->Enabled, 1);
  EXPECT_EQ(q.WindowPanoramic->Enabled, 1);
  for (const CQlmViewOverlays* overlays : {q.OverlaysAxial, q.OverlaysPanoramic}) {
    EXPECT_EQ(overlays->TitleWindow->GetVisibility(), 1);
    EXPECT_EQ(overlays->NumberWindow->GetVisibility(), 1);
  }
  EXPECT_EQ(q.OverlaysCross->TitleWindow->GetVisibility(), 1);

  // Resetting the views brings back the 3D view that was switched off.
  this->Frame->RunCommand(32783);  // "Redefinir Visualizações"
  EXPECT_EQ(q.Window3D->Enabled, 1);
}

// The client area of `view` as it paints now.
QImage Painted(CWnd& view) {
  CRect client;
  view.GetClientRect(&client);
  // Cropped to the client rectangle and converted to RGB888, so pixels can be compared with QColor
  // and with earlier grabs in one format.
  return view.GetSafeHwnd()
      ->grab()
      .toImage()
      .copy(0, 0, client.Width(), client.Height())
      .convertToFormat(QImage::Format_RGB888);
}

// RGB(192, 192, 192) inside a one-pixel black outline, nothing else.
bool PlainGrey(const QImage& picture) {
  const int right = picture.width() - 1, bottom = picture.height() - 1;
  // A picture smaller than 3 x 3 has no inside, so it never counts as grey.
  if (right < 2 || bottom < 2) return false;
  for (int y = 0; y <= bottom; ++y) {
    for (int x = 0; x <= right; ++x) {
      const bool outline = x == 0 || y == 0 || x == right || y == bottom;
      if (picture.pixelColor(x, y) != (outline ? QColor(Qt::black) : QColor(192, 192, 192))) return false;
    }
  }
  return true;
}

// "Visualizar" switches each view off: it is a plain grey area as soon as
// it paints again, and shows its picture again when switched back on.
TEST_F(ViewCommandsTest, AViewSwitchedOffFromTheMenuIsPlainGreyAtOnceAndItsPictureComesBack) {
  Open();
  ShowWindowAtSize(*this->Frame, 1200, 900);
  CQlmQuorvantile& q = *this->Q;
  const struct {
    UINT Command;
    CWnd* View;
    const char* Entry;
  } views[] = {{32779, q.AxialView, "Axial"},
               {32780, q.CrossView, "Transversal"},
               {32781, q.PanoramicView, "Panorâmica"},
               {32782, q.View3D, "3D"}};
  for (const auto& view : views) {
    const QImage shown = Painted(*view.View);
    // A view that was already grey would make the check after switching it off prove nothing.
    ASSERT_FALSE(PlainGrey(shown)) << view.Entry;
    ChooseMenuEntry(*this->Frame, view.Command);
    // qWaitFor polls with events processed, up to its 5 s default, until the next paint is plain
    // grey.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlainGrey(Painted(*view.View)); })) << view.Entry << " off";
    ChooseMenuEntry(*this->Frame, view.Command);
    // The picture has to come back pixel for pixel the same as before switching off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Painted(*view.View) == shown; })) << view.Entry << " on";
  }
}

TEST_F(ViewCommandsTest, OnlyTheTopViewLeavesTheProjectUnmodified) {
  Open();
  for (UINT command = 32837; command <= 32844; ++command) {
    this->Q->Modified = 0;
    // Sent straight to the 3D frame's command table. Only 32837, the top view according to the
    // test name, must leave Modified at 0.
    this->Frame->Frame3D->OnCmdMsg(command, QlmCmdCode::Command, nullptr);
    EXPECT_EQ(this->Q->Modified, command == 32837 ? 0 : 1) << command;
  }
}

TEST_F(ViewCommandsTest, AnIndicatorToggleStoresTheDefaultsWithTheOneValueChanged) {
  Open();
  EXPECT_EQ(this->Q->Indicator->IsIndicatorVisible(QlmView::Cross, QlmView::Axial), 1);
  this->Frame->RunCommand(CrossInAxialCommand);
  EXPECT_EQ(this->Q->Indicator->IsIndicatorVisible(QlmView::Cross, QlmView::Axial), 0);
  int stored[18];
  ASSERT_EQ(ReadConfigIndicatorsAdvanced(stored), 1);
  // Only index 3, the value the cross-in-axial command flips, differs from the defaults; the
  // others are stored as they were.
  for (int k = 0; k < 18; ++k) EXPECT_EQ(stored[k], k == 3 ? 0 : IndicatorDefaults[k]) << k;
}

// A step of 0 divided the section numbers; it numbers every section now.
TEST_F(ViewCommandsTest, ASkipOfZeroInTheSettingsFileNumbersEverySection) {
  EnsureConfigFile();
  int values[18];
  std::copy(std::begin(IndicatorDefaults), std::end(IndicatorDefaults), values);
  // A step of 0 at index 2, where the defaults hold 5.
  values[2] = 0;
  WriteConfigIndicatorsAdvanced(values);
  Open();
  EXPECT_EQ(this->Q->Indicator->Cross->CrossAxial->NumberStep, 1);
  EXPECT_EQ(this->Q->Indicator->Cross->CrossPan->NumberStep, 1);
}

// Value 16 switches the text boxes: without it values 11 to 15, 17 and 18 are stored only.
TEST_F(ViewCommandsTest, TextBoxesApplyOnlyWithTheirSwitch) {
  EnsureConfigFile();
  for (int switched : {0, 1}) {
    SCOPED_TRACE(switched);
    int values[18];
    std::copy(std::begin(IndicatorDefaults), std::end(IndicatorDefaults), values);
    // Index 15 is value 16, the text-box switch; everything else stays at the defaults.
    values[15] = switched;
    WriteConfigIndicatorsAdvanced(values);
    Open();
    // The title's and the number's backgrounds follow only the switch.
    EXPECT_EQ(this->Q->OverlaysAxial->TitleWindow->GetTitleMapper()->GetBackground(), switched);
    EXPECT_EQ(this->Q->OverlaysAxial->NumberWindow->GetNumberMapper()->GetBackground(), switched);
  }
}

TEST_F(ViewCommandsTest, TheStrongProfileFromTheOptionsDialogPaintsTheViewsAndIsStored) {
  Open();
  RunDialog<CDialogIndicators>(32882, [](CDialogIndicators& dialog) {
    EXPECT_EQ(dialog.Profile, 0);
    // The dialog opens with the defaults: profile 0 and step 5, index 2 of IndicatorDefaults.
    EXPECT_EQ(dialog.Step, 5);
    dialog.Profile = 1;
  });
  CQlmQuorvantile& q = *this->Q;
  EXPECT_EQ(q.ColourProfile, 1);
  for (const float* colour : {q.OverlaysAxial->TitleWindow->GetColor(), q.OverlaysPanoramic->TitleWindow->GetColor(),
                              q.OverlaysCross->TitleWindow->GetColor()}) {
    // The strong profile paints the titles of all three 2D views in 1, 1, 0.7.
    EXPECT_EQ(std::vector<float>(colour, colour + 3), (std::vector<float>{1, 1, 0.7f}));
  }
  int stored[18];
  ASSERT_EQ(ReadConfigIndicatorsAdvanced(stored), 1);
  // Index 9 holds the profile, 0 in the defaults.
  EXPECT_EQ(stored[9], 1);
  Open();
  // Reopening reads the profile back from the settings file.
  EXPECT_EQ(this->Q->ColourProfile, 1);
}

// Every colour of the nine indicators and of the axial scale bar, by name:
// lines, labels, tick numbers and the boxes behind the labels.
std::map<std::string, std::string> IndicatorLooks(const CQlmQuorvantile& q) {
  const auto text = [](double r, double g, double b) {
    char rgb[48];
    // Two decimals make float colours such as 0.7f compare as "0.70".
    std::snprintf(rgb, sizeof rgb, "%.2f %.2f %.2f", r, g, b);
    return std::string(rgb);
  };
  const auto ofFloats = [&](const auto* c) { return text(c[0], c[1], c[2]); };
  const auto ofMapper = [&](vtkTextMapper2* mapper) {
    double c[3];
    mapper->GetColor(c);
    const std::string colour = text(c[0], c[1], c[2]);
    // The box colour is added only when the mapper draws a background, so "on" marks a boxed
    // label.
    if (!mapper->GetBackground()) return colour;
    mapper->GetColorBackground(c);
    return colour + " on " + text(c[0], c[1], c[2]);
  };
  const auto ofActor = [&](vtkActor* actor) { return ofFloats(actor->GetProperty()->GetColor()); };
  std::map<std::string, std::string> looks;
  const CQlmIndicator& indicator = *q.Indicator;
  const std::pair<const char*, CQlmIndicatorMember*> members[] = {
      {"AxialPan", indicator.Axial->AxialPan}, {"AxialCross", indicator.Axial->AxialCross},
      {"Axial3D", indicator.Axial->Axial3D},   {"PanAxial", indicator.Pan->PanAxial},
      {"PanCross", indicator.Pan->PanCross},   {"Pan3D", indicator.Pan->Pan3D},
      {"Cross3D", indicator.Cross->Cross3D}};
  for (const auto& [name, member] : members) {
    looks[std::string(name) + " line"] = ofFloats(member->GetColor());
    looks[std::string(name) + " label"] = ofMapper(member->GetLabel());
  }
  const std::pair<const char*, CQlmIndicatorCrossLines*> crossLines[] = {{"CrossAxial", indicator.Cross->CrossAxial},
                                                                         {"CrossPan", indicator.Cross->CrossPan}};
  for (const auto& [name, lines] : crossLines) {
    const std::string prefix = name;
    looks[prefix + " centre line"] = ofActor(lines->GetCentreActor());
    looks[prefix + " neighbour lines"] = ofActor(lines->GetNeighborActor());
    looks[prefix + " ticks"] = ofActor(lines->GetTicksActor());
    // The centre section's number and, through label 0, a neighbour's number.
    looks[prefix + " centre number"] = ofMapper(lines->GetLabel(CQlmIndicatorCrossLines::CentreSection));
    looks[prefix + " neighbour number"] = ofMapper(lines->GetLabel(0));
    looks[prefix + " tick numbers"] = ofFloats(lines->GetAllSectionsLabelColor());
  }
  looks["axial scale bar"] = ofFloats(q.OverlaysAxial->RullerWindow->GetActor()->GetProperty()->GetColor());
  const vtkRullerWindow& scale = *q.OverlaysAxial->RullerWindow->GetSource();
  // The scale's numbers carry " on " and a box colour only when the scale draws a background.
  looks["axial scale numbers"] =
      ofFloats(scale.GetColorNum()) + (scale.GetBackground() ? " on " + ofFloats(scale.GetColorBackground()) : "");
  return looks;
}

// What the looks should be for one profile with the number boxes on or off.
std::map<std::string, std::string> ExpectedLooks(int profile, bool boxes) {
  const std::string red = "1.00 0.00 0.00", green = "0.00 1.00 0.00", blue = "0.00 0.00 1.00",
                    paleBlue = "0.75 0.75 1.00", yellow = "1.00 1.00 0.70", black = "0.00 0.00 0.00",
                    darkGreen = "0.00 0.30 0.00";
  const bool strong = profile == 1;
  const auto boxed = [&](const std::string& text, const char* box) {
    // In the strong profile every box is 1.00 1.00 0.50; in the standard one each view keeps its
    // own box colour.
    return text + " on " + (strong ? std::string("1.00 1.00 0.50") : std::string(box));
  };
  const std::string axialBox = "1.00 0.80 0.80", panBox = "0.80 1.00 0.80", crossBox = "0.80 0.80 1.00";
  std::map<std::string, std::string> looks;
  for (const char* name : {"AxialPan", "AxialCross", "Axial3D"}) {
    looks[std::string(name) + " line"] = strong ? yellow : red;
    looks[std::string(name) + " label"] = boxes ? boxed(black, axialBox.c_str()) : strong ? yellow : red;
  }
  for (const char* name : {"PanAxial", "PanCross", "Pan3D"}) {
    looks[std::string(name) + " line"] = strong ? yellow : green;
    looks[std::string(name) + " label"] = boxes ? boxed(darkGreen, panBox.c_str()) : strong ? yellow : green;
  }
  looks["Cross3D line"] = strong ? yellow : paleBlue;
  // The Cross3D label has its own standard colour, lighter than the line's.
  looks["Cross3D label"] = boxes ? boxed(black, crossBox.c_str()) : strong ? yellow : "0.65 0.65 1.00";
  for (const char* name : {"CrossAxial", "CrossPan"}) {
    const std::string prefix = name;
    looks[prefix + " centre line"] = strong ? yellow : paleBlue;
    looks[prefix + " neighbour lines"] = strong ? yellow : blue;
    looks[prefix + " ticks"] = strong ? yellow : blue;
    looks[prefix + " centre number"] = boxes ? boxed(black, crossBox.c_str()) : strong ? yellow : paleBlue;
    looks[prefix + " neighbour number"] = boxes ? boxed(black, crossBox.c_str()) : strong ? yellow : blue;
    // With boxes on, the tick numbers are black in both profiles; they get no box colour of their
    // own.
    looks[prefix + " tick numbers"] = boxes ? black : strong ? yellow : "0.85 0.85 1.00";
  }
  looks["axial scale bar"] = strong ? yellow : red;
  looks["axial scale numbers"] = boxes ? boxed(black, axialBox.c_str()) : strong ? yellow : red;
  return looks;
}

// The profiles and the number boxes chosen in the options dialog, one after
// the other in both orders: each leaves the same looks whatever came before.
TEST_F(ViewCommandsTest, EveryIndicatorLooksAsTheProfileAndTheBoxesSayWhateverCameBefore) {
  Open();
  struct Step {
    int Profile;
    bool Boxes;
  };
  // The order runs each profile and box change in both directions, so a look left behind by an
  // earlier step would show up.
  const Step steps[] = {{0, false}, {1, false}, {0, false}, {0, true}, {1, true},
                        {0, true},  {1, false}, {1, true},  {0, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.Profile ? "strong" : "standard") + (step.Boxes ? ", boxes" : ""));
    RunDialog<CDialogIndicators>(32882, [&step](CDialogIndicators& dialog) {
      dialog.Profile = step.Profile;
      dialog.Backgrounds = step.Boxes;
      // Both number-background flags stay at 1 in every step, so Backgrounds alone decides whether
      // the boxes are drawn.
      dialog.NumbersBackground = 1;
      dialog.RulerNumbersBackground = 1;
    });
    const std::map<std::string, std::string> looks = IndicatorLooks(*this->Q);
    const std::map<std::string, std::string> expected = ExpectedLooks(step.Profile, step.Boxes);
    // Goes over the expected names; at throws if IndicatorLooks left a name out.
    for (const auto& [name, look] : expected) EXPECT_EQ(looks.at(name), look) << name;
  }
}

TEST_F(ViewCommandsTest, TheNotesOpenAfterALoadOnlyWithTheAlertFlag) {
  Open();
  this->Q->Notes = "Paciente alérgico.";
  this->Q->NotesFlag = 0;
  ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
  // Cleared before each Open, so only the dialogs of that load are counted by their template ID.
  this->ModalDialogs.clear();
  Open();
  EXPECT_EQ(std::count(ModalDialogs.begin(), ModalDialogs.end(), 268u), 0);

  this->Q->NotesFlag = 1;
  ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
  this->ModalDialogs.clear();
  Open();
  EXPECT_EQ(std::count(ModalDialogs.begin(), ModalDialogs.end(), 268u), 1);
  // The fixture answers Cancel.
  EXPECT_EQ(this->Q->Modified, 0);
}

// The 3D indicators switched transparent from the menu came back opaque: the
// save wrote the transparency the open had read. The file holds it twice: as
// the indicator's transparency and as that of the three 3D indicators.
TEST_F(ViewCommandsTest, TheIndicatorsTransparencyChosenFromTheMenuIsSaved) {
  Open();
  ASSERT_EQ(this->Q->Indicator->GetTransparent(), 0);
  ChooseMenuEntry(*this->Frame, TransparentIndicatorsCommand);
  EXPECT_EQ(this->Q->Indicator->GetTransparent(), 1);
  ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
  CQlmProjectData saved;
  ASSERT_TRUE(saved.Open(this->Q->ProjectPath.Str()));
  // Both copies of the transparency are checked: the one the indicator holds and the one the three
  // 3D indicators hold.
  EXPECT_EQ(saved.ViewState.IndicatorTransparent, 1);
  EXPECT_EQ(saved.ViewState.Indicators3DTransparent, 1);
  Open();
  const CQlmIndicator& indicator = *this->Q->Indicator;
  EXPECT_EQ(indicator.Axial->Axial3D->GetTransparent(), 1);
  EXPECT_EQ(indicator.Cross->Cross3D->GetTransparent(), 1);
  EXPECT_EQ(indicator.Pan->Pan3D->GetTransparent(), 1);
  // The check marks are refreshed the way menus are before being shown, so isChecked reports the
  // state that was loaded.
  for (QMenu* menu : this->Frame->GetMenu()->AllMenus()) this->Frame->UpdateMenuCmdUI(menu);
  EXPECT_TRUE(this->Frame->GetMenu()->FindAction(TransparentIndicatorsCommand)->isChecked());
}

// The grey window was saved but the views showed 0 .. 4095 after opening.
TEST_F(ViewCommandsTest, TheGreyWindowOfTheFileIsShownAfterALoad) {
  Open();
  this->Q->ViewerAxial->SetMinimum(500.0f);
  this->Q->ViewerAxial->SetMaximum(2000.0f);
  ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
  Open();
  CQlmQuorvantile& q = *this->Q;
  for (vtkImage16bitsMonocromeTo8BitsRGBFilter* grey :
       {q.ViewerAxial->GetWindowLevelFilter(), q.ViewerPanoramic->GetWindowLevelFilter()}) {
    // Level minus half the window gives the lower end: a level of 1250 with a window of 1500 gives
    // 500 to 2000.
    EXPECT_EQ(grey->GetColorLevel() - grey->GetColorWindow() / 2, 500.0f);
    EXPECT_EQ(grey->GetColorLevel() + grey->GetColorWindow() / 2, 2000.0f);
  }
  // The status bar shows the ends read from the file, not 0 .. 4095.
  EXPECT_EQ(this->Frame->StatusBar.GetPaneText(2), "min: 500  max: 2000");
}

// Whether the label shows its text whole: the text in the label's font
// after the indent a framed label keeps (half an "x"), within its contents.
bool ShowsWholeText(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  // A framed label indents its text by half the width of an "x" in its font.
  const int indent = label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  return indent + metrics.horizontalAdvance(label.text()) <= label.contentsRect().width();
}

// Status pane 2 read "min: 1967  max: 409": the grey window's ends a project
// file holds, and those typed in "Contraste", show whole.
TEST_F(ViewCommandsTest, StatusPaneTwoShowsTheGreyWindowsEndsWhole) {
  Open();
  ShowWindowAtSize(*this->Frame, 1200, 900);
  CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
    auto& contrast = static_cast<CDialogContrast&>(dialog);
    QWidget* window = dialog.GetSafeHwnd();
    window->show();
    QApplication::setActiveWindow(window);
    contrast.EditLower.SetFocus();
    QlmRetypeKeys(contrast.EditLower.GetSafeHwnd(), "1967");
    QTest::keyClick(window, Qt::Key_Return);
    // The hook types 1967 into the lower field, presses Return and leaves the dialog to close
    // itself.
    return QlmOpenDialog::StillOpen;
  });
  ChooseMenuEntry(*this->Frame, ContrastMenuEntry);
  CDialog::SetModalHook(previous);
  const QLabel& typed = *this->Frame->StatusBar.GetPaneLabel(2);
  // Only the lower end was typed, so the upper end stays at 4095.
  EXPECT_EQ(typed.text().toStdString(), "min: 1967  max: 4095");
  EXPECT_TRUE(ShowsWholeText(typed)) << typed.contentsRect().width() << " pixels";

  const struct {
    float Minimum, Maximum;
    const char* Shown;
  } saved[] = {{-32768, 65535, "min: -32768  max: 65535"}, {-32768, -32767, "min: -32768  max: -32767"}};
  for (const auto& window : saved) {
    Open();
    this->Q->ViewerAxial->SetMinimum(window.Minimum);
    this->Q->ViewerAxial->SetMaximum(window.Maximum);
    ASSERT_EQ(this->Q->SaveProject(this->Q->ProjectPath, this->Q->ProjectFileName), 1);
    Open();
    // The window is sized again after each Open, since the pane's width depends on the window's
    // size.
    ShowWindowAtSize(*this->Frame, 1200, 900);
    const QLabel& pane = *this->Frame->StatusBar.GetPaneLabel(2);
    EXPECT_EQ(pane.text().toStdString(), window.Shown);
    EXPECT_TRUE(ShowsWholeText(pane)) << window.Shown << " in " << pane.contentsRect().width() << " pixels";
  }
}

}  // namespace
