/*
 * Builds, binds and releases every object the controller owns; all of them live in its member
 * pointers. CreateObjects makes render windows, CT viewers, project readers, mouse styles,
 * containers and tools, and links the few that read each other. SetViewWindows stores the windows,
 * and Initialize then hosts the render windows, binds viewers, styles, indicator, measures and
 * containers, and reads the settings file. Teardown undoes this in a fixed order: tools leave the
 * styles first, followers leave the lists that point at them, and the render windows go only after
 * the viewers and overlays that draw into them.
 */
#include "app/CQlmQuorvantile.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "app/CQlmDegradationQuorvantile.h"
#include "app/CQlmLabelSettings.h"
#include "app/CQlmLibraryManager.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmReportCapturer.h"
#include "app/CQlmReportImplants.h"
#include "app/CUndoHistory.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
#include "app/QlmWebServer.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "libconvert/CQlmWebFile.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmOrtoImps.h"
#include "output/CDialogPrintPreview.h"
#include "objects/CQlmNerves.h"
#include "output/CQlmPrintPreview.h"
#include "platform/gui/QlmResource.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"
#include "project/CQlmProjectCreator201310.h"
#include "project/CQlmProjectCreator201607.h"
#include "project/CQlmProjectCreator202105.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectCreator4.h"
#include "project/CQlmRequestInfo.h"
#include "project/CQlmVolumeAttachmentList.h"
#include "tools/CQlmCoreImplant.h"
#include "tools/CQlmCoreNerve.h"
#include "tools/CQlmCorePolyLine.h"
#include "tools/CQlmCoreRuller.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCross3D.h"
#include "views/CQlmIndicatorPan.h"
#include "views/CQlmIndicatorPan3D.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"

namespace {

// The mode every render window of CreateObjects is made with.
constexpr int OffScreenMode = 2;

// Deletes and nulls the member, so a member never made (null) is a no-op and later checks in
// Teardown see null rather than a freed pointer.
template <class Object>
void Release(Object*& object) {
  delete object;
  object = nullptr;
}

// A view that was never set gives a null host instead of a call on null.
QWidget* HostOf(CWnd* view) { return view ? view->GetSafeHwnd() : nullptr; }

// Frees the list with the records it holds.
void Release(CQlmVolumeAttachmentList*& list) {
  // The records go first; a null list skips DeleteAll, and deleting null does nothing.
  if (list) list->DeleteAll();
  delete list;
  list = nullptr;
}

}  // namespace

// Only construction: the owned objects come later from CreateObjects.
CQlmQuorvantile* CQlmQuorvantile::New() { return new CQlmQuorvantile; }

// The label settings hold a reference to this controller and are the one object the destructor
// frees, through the unique_ptr.
CQlmQuorvantile::CQlmQuorvantile() : LabelSettings(std::make_unique<CQlmLabelSettings>(*this)) {}

CQlmQuorvantile::~CQlmQuorvantile() = default;

