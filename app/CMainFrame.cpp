/*
 * Runs the main window: builds the splitter panes, tool bars and status bar, and keeps one
 * controller that it makes, binds to the views, replaces and tears down. OnCreate sets the order
 * of start-up, from the bars and their controls, through taking the panes and binding the
 * controller, to sizing the splitters. The file commands go through SaveModifiedProject, then
 * CloseProject or OpenInFreshController; both swap in a fresh controller, which
 * GiveViewsTheController and BindController must hand to every view again. ShowProjectInToolBars
 * follows each change so the bars track the open project and the libraries available.
 */
#include "app/CMainFrame.h"

#include <QIcon>
#include <QSizePolicy>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/CMainFrameCommands.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmPath.h"
#include "platform/gui/CPrintDialog.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/QlmResource.h"
#include "project/QlmViewRanges.h"
#include "views/C3DFrame.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/QlmGreyWindowText.h"

namespace {

// Ideal splitter size from a client extent: trunc(extent x fraction - 10), at least 0.
int IdealSize(int extent, double fraction) {
  // With width 1200 and fraction 0.53: 636 - 10 = 626; with extent 10 and 0.5 the -5 is raised to
  // 0.
  return std::max(static_cast<int>(std::trunc(static_cast<double>(extent) * fraction - 10.0)), 0);
}

constexpr int MinimumPane = 50;

void KeepRoomWhenHidden(CToolBar& bar) {
  // The widget behind the bar keeps its space in the layout while hidden.
  QWidget* widget = bar.GetSafeHwnd();
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

// The one filter of the project dialogs; "qlm" is added to a name without an extension.
constexpr const char* ProjectFilter = "Quillmar|*.qlm||";

CString WithProjectExtension(const CString& path) {
  // A chosen name with an extension keeps it, whatever it is.
  return QlmPath::Extension(path.Str()).empty() ? path + ".qlm" : path;
}

CString FileNameOf(const CString& path) { return CString(QlmPath::FileName(path.Str())); }

void ShowCannotOpen(const CString& title) {
  QlmMessageBox("Erro ao abrir projeto\n" + title, "Atenção", QlmButtons::Ok, QlmIcon::Warning);
}

}  // namespace

// A null factory falls back to CQlmQuorvantile::New.
CMainFrame::CMainFrame(ControllerFactory factory) : Factory(factory ? factory : &CQlmQuorvantile::New) {
  // The splash runs modally, so the controller is made only after it closes.
  this->Splash.DoModal();
  this->CommandLine = 0;
  this->Quorvantile = this->Factory();
  this->Quorvantile->CreateObjects();
  CMainFrameCommands::Install(*this);
}

CMainFrame::~CMainFrame() {
  // OnDestroy nulls the pointer, so a controller already torn down there is not torn down twice.
  if (this->Quorvantile) {
    this->Quorvantile->Teardown();
    delete this->Quorvantile;
  }
}

BOOL CMainFrame::OnCreateClient() {
  // One row of two columns; each column is a nested splitter of two rows, made in the pane of that
  // column.
  if (!this->SplitterOuter.CreateStatic(this, 1, 2, 0, AFX_IDW_PANE_FIRST)) return FALSE;
  if (!this->SplitterLeft.CreateStatic(&this->SplitterOuter, 2, 1, 0, this->SplitterOuter.IdFromRowCol(0, 0)))
    return FALSE;
  if (!this->SplitterRight.CreateStatic(&this->SplitterOuter, 2, 1, 0, this->SplitterOuter.IdFromRowCol(0, 1))) {
    return FALSE;
  }
  // TakePanes relies on these positions for its casts.
  if (!(this->SplitterLeft.CreateView(0, 0, std::make_unique<CCrossWnd>()) &&
        this->SplitterLeft.CreateView(1, 0, std::make_unique<CPanoramicWnd>()) &&
        this->SplitterRight.CreateView(0, 0, std::make_unique<CAxialWnd>()) &&
        this->SplitterRight.CreateView(1, 0, std::make_unique<C3DFrame>()))) {
    return FALSE;
  }
  // The second panes take what the first leave, but never less than the minimum.
  this->SplitterOuter.SetColumnInfo(1, 0, MinimumPane);
  // Ideal size 0 for the second row and column; SizeSplitters sets the first ones.
  this->SplitterLeft.SetRowInfo(1, 0, MinimumPane);
  this->SplitterRight.SetRowInfo(1, 0, MinimumPane);
  return TRUE;
}

int CMainFrame::OnCreate() {
  // The base window is created first, because the bars and panes are made as its children.
  if (CFrameWnd::OnCreate() == -1) return -1;
  if (!this->CreateToolBars() || !this->CreateStatusBar()) return -1;
  // The nerve bar first, at the top of the right side: the reformat bar keeps
  // its room below it while hidden, so that entering and leaving the arch's
  // editing leave the views at their size.
  this->DockHiddenBar(this->NerveToolBar);
  this->DockHiddenBar(this->ReformatToolBar);
  KeepRoomWhenHidden(this->ReformatToolBar);
  // The bar controls are made after docking, with the bars already laid out.
  if (!this->CreateToolBarControls()) return -1;
  this->GetSafeHwnd()->setWindowIcon(QlmResource::LoadIcon(IDR_MAINFRAME));
  this->SetWindowTitle(Title);
  this->ShowWindow(SW_SHOWMAXIMIZED);
  // The pane pointers must be taken before anything below dereferences them.
  this->TakePanes();
  CMainFrameCommands::Install(*this->Frame3D, this);
  this->DisableViews();
  // The views get the controller before BindController, whose Initialize may reach the views.
  this->GiveViewsTheController();
  this->BindController();
  this->ShowProjectInToolBars();
  // Once the controller showed the library bars the settings name.
  this->SizeSplitters();
  this->SetFocus();
  // Runs only when CommandLine is nonzero and an application object exists; the constructor sets
  // it to 0.
  if (this->CommandLine && AfxGetApp()) this->OpenCommandLineProject(AfxGetApp()->m_lpCmdLine);
  // Turned off only after start-up, once the commands and the first project are set up.
  this->AutoMenuEnable = false;
  return 0;
}

// In this order: main (top), reformat and nerve (right), then the implant,
// orthodontic, endodontic, mesh and teeth bars in a row at the top.
bool CMainFrame::CreateToolBars() {
  const std::pair<CToolBar*, UINT> top[] = {{&this->ImplantToolBar, IDR_IMPLANT},
                                            {&this->OrtoToolBar, IDR_ORTO},
                                            {&this->EndoToolBar, IDR_ENDO},
                                            {&this->GeomsToolBar, IDR_GEOMS},
                                            {&this->DentesToolBar, IDR_DENTES}};
  // Every bar is docked under the standard tool bar identifier; only the alignment and resource
  // differ.
  auto create = [this](CToolBar& bar, UINT resource, DWORD side) {
    return bar.CreateEx(this, TBSTYLE_FLAT, side, CRect(), AFX_IDW_TOOLBAR) && bar.LoadToolBar(resource);
  };
  if (!create(this->MainToolBar, IDR_MAINFRAME, CBRS_ALIGN_TOP) ||
      !create(this->ReformatToolBar, IDR_REFORMAT, CBRS_ALIGN_RIGHT) ||
      !create(this->NerveToolBar, IDR_NERVE, CBRS_ALIGN_RIGHT)) {
    return false;
  }
  // Stops at the first bar that fails to be made, leaving the rest unmade, and OnCreate fails.
  for (const auto& [bar, resource] : top) {
    if (!create(*bar, resource, CBRS_ALIGN_TOP)) return false;
  }
  int diameter = this->NerveToolBar.CommandToIndex(ID_NERVE_DIAMETER);
  // The dropdown style makes the diameter button's arrow reach OnToolBarDropDown.
  this->NerveToolBar.SetButtonStyle(diameter, this->NerveToolBar.GetButtonStyle(diameter) | BTNS_DROPDOWN);
  return true;
}

bool CMainFrame::CreateToolBarControls() {
  if (!this->MainToolBar.CreateFields() || !this->ImplantToolBar.CreateControls() ||
      !this->OrtoToolBar.CreateControls() || !this->EndoToolBar.CreateControls() ||
      !this->GeomsToolBar.CreateControls() || !this->DentesToolBar.CreateControls()) {
    return false;
  }
  // Everything starts disabled; ShowProjectInToolBars enables what an open project allows.
  this->MainToolBar.EnableFields(FALSE);
  this->ImplantToolBar.EnableControls(FALSE);
  this->OrtoToolBar.EnableLibToolBarControls(FALSE);
  this->EndoToolBar.EnableLibToolBarControls(FALSE);
  this->GeomsToolBar.EnableLibToolBarControls(FALSE);
  this->DentesToolBar.EnableLibToolBarControls(FALSE);
  return true;
}

bool CMainFrame::CreateStatusBar() {
  // Four panes, all separators: panes 1 and 2 are resized below, 0 and 3 keep the defaults.
  const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
  if (!this->StatusBar.Create(this, CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !this->StatusBar.SetIndicators(indicators, 4)) {
    return false;
  }
  this->StatusBar.SetPaneInfo(1, 1, SBPS_NORMAL, InfoPaneWidth);
  // Pane 2 holds the widest grey window a project can have, six characters at either end, whole.
  const CString widest = QlmGreyWindowText::Of(QlmViewRanges::LowestGrey, QlmViewRanges::LowestGrey + 1);
  // The larger of the fixed width and the width this text needs in the bar's font.
  this->StatusBar.SetPaneInfo(2, 2, SBPS_NORMAL, std::max(ViewPaneWidth, this->StatusBar.GetPaneWidthFor(2, widest)));
  return true;
}

void CMainFrame::DockHiddenBar(CToolBar& bar) {
  bar.EnableDocking(CBRS_ALIGN_ANY);
  // Docking must also be enabled on the frame before DockControlBar can place the bar.
  this->EnableDocking(CBRS_ALIGN_ANY);
  this->DockControlBar(&bar);
  // Hidden at once without delay; the reformat and nerve bars are shown only while editing.
  this->ShowControlBar(&bar, FALSE, FALSE);
}

void CMainFrame::SetWindowTitle(const CString& title) { this->SetTitle(title); }

void CMainFrame::SizeSplitters(bool halves) {
  CRect area;
  this->GetViewArea(&area);
  // Start-up: 53% of width to the left column, 67% of height to the cross view, 55% to the axial
  // view; 50% each when halves is set, each less 10 pixels.
  this->SplitterOuter.SetColumnInfo(0, IdealSize(area.Width(), halves ? 0.5 : 0.53), MinimumPane);
  this->SplitterLeft.SetRowInfo(0, IdealSize(area.Height(), halves ? 0.5 : 0.67), MinimumPane);
  this->SplitterRight.SetRowInfo(0, IdealSize(area.Height(), halves ? 0.5 : 0.55), MinimumPane);
  // Each splitter is laid out again for the new sizes to take effect.
  this->SplitterOuter.RecalcLayout();
  this->SplitterLeft.RecalcLayout();
  this->SplitterRight.RecalcLayout();
}

// The bars shown or hidden last take their room first.
void CMainFrame::GetViewArea(CRect* rect) {
  // Lays out the frame first, so the splitter's rectangle reflects the bars as they are now.
  this->RecalcLayout();
  this->SplitterOuter.GetClientRect(rect);
}

void CMainFrame::TakePanes() {
  this->AxialView = static_cast<CAxialWnd*>(this->SplitterRight.GetPane(0, 0));
  this->CrossView = static_cast<CCrossWnd*>(this->SplitterLeft.GetPane(0, 0));
  this->PanoramicView = static_cast<CPanoramicWnd*>(this->SplitterLeft.GetPane(1, 0));
  this->Frame3D = static_cast<C3DFrame*>(this->SplitterRight.GetPane(1, 0));
  // The 3D view is the one inside the frame, not the frame pane.
  this->View3D = &this->Frame3D->View;
}

// No project is open: the post-load set-up enables them again.
void CMainFrame::DisableViews() {
  // Only the three 2D views have scroll bars to disable.
  this->AxialView->EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH);
  this->CrossView->EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH);
  this->PanoramicView->EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH);
  this->SplitterLeft.EnableWindow(FALSE);
  this->SplitterRight.EnableWindow(FALSE);
}

