/*
 * Builds a real main frame and replaces each of its position-listener stages with a
 * RecordingFollower that appends to one shared Log, and adds render-start observers on the four
 * views' render windows that write to the same Log. Tests therefore see a single ordered trace of
 * listener calls and renders. SetUp must run before Show, which loads a volume built by Volume and
 * clears the trace. FanOut then produces the trace expected when one view moves to an index.
 * Press, Release, Bar, IndexOf and PositionOf act on or read a view by its QlmView number.
 */
#include "ViewWindowsFixture.h"

#include <vtkImageData.h>
#include <vtkRenderWindow.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <cstdint>
#include <cstdlib>

#include "QlmDisplay.h"
#include "QlmGuiTestApp.h"
#include "QlmViewSetUp.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmResourceIds.h"
#include "app/QlmResourceScript.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "platform/CString.h"
#include "platform/gui/CDialog.h"
#include "views/C3DFrame.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/QlmView.h"

namespace {

// Indexed by stage number and sized by StageCount, so the names must follow the stage
// enumeration's order.
const char* const StageNames[CQlmPositionListener::StageCount] = {
    "Indicators", "Implants", "OrtoImps", "EndoImps",    "Geoms",        "Dentes",         "ImplantRings",
    "Geometries", "Nerves",   "Rullers",  "AxialNumber", "CrossNumbers", "PanoramicNumber"};

// Two decimals make the logged numbers comparable as strings: 2.5 is logged as "2.50".
std::string Number(float value) { return CString::Formatted("%.2f", value).Str(); }

}  // namespace

// Only a follower with a Controller (the Indicators stage) first logs where the filter stood when
// it was called. This shows whether the filter had already moved before the listeners were told;
// FanOut expects "filter N" with the new index.
void RecordingFollower::Add(const std::string& call, int index, int filterIndex) {
  if (this->Controller) this->Log->push_back("filter " + std::to_string(filterIndex));
  this->Log->push_back(this->Name + " " + call + " " + std::to_string(index));
}

void RecordingFollower::SetAxialIndex(int index) {
  // With no controller or no filter the filter index is 0, and Add does not log it anyway.
  const CQlmCTFilter* filters = this->Controller ? this->Controller->CTFilter : nullptr;
  this->Add("SetAxialIndex", index, filters ? filters->GetAxialFilter()->GetCurrentSlice() : 0);
}

void RecordingFollower::SetCrossIndex(int index) {
  const CQlmCTFilter* filters = this->Controller ? this->Controller->CTFilter : nullptr;
  this->Add("SetCrossIndex", index, filters ? filters->GetCrossFilter()->GetFirstIndex() : 0);
}

void RecordingFollower::SetPanoramicIndex(int index) {
  const CQlmCTFilter* filters = this->Controller ? this->Controller->CTFilter : nullptr;
  this->Add("SetPanoramicIndex", index, filters ? filters->GetCalc()->GetCurrentCurve() : 0);
}

void RecordingFollower::SetNumber(float number) { this->Log->push_back(this->Name + " SetNumber " + Number(number)); }

void RecordingFollower::SetNumbers(const float* numbers) {
  // Logs only the first and the ninth numbers, so the caller must pass at least nine.
  this->Log->push_back(this->Name + " SetNumbers " + Number(numbers[0]) + ".." + Number(numbers[8]));
}

int RecordingFollower::IsIndicatorVisible(int position, int shownIn) const {
  // Answers 1 only when a visible set is attached and holds the (position, shown-in) pair; every
  // other follower answers 0.
  return this->Visible && this->Visible->count({position, shownIn}) ? 1 : 0;
}