// Must run once, before SetViewWindows and Initialize, because both read the pointers made here.
void CQlmQuorvantile::CreateObjects() {
  this->WindowAxial = CQlm3DWindow::New(OffScreenMode);
  this->WindowPanoramic = CQlm3DWindow::New(OffScreenMode);
  this->Window3D = CQlm3DWindow::New(OffScreenMode);
  // Set only on the 3D window; the 2D windows keep their own value.
  this->Window3D->ClipsAroundProps = 1;
  this->WindowCross = CQlm3DWindow9::New(OffScreenMode);
  this->ViewerAxial = CQlmCTViewer2::New();
  this->ViewerPanoramic = CQlmCTViewer2::New();
  this->ViewerCross = CQlmCTViewer92::New();
  this->CTData = new CQlmCTData;
  this->Creator202106 = CQlmProjectCreator202106::New();
  this->Creator202105 = CQlmProjectCreator202105::New();
  this->Creator201607 = CQlmProjectCreator201607::New();
  this->Creator201310 = CQlmProjectCreator201310::New();
  this->Creator4 = CQlmProjectCreator4::New();
  this->Creator2 = CQlmProjectCreator2::New();
  this->Creator1 = CQlmProjectCreator1::New();
  this->StatusObserver = CQlmObserverQuorvantile::New();
  this->Style3D = CQlmInteractorStyle3::New();
  this->StyleAxial = CQlmInteractorStyle2::New();
  this->StylePanoramic = CQlmInteractorStyle2::New();
  this->StyleCross = CQlmInteractorStyle29::New();
  this->PolyLine = new CQlmPolyLine;
  this->PanoramicCalc = CQlmPanoramicCalc::New();
  this->CTFilter = CQlmCTFilter::New();
  this->CorePolyLine = CQlmCorePolyLine::New();
  this->ImplantContainer = new CQlmImplants;
  this->RingContainer = new CQlmImplantRings;
  this->CoreImplant = CQlmCoreImplant::New();
  this->CreateObjectTools();
  this->CTData2 = new CQlmCTData;
  this->PrintPreview = new CQlmPrintPreview;
  this->ReportViews = new CQlmReportCapturer(this);
  // The report printer gets its view capturer and implant reader as soon as each exists; it owns
  // neither, and Teardown frees all three separately.
  this->PrintPreview->views = this->ReportViews;
  this->ReportImplants = new CQlmReportImplants(this);
  this->PrintPreview->implants = this->ReportImplants;
  this->RequestInfo = CQlmRequestInfo::New();
  this->PictureDownload = CQlmWebFile::New();
  this->Indicator = CQlmIndicator::New();
  this->Geometries = CQlmGeometries::CreateObject();
  this->DentesContainer = CQlmDentes::CreateObject();
  this->GeomsContainer = CQlmGeoms::CreateObject();
  this->EndoImpsContainer = CQlmEndoImps::CreateObject();
  this->OrtoImpsContainer = CQlmOrtoImps::CreateObject();
  this->NerveContainer = CQlmNerves::CreateObject();
  this->CoreNerve = CQlmCoreNerve::New();
  // The 3D view shows the arch geometry mirrored in y; the colour profiles leave the 3D surfaces alone.
  for (int* flag : {&this->Indicator->Pan->Pan3D->MirrorY, &this->Indicator->Cross->Cross3D->MirrorY,
                    &this->Indicator->Pan->Pan3D->ColorHold, &this->Indicator->Cross->Cross3D->ColorHold})
    *flag = 1;
  this->CreateOverlays();
  this->CreateMeasures();
  this->UndoHistory = new CUndoHistory;
  // Borrowed copies of the four tool pointers, filled after CreateMeasures; Teardown nulls the
  // table before those tools are freed.
  this->ToolCores[QlmToolRow::RullerCore] = this->CoreRuller;
  this->ToolCores[QlmToolRow::CurveCore] = this->CorePolyLine;
  this->ToolCores[QlmToolRow::ImplantCore] = this->CoreImplant;
  this->ToolCores[QlmToolRow::NerveCore] = this->CoreNerve;
  // Made last; Initialize gives it the imported objects' list and hands it to the 3D style.
  this->Degradation = new CQlmDegradationQuorvantile;
}

// None of the six is owned. A null view leaves its render window without a host (HostOf), and a
// null main frame is skipped where Initialize and ShowLibraryToolBars use it.
void CQlmQuorvantile::SetViewWindows(CAxialWnd* axialView, CPanoramicWnd* panoramicView, C3DWnd* view3D,
                                     CCrossWnd* crossView, CMainFrame* mainFrame, C3DFrame* frame3D) {
  this->AxialView = axialView;
  this->PanoramicView = panoramicView;
  this->View3D = view3D;
  this->CrossView = crossView;
  this->MainFrame = mainFrame;
  this->Frame3D = frame3D;
}

void CQlmQuorvantile::Initialize() {
  this->Tool = 0;
  this->CurveEditing = 0;
  this->NerveEditing = 0;
  // CursorCount (19) cursors, each taken from the resource at the same index of CursorResources.
  for (int index = 0; index < CursorCount; ++index)
    this->Cursors[index] = QlmResource::LoadCursor(CursorResources[index]);
  this->BindRenderWindows();
  this->BindViewers();
  this->AttachOverlays();
  this->ThickPanoramic = 0;
  // Rendering is off in all four windows until a project is loaded.
  for (CQlm3DWindow* window : {this->WindowAxial, this->WindowPanoramic, this->Window3D}) window->Enabled = 0;
  this->WindowCross->Enabled = 0;
  this->ProjectOpen = 0;
  this->Modified = 0;
  this->NotesFlag = 0;
  // Every reader gets this controller before any file can be opened.
  this->Creator202106->Controller = this;
  this->Creator202105->Controller = this;
  this->Creator201607->Controller = this;
  this->Creator201310->Controller = this;
  this->Creator4->Controller = this;
  this->Creator2->Controller = this;
  this->Creator1->Controller = this;
  // The progress bar exists before the CT data and the panoramic filter are handed the observer
  // that drives it.
  this->StatusObserver->CreateProgressBar();
  this->CTData->ProgressObserver = this->StatusObserver;
  this->CTFilter->GetPanFilter()->SetProgressObserver(this->StatusObserver);
  this->BindStyles();
  this->HostArchPolyLine();
  this->CorePolyLine->Owner = this;
  this->BindIndicator();
  this->BindMeasures();
  this->BindImplants();
  this->BindGeometries();
  // Points into the imported objects' own list, so it stays valid only while Geometries lives;
  // Teardown deletes Degradation before ReleaseGeometries for that reason.
  this->Degradation->Objects = &this->Geometries->GetObjectList();
  this->Style3D->SetDegradation(this->Degradation);
  this->Degradation->Enabled = 1;
  this->BindRings();
  this->BindTeeth();
  this->BindMultiPart();
  this->BindObjectTools();
  this->BindNerves();
  // The settings file is ensured before the recent list here and the tool bar switches below are
  // read from it.
  EnsureConfigFile();
  ReadConfigOpenRecent(this->RecentProjects);
  this->UpdateRecentMenu(this->RecentProjects);
  this->SecondVolume = 0;
  this->StartPictureDownload();
  // The attachment lists are made here rather than in CreateObjects; Teardown frees them with
  // their records.
  this->AttachmentsA = new CQlmVolumeAttachmentList;
  this->AttachmentsB = new CQlmVolumeAttachmentList;
  CQlmLibraryManager(*this).SetupLibraries();
  this->ShowLibraryToolBars();
  // The frame is laid out again after the tool bars were shown or hidden.
  if (this->MainFrame) this->MainFrame->RecalcLayout();
  this->SagittalCoronal = 0;
}