// The views hold the controller pointer themselves, so each replacement must be handed on here.
void CMainFrame::GiveViewsTheController() {
  this->AxialView->Quorvantile = this->Quorvantile;
  this->CrossView->Quorvantile = this->Quorvantile;
  this->PanoramicView->Quorvantile = this->Quorvantile;
  this->View3D->Quorvantile = this->Quorvantile;
  this->Frame3D->Quorvantile = this->Quorvantile;
}

void CMainFrame::BindController() {
  // The frame itself is passed too, next to the views.
  this->Quorvantile->SetViewWindows(this->AxialView, this->PanoramicView, this->View3D, this->CrossView, this,
                                    this->Frame3D);
  this->Quorvantile->Initialize();
}

CMainFrame::CommandLineProject CMainFrame::ProjectFromCommandLine(const CString& commandLine) {
  CommandLineProject project;
  CString path = commandLine;
  // Quotes are stripped before the path is made absolute.
  path.Replace("\"", "");
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(QlmPath::ToNative(path.Str()), error);
  // When absolute() fails or the line is empty, the path stays as given.
  if (!error && !path.IsEmpty()) path = CString(absolute.string());
  project.Path = path;
  project.Extension = path.Right(3);
  project.FileName = CString(QlmPath::FileName(path.Str()));
  // For "C:\a\case.qlm": extension "qlm", file name "case.qlm", title "case".
  project.Title = project.FileName.Left(project.FileName.GetLength() - 4);
  // The comparison is on the last three characters only, e.g. "x.prt".
  project.Ignored = project.Extension == "prt";
  return project;
}