void ViewWindowsFixture::SetUp() {
  QlmGuiTestApp::Instance();
  QLM_REQUIRE_DISPLAY();
  ::setenv("QLM_COMMON_APPDATA", this->AppData.Path().c_str(), 1);
  ::unsetenv("QLM_WEB_SERVER");
  QlmRegisterResources();
  // Any dialog opened during a test returns IDCANCEL at once instead of blocking.
  CDialog::SetModalHook([](CDialog&) { return INT_PTR(IDCANCEL); });
  this->Frame = std::make_unique<CMainFrame>();
  this->App.m_pMainWnd = this->Frame.get();
  ASSERT_TRUE(this->Frame->LoadFrame(IDR_MAINFRAME));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Frame->GetSafeHwnd()));
  this->Q = this->Frame->GetController();
  for (int stage = 0; stage < CQlmPositionListener::StageCount; ++stage) {
    this->Followers[stage].Name = StageNames[stage];
    this->Followers[stage].Log = &this->Log;
    // Each follower replaces the controller's listener for its stage; the followers are owned by
    // the fixture.
    this->Q->PositionListeners[stage] = &this->Followers[stage];
  }
  this->Followers[CQlmPositionListener::Indicators].Controller = this->Q;
  this->Followers[CQlmPositionListener::Indicators].Visible = &this->VisibleIndicators;
  this->LogRenders(this->Q->WindowAxial->RenderWindow, "axial");
  this->LogRenders(this->Q->WindowCross->RenderWindow, "cross");
  this->LogRenders(this->Q->WindowPanoramic->RenderWindow, "panoramic");
  this->LogRenders(this->Q->Window3D->RenderWindow, "3D");
}

void ViewWindowsFixture::TearDown() {
  // Destroys the window before the frame is freed, then clears the main-window pointer and the
  // modal hook so that neither outlives this test.
  if (this->Frame) this->Frame->DestroyWindow();
  this->Frame.reset();
  this->App.m_pMainWnd = nullptr;
  CDialog::SetModalHook(nullptr);
  ::unsetenv("QLM_COMMON_APPDATA");
}

void ViewWindowsFixture::LogRenders(vtkRenderWindow* window, const char* view) {
  // Each RenderLog lives in its own allocation, so the address given to VTK as client data stays
  // valid when RenderLogs grows. RenderCommands keeps the commands alive.
  this->RenderLogs.push_back(std::make_unique<RenderLog>(RenderLog{&this->Log, std::string("render ") + view}));
  auto command = vtkSmartPointer<vtkCallbackCommand>::New();
  command->SetClientData(this->RenderLogs.back().get());
  command->SetCallback([](vtkObject*, unsigned long, void* data, void*) {
    auto* render = static_cast<RenderLog*>(data);
    render->Log->push_back(render->Entry);
  });
  window->AddObserver(vtkCommand::StartEvent, command);
  this->RenderCommands.push_back(command);
}

vtkSmartPointer<vtkImageData> ViewWindowsFixture::Volume(int slices) {
  auto volume = vtkSmartPointer<vtkImageData>::New();
  // The voxels are (i * 37) % 4000, in the range 0 to 3999, so neighbouring voxels differ: voxel
  // 108 holds 3996 and voxel 109 holds 33.
  volume->SetDimensions(48, 48, slices);
  volume->SetSpacing(1.0, 1.0, SliceSpacing);
  volume->SetOrigin(0.0, 0.0, Origin);
  volume->AllocateScalars(VTK_UNSIGNED_SHORT, 1);
  auto* voxels = static_cast<uint16_t*>(volume->GetScalarPointer());
  for (vtkIdType i = 0; i < volume->GetNumberOfPoints(); ++i) voxels[i] = static_cast<uint16_t>((i * 37) % 4000);
  return volume;
}