void CQlmQuorvantile::BindRenderWindows() {
  this->WindowAxial->SetHostWindow(HostOf(this->AxialView));
  this->WindowPanoramic->SetHostWindow(HostOf(this->PanoramicView));
  this->Window3D->SetHostWindow(HostOf(this->View3D));
  // Mid grey (0.33 in each channel) as the 3D background until a setting changes it.
  this->Window3D->SetBackground(0.33f, 0.33f, 0.33f);
  // Both the start and the end observer of the 3D window report to the status observer.
  this->Window3D->StartObserver->SetStatusTarget(this->StatusObserver);
  this->Window3D->EndObserver->SetStatusTarget(this->StatusObserver);
  this->WindowCross->SetHostWindow(HostOf(this->CrossView));
}

// The axial slice is drawn mirrored in y: the axial view shows it in the planning frame.
void CQlmQuorvantile::BindViewers() {
  this->ViewerAxial->SetWindow(this->WindowAxial);
  // Interpolation is switched on for the axial mapper only in this step.
  this->ViewerAxial->GetMapper()->SetInterpolation(1);
  this->ViewerAxial->GetMapper()->MirrorYOn();
  this->ViewerPanoramic->SetWindow(this->WindowPanoramic);
  this->ViewerCross->SetWindow(this->WindowCross);
}

// A press in a 2D view reaches what is drawn up to 2 pixels away; the 3D view picks at the pointer only.
void CQlmQuorvantile::BindStyles() {
  this->Style3D->SetWindow(this->Window3D);
  this->StyleAxial->SetWindow(this->WindowAxial);
  this->StylePanoramic->SetWindow(this->WindowPanoramic);
  this->StyleCross->SetWindow(this->WindowCross);
  this->StyleAxial->PickSearchRadius = 2;
  this->StylePanoramic->PickSearchRadius = 2;
  this->StyleCross->PickSearchRadius = 2;
}

// The arch lies in the axial view, yellow, hidden with its section marks until it is edited.
void CQlmQuorvantile::HostArchPolyLine() {
  this->PolyLine->SetWindow(this->WindowAxial);
  // Added to the axial renderer but hidden; the panoramic calculation reads its points from this
  // polyline.
  this->PolyLine->AddToRenderer();
  this->PolyLine->SetVisibility(0);
  this->PolyLine->SetSectionMarksVisibility(0);
  this->PolyLine->SetLineColor(1.0f, 1.0f, 0.0f);
  this->PanoramicCalc->SetPolyLine(this->PolyLine);
}

// Indicators in every view, all hidden until a project is loaded; the six switches off.
void CQlmQuorvantile::BindIndicator() {
  this->Indicator->SetWindowAxial(this->WindowAxial);
  this->Indicator->SetWindowPanoramic(this->WindowPanoramic);
  this->Indicator->SetWindowCross(this->WindowCross);
  this->Indicator->SetWindow3D(this->Window3D);
  this->Indicator->AddToWindows();
  this->Indicator->SetVisibility2D(0);
  this->Indicator->SetVisibility3D(0);
  // All six switches start at 0 until a project file carries others.
  std::fill(std::begin(this->IndicatorSwitches), std::end(this->IndicatorSwitches), 0);
  // The same indicator is both the position follower and the hook; Teardown empties both places
  // before deleting it.
  this->PositionListeners[CQlmPositionListener::Indicators] = this->Indicator;
  this->IndicatorHook = this->Indicator;
}

// The picture fetched now is the splash picture of the next start.
void CQlmQuorvantile::StartPictureDownload() {
  CString url = QlmWebServer::PictureUrl();
  // No address, no download; the previous picture file stays as it is.
  if (url.IsEmpty()) return;
  this->PictureDownload->SetInputPathWeb(url);
  this->PictureDownload->SetOutputPathHD(GetConfigFolder() + "pic.bmp");
  this->PictureDownload->Download();
}