void CMainFrame::OpenCommandLineProject(const CString& commandLine) {
  const CommandLineProject project = ProjectFromCommandLine(commandLine);
  if (project.Ignored) return;
  // Opens straight into the current controller, without the save question or CloseProject.
  if (!this->OpenInFreshController(project.Path, project.Title, project.FileName, project.Extension)) {
    ShowCannotOpen(project.Title);
  }
}

void CMainFrame::OnDestroy() {
  // Nothing to do when the controller is already gone.
  if (!this->Quorvantile) return;
  this->Quorvantile->Teardown();
  delete this->Quorvantile;
  // Cleared, so the destructor and OnKeyDown skip a controller already gone.
  this->Quorvantile = nullptr;
}

void CMainFrame::ReplaceController() {
  // The old controller is torn down before deletion, and the views still point to it until
  // GiveViewsTheController runs.
  this->Quorvantile->Teardown();
  delete this->Quorvantile;
  this->Quorvantile = this->Factory();
  this->Quorvantile->CreateObjects();
  this->GiveViewsTheController();
  this->BindController();
}

void CMainFrame::OnClose() {
  // Cancel or a failed save keeps the window open.
  if (this->SaveModifiedProject()) CFrameWnd::OnClose();
}

bool CMainFrame::SaveModifiedProject() {
  // An unmodified project needs no question and never stops the command.
  if (!this->Quorvantile->Modified) return true;
  switch (QlmMessageBox("Salvar alterações para " + this->Quorvantile->ProjectFileName, "Atenção",
                        QlmButtons::YesNoCancel, QlmIcon::None)) {
    case QlmAnswer::Yes:
      // Yes continues only when the save worked.
      return this->OnFileSave();
    case QlmAnswer::No:
      return true;
    default:
      // Cancel, or any other answer, stops the command.
      return false;
  }
}