void ViewWindowsFixture::Show(vtkImageData* volume) {
  QlmViewSetUp::ShowVolume(*this->Frame, volume);
  for (int position : {QlmView::Axial, QlmView::Cross, QlmView::Panoramic}) {
    for (int shownIn : {QlmView::Axial, QlmView::Cross, QlmView::Panoramic, QlmView::View3D}) {
      // Each of the three section positions counts as visible in every other view, including 3D:
      // nine pairs, none in its own view.
      if (position != shownIn) this->VisibleIndicators.insert({position, shownIn});
    }
  }
  this->Q->Modified = 0;
  // The set-up renders at once; what it queued runs before the log starts.
  QApplication::processEvents();
  // The log is cleared only after the queued work has run, so it starts with the test's own
  // actions.
  this->Log.clear();
}

std::vector<std::string> ViewWindowsFixture::FanOut(int view, int index) const {
  const char* call = view == QlmView::Axial   ? "SetAxialIndex"
                     : view == QlmView::Cross ? "SetCrossIndex"
                                              : "SetPanoramicIndex";
  // Expected order: the filter already at the new index, then each stage from Indicators to
  // Rullers, then the view's number. The panoramic view notifies only Indicators and Rullers. The
  // loop assumes those stages are consecutive in the enumeration.
  std::vector<std::string> calls{"filter " + std::to_string(index)};
  for (int stage = CQlmPositionListener::Indicators; stage <= CQlmPositionListener::Rullers; ++stage) {
    if (view == QlmView::Panoramic && stage != CQlmPositionListener::Indicators &&
        stage != CQlmPositionListener::Rullers) {
      continue;
    }
    calls.push_back(std::string(StageNames[stage]) + " " + call + " " + std::to_string(index));
  }
  if (view == QlmView::Axial) {
    // For example, with a spacing of 0.5 and an origin of 10, index 3 expects "AxialNumber
    // SetNumber 11.50".
    calls.push_back("AxialNumber SetNumber " + Number(static_cast<float>(index * SliceSpacing + Origin)));
  } else if (view == QlmView::Cross) {
    const float spacing = this->Q->CTFilter->GetCrossFilter()->GetSectionSpacing();
    calls.push_back("CrossNumbers SetNumbers " + Number(index * spacing) + ".." + Number((index + 8) * spacing));
  } else {
    const CQlmPanoramicCalc* calc = this->Q->PanoramicCalc;
    // Curves are numbered from the middle curve, so curves before it give negative numbers: index
    // 10, middle 12 and spacing 0.5 give "-1.00".
    calls.push_back("PanoramicNumber SetNumber " + Number((index - calc->GetMiddleCurve()) * calc->GetCurveSpacing()));
  }
  return calls;
}

CWnd* ViewWindowsFixture::Window(int view) const {
  switch (view) {
    case QlmView::Axial:
      return this->Frame->AxialView;
    case QlmView::Cross:
      return this->Frame->CrossView;
    case QlmView::Panoramic:
      return this->Frame->PanoramicView;
    default:
      // Any view number other than the three 2D views is treated as the 3D view.
      return this->Frame->View3D;
  }
}

QScrollBar* ViewWindowsFixture::Bar(int view) const { return this->Window(view)->GetVerticalScrollBar(); }

int ViewWindowsFixture::IndexOf(int view) const {
  switch (view) {
    case QlmView::Axial:
      return this->Q->CTFilter->GetAxialFilter()->GetCurrentSlice();
    case QlmView::Cross:
      return this->Q->CTFilter->GetCrossFilter()->GetFirstIndex();
    default:
      // Any other view number, including 3D, reads the panoramic curve.
      return this->Q->PanoramicCalc->GetCurrentCurve();
  }
}

int ViewWindowsFixture::PositionOf(int view) const { return this->Window(view)->GetScrollPos(SB_VERT); }

void ViewWindowsFixture::Press(int view, int key, bool autoRepeat) const {
  // The event goes straight to the view's widget, so it does not depend on keyboard focus.
  // autoRepeat lets tests imitate a key that is being held down.
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(this->Window(view)->GetSafeHwnd(), &event);
}

void ViewWindowsFixture::Release(int view, int key, bool autoRepeat) const {
  QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(this->Window(view)->GetSafeHwnd(), &event);
}