// The library tool bars as the settings file last left them.
void CQlmQuorvantile::ShowLibraryToolBars() {
  // Defaults: only the implant bar shown. The indexes follow the settings file's order, not the
  // order of the calls: index 4 is the endodontic bar, 2 the mesh bar, 3 the teeth bar.
  int shown[5] = {1, 0, 0, 0, 0};
  ReadConfigShowToolBars(shown);
  // The settings are read even without a main frame; only the showing needs it.
  if (!this->MainFrame) return;
  CMainFrame& frame = *this->MainFrame;
  frame.ShowControlBar(&frame.ImplantToolBar, shown[0], FALSE);
  frame.ShowControlBar(&frame.OrtoToolBar, shown[1], FALSE);
  frame.ShowControlBar(&frame.EndoToolBar, shown[4], FALSE);
  frame.ShowControlBar(&frame.GeomsToolBar, shown[2], FALSE);
  frame.ShowControlBar(&frame.DentesToolBar, shown[3], FALSE);
}

// Each style is null-checked, so this also runs when CreateObjects did not make them all.
void CQlmQuorvantile::DetachCores() {
  if (this->Style3D) this->Style3D->SetCore(nullptr);
  if (this->StyleAxial) this->StyleAxial->SetCore(nullptr);
  if (this->StylePanoramic) this->StylePanoramic->SetCore(nullptr);
  if (this->StyleCross) this->StyleCross->SetCore(nullptr);
}

void CQlmQuorvantile::Teardown() {
  this->DetachCores();
  // The table only borrows the tools; it is emptied before ReleaseObjectTools frees them.
  std::fill(std::begin(this->ToolCores), std::end(this->ToolCores), nullptr);
  this->ReleaseObjectTools();
  // The 3D style lets go of the degradation before the degradation deletes itself.
  if (this->Style3D) this->Style3D->SetDegradation(nullptr);
  if (this->Degradation) this->Degradation->Delete();
  this->Degradation = nullptr;
  this->ReleaseNerves();
  // The implants' cuts read the volume and the arch: they go first, after the rings that follow them.
  this->ReleaseRings();
  this->ReleaseImplants();
  this->ReleaseTeeth();
  this->ReleaseMultiPart();
  this->PositionListeners[CQlmPositionListener::Indicators] = nullptr;
  // The hook is cleared only while it still points at this indicator; another hook set there is
  // left alone.
  if (this->IndicatorHook == this->Indicator) this->IndicatorHook = nullptr;
  CQlmIndicator::Delete(this->Indicator);
  this->Indicator = nullptr;
  this->ReleaseMeasures();
  // The data, readers, styles, polyline and filter go before ReleaseGeometries and the viewers,
  // which in turn go before the overlays and the render windows.
  Release(this->CTData);
  Release(this->CTData2);
  Release(this->Creator202106);
  Release(this->Creator202105);
  Release(this->Creator201607);
  Release(this->Creator201310);
  Release(this->Creator4);
  Release(this->Creator2);
  Release(this->Creator1);
  Release(this->StatusObserver);
  Release(this->Style3D);
  Release(this->StyleAxial);
  Release(this->StylePanoramic);
  Release(this->StyleCross);
  Release(this->PolyLine);
  Release(this->PanoramicCalc);
  Release(this->CTFilter);
  this->ReleaseGeometries();
  // Freed through its own Delete, then nulled by hand because Release is not used here.
  if (this->CorePolyLine) this->CorePolyLine->Delete();
  this->CorePolyLine = nullptr;
  Release(this->ViewerAxial);
  Release(this->ViewerPanoramic);
  Release(this->ViewerCross);
  this->ReleaseOverlays();
  // The render windows go only after the viewers, the overlays and the containers that draw into
  // them.
  Release(this->WindowAxial);
  Release(this->WindowPanoramic);
  Release(this->Window3D);
  Release(this->WindowCross);
  // The preview dialog is closed before the report printer whose pages it shows, and the printer
  // before the capturer and implant reader it holds.
  Release(this->PreviewDialog);
  Release(this->PrintPreview);
  Release(this->ReportViews);
  Release(this->ReportImplants);
  Release(this->RequestInfo);
  // Freed through the class's own Delete, then nulled.
  CQlmWebFile::Delete(this->PictureDownload);
  this->PictureDownload = nullptr;
  Release(this->AttachmentsA);
  Release(this->AttachmentsB);
  CQlmLibraryManager(*this).ReleaseLibraries();
  // The undo table's borrowed tool pointers are emptied before the history itself is freed.
  std::fill(std::begin(this->UndoTools), std::end(this->UndoTools), nullptr);
  Release(this->UndoHistory);
}