void CMainFrame::OnFileOpen() {
  // The save question is asked only when a project is open.
  if (this->Quorvantile->ProjectOpen && !this->SaveModifiedProject()) return;
  CString path = CQlmPrompter::Current().ChooseOpenFile("Abrir", CString(), ProjectFilter);
  // An empty path is a cancelled dialog.
  if (path.IsEmpty()) return;
  path = WithProjectExtension(path);
  this->OpenChosenProject(path, CString(QlmPath::FileTitle(path.Str())), FileNameOf(path),
                          CString(QlmPath::Extension(path.Str())));
}

// The names come from the path itself: the extension is its last three characters.
void CMainFrame::OnOpenRecent(int index) {
  CString recent[CQlmQuorvantile::RecentCount];
  // The list is read again on each command, so the entry is whatever the settings file holds now.
  ReadConfigOpenRecent(recent);
  const CString path = recent[index];
  // The recent entry is read before the save question, which may stop the open.
  if (this->Quorvantile->ProjectOpen && !this->SaveModifiedProject()) return;
  this->OpenChosenProject(path, CQlmQuorvantile::RecentTitle(path), FileNameOf(path), path.Right(3));
}

void CMainFrame::OpenChosenProject(const CString& path, const CString& title, const CString& fileName,
                                   const CString& extension) {
  this->Quorvantile->Modified = 0;
  // The open project is closed first, so the open starts from a fresh controller.
  if (this->Quorvantile->ProjectOpen) this->CloseProject();
  if (!this->OpenInFreshController(path, title, fileName, extension)) ShowCannotOpen(title);
}

// Nothing of a file that failed half-way may reach the next project or save.
int CMainFrame::OpenInFreshController(const CString& path, const CString& title, const CString& fileName,
                                      const CString& extension) {
  // A zero result is a failed open.
  const int opened = this->Quorvantile->OpenProject(path, title, fileName, extension);
  // CloseProject swaps in a fresh controller, so the half-loaded state of the failed one is
  // dropped.
  if (!opened) this->CloseProject();
  // Runs on success and on failure, so the bars follow whichever controller is now in place.
  this->ShowProjectInToolBars();
  return opened;
}

BOOL CMainFrame::OnFileSave() {
  // The same controller, read through a constant reference for its path and file name.
  const CQlmQuorvantile& q = *this->Quorvantile;
  return this->Quorvantile->SaveProject(q.ProjectPath, q.ProjectFileName);
}

void CMainFrame::OnFileSaveAs() {
  CQlmQuorvantile& q = *this->Quorvantile;
  CString path = CQlmPrompter::Current().ChooseSaveFile("Salvar como", q.ProjectPath, ProjectFilter);
  if (path.IsEmpty()) return;
  path = WithProjectExtension(path);
  const CString title(QlmPath::FileTitle(path.Str()));
  q.Modified = 1;
  // On a failed save the project keeps its old path, names and title.
  if (!q.SaveProject(path, title)) return;
  q.ProjectPath = path;
  q.ProjectTitle = title;
  q.ProjectFileName = FileNameOf(path);
  q.ProjectExtension = CString(QlmPath::Extension(path.Str()));
  // The caption becomes the fixed title plus the new file title.
  this->SetWindowTitle(Title + title);
  q.PutRecentProject(path);
}

// Cancel or a failed save keeps the program running.
void CMainFrame::OnAppExit() {
  if (this->SaveModifiedProject()) this->DestroyWindow();
}

void CMainFrame::OnFileClose() {
  if (this->SaveModifiedProject()) this->CloseProject();
}

void CMainFrame::CloseProject() {
  // Any curve or nerve editing is left on the old controller before it is replaced.
  if (this->Quorvantile->CurveEditing) this->Quorvantile->ToggleCurveEdit();
  if (this->Quorvantile->NerveEditing) this->Quorvantile->ToggleNerveEdit();
  this->DisableViews();
  this->ReplaceController();
  this->AxialView->Invalidate();
  this->CrossView->Invalidate();
  this->PanoramicView->Invalidate();
  // The render goes through the new controller's 3D window.
  this->Quorvantile->Window3D->Render();
  this->StatusBar.SetPaneText(1, "");
  this->StatusBar.SetPaneText(2, "");
  this->SetWindowTitle(Title);
  this->ShowProjectInToolBars();
}

void CMainFrame::OnShowSplash() {
  CDialogSplashScreen splash;
  splash.TimerFlag = 0;
  splash.DoModal();
}

void CMainFrame::OnPrintSetup() {
  CPrintDialog setup(TRUE);
  setup.DoModal();
}

void CMainFrame::OnNextPane(bool previous) {
  // The focus order: cross-section, panoramic, axial, 3D.
  CWnd* const panes[] = {this->CrossView, this->PanoramicView, this->AxialView, this->View3D};
  constexpr int count = static_cast<int>(std::size(panes));
  // With no pane focused, forward starts at the first pane and backward at the last.
  int next = previous ? count - 1 : 0;
  for (int index = 0; index < count; ++index) {
    // Backward adds count - 1, so from the axial view (2) it goes to (2 + 3) % 4 = 1, the
    // panoramic view; a later match overrides an earlier one.
    if (panes[index]->HasFocusWithin()) next = (index + (previous ? count - 1 : 1)) % count;
  }
  panes[next]->SetFocus();
}

void CMainFrame::OnToggleToolBar(CToolBar& bar) {
  // Toggles without delay, then lays out the frame so the views take the freed or lost room.
  this->ShowControlBar(&bar, !bar.IsVisible(), FALSE);
  this->RecalcLayout();
  // Written in the order implant, orthodontic, mesh, teeth, endodontic, unlike the creation order.
  const int shown[5] = {this->ImplantToolBar.IsVisible(), this->OrtoToolBar.IsVisible(), this->GeomsToolBar.IsVisible(),
                        this->DentesToolBar.IsVisible(), this->EndoToolBar.IsVisible()};
  WriteConfigShowToolBars(shown);
}

void CMainFrame::ShowProjectInToolBars() {
  const CQlmQuorvantile& q = *this->Quorvantile;
  // A library bar is usable only with a project open and a library of its kind available.
  auto libraryUsable = [&q](int kind) { return q.ProjectOpen && q.LibraryAvailable[kind]; };
  this->MainToolBar.EnableFields(q.ProjectOpen);
  this->ImplantToolBar.EnableControls(libraryUsable(CQlmQuorvantile::Implants));
  this->OrtoToolBar.EnableLibToolBarControls(libraryUsable(CQlmQuorvantile::Orthodontic));
  this->EndoToolBar.EnableLibToolBarControls(libraryUsable(CQlmQuorvantile::Endodontic));
  this->GeomsToolBar.EnableLibToolBarControls(libraryUsable(CQlmQuorvantile::Meshes));
  this->DentesToolBar.EnableLibToolBarControls(libraryUsable(CQlmQuorvantile::Teeth));
}

void CMainFrame::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // The controller's axial keys come first; it may be null once the window is destroyed.
  if (this->Quorvantile) this->Quorvantile->OnAxialViewKeyDown(key, repeat, flags);
  CFrameWnd::OnKeyDown(key, repeat, flags);
}

UINT CMainFrame::NerveDiameterEntry(double diameter) {
  // Each pair links a diameter in tenths of a millimetre to a menu entry.
  const std::pair<int, UINT> entries[] = {{20, 32972}, {22, 32973}, {24, 32974}, {26, 32975}, {28, 32968}, {30, 32969},
                                          {32, 32970}, {34, 32976}, {36, 32977}, {38, 32978}, {40, 32979}};
  // The 0.05 absorbs floats stored just below a tenth: 2.4f may read 2.3999999, giving 23.99999 +
  // 0.05 and so 24.
  const double tenths = std::trunc(diameter * 10.0 + 0.05);
  for (const auto& [entryTenths, entry] : entries) {
    if (tenths == entryTenths) return entry;
  }
  // A diameter that is not in the table checks no entry.
  return 0;
}

void CMainFrame::OnToolBarDropDown(CToolBar& bar, UINT id) {
  if (id != ID_NERVE_DIAMETER || !this->Quorvantile) return;
  CMenu menu;
  // A missing menu or submenu quietly ends the drop-down.
  if (!menu.LoadMenu(IDR_NERVE_DIAMETER)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  CRect button;
  bar.GetItemRect(bar.CommandToIndex(id), &button);
  bar.ClientToScreen(&button);
  // Enable and check states are brought up to date before the current diameter is checked on top.
  for (QMenu* entries : popup->AllMenus()) this->UpdateMenuCmdUI(entries);
  if (std::optional<float> diameter = this->Quorvantile->CurrentNerveDiameter()) {
    if (UINT entry = NerveDiameterEntry(*diameter)) popup->CheckMenuItem(entry, MF_CHECKED);
  }
  // Right-aligned on the button's left edge, at its middle height; TPM_RETURNCMD returns the entry
  // chosen instead of sending it, 0 when dismissed.
  const UINT chosen =
      popup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, button.left, button.top + button.Height() / 2, this);
  if (chosen) this->RunCommand(chosen);
}
