/*
 * Builds a frame over QMainWindow and routes its commands. LoadFrame records the resource
 * identifier and creates the window. OnCreate then loads the menu and accelerators for that
 * identifier, starts the idle timer that refreshes the visible tool bars, and builds the client.
 * Menu entries, shortcuts and the view toggles all end in RunCommand, which asks the update
 * handler first and sends the command only when the entry stays enabled. OnCmdMsg tries the
 * frame's own maps before the application's. Tool bars and the status bar register through
 * AddToolBar and SetStatusBar, and GetControlBar finds them by control identifier.
 */
#include "platform/gui/CFrameWnd.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CStatusBar.h"
#include "platform/gui/CToolBar.h"
#include "platform/gui/CWinApp.h"

namespace {

// Maps an alignment style to one dock area. When several side bits are set, right wins over left
// and left over bottom; anything else, including no bit, gives the top.
Qt::ToolBarArea AreaOf(DWORD align) {
  if (align & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
  if (align & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
  if (align & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
  return Qt::TopToolBarArea;
}

// Unlike AreaOf, every side bit that is set adds its area, so CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT
// allows both; zero allows no area at all.
Qt::ToolBarAreas AreasOf(DWORD sides) {
  Qt::ToolBarAreas areas;
  if (sides & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (sides & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  if (sides & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (sides & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  return areas;
}

}  // namespace

CFrameWnd::CFrameWnd() {
  // Each view command toggles the bar whose control identifier equals the command identifier, so
  // those bars must carry ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR as their identifiers.
  this->MapCommand(ID_VIEW_TOOLBAR, [this] { this->ToggleBar(ID_VIEW_TOOLBAR); });
  this->MapCommand(ID_VIEW_STATUS_BAR, [this] { this->ToggleBar(ID_VIEW_STATUS_BAR); });
  // One update handler serves the whole range: an entry is disabled when no bar has its
  // identifier, and checked while that bar is visible.
  this->MapUpdateCommandUIRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
    CWnd* bar = this->GetControlBar(ui->ID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsWindowVisible());
  });
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent) {
  this->ResourceID = resourceId;
  // ResourceID is set first because the menu and accelerators are looked up by it during creation.
  if (!this->Create(style, CRect(), parent, 0)) return FALSE;
  return TRUE;
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent) {
  auto* window = new QMainWindow(parent);
  // A frame inside another window (a splitter pane) is a plain child widget.
  if (parent) window->setWindowFlags(Qt::Widget);
  window->setDockNestingEnabled(false);
  return window;
}

void CFrameWnd::GetClientRect(CRect* rect) const {
  CWnd::GetClientRect(rect);
  QMainWindow* window = this->GetMainWindow();
  // Only a menu bar that is shown takes space; a hidden one leaves the full height.
  if (window && window->menuWidget() && window->menuWidget()->isVisible())
    rect->bottom -= window->menuWidget()->height();
}

QMainWindow* CFrameWnd::GetMainWindow() const { return static_cast<QMainWindow*>(this->GetSafeHwnd()); }

int CFrameWnd::OnCreate() {
  this->InstallMenu();
  this->InstallAccelerators();
  // Owned by this object, not the widget: it must not outlive the handlers it calls.
  this->IdleTimer = std::make_unique<QTimer>();
  // The timer fires every IdleUpdateMs (250 ms) whether or not the application is idle, and
  // refreshes the tool-bar buttons each time.
  QObject::connect(this->IdleTimer.get(), &QTimer::timeout, [this] { this->UpdateToolBarsCmdUI(); });
  this->IdleTimer->start(IdleUpdateMs);
  // A FALSE from OnCreateClient becomes -1, the value that fails the creation.
  return this->OnCreateClient() ? 0 : -1;
}

void CFrameWnd::InstallMenu() {
  // When no menu is registered under ResourceID, the menu bar stays empty and no menu commands are
  // routed.
  if (!this->Menu.LoadMenu(this->ResourceID)) return;
  QMenuBar* bar = this->GetMainWindow()->menuBar();
  // Only top-level entries that own a pop-up become menus on the bar; a plain command at the top
  // level is not added.
  for (QAction* popup : this->Menu.GetQMenu()->actions()) {
    if (popup->menu()) bar->addMenu(popup->menu());
  }
  // Each menu that AllMenus returns is connected, because ConnectMenu handles only the entries of
  // the menu it is given and skips sub-menus.
  for (QMenu* menu : this->Menu.AllMenus()) this->ConnectMenu(menu);
}

void CFrameWnd::ConnectMenu(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, [this, menu] { this->UpdateMenuCmdUI(menu); });
  for (QAction* action : menu->actions()) {
    // Sub-menu entries and separators carry no command; every other entry holds its command
    // identifier in the action's data.
    if (action->menu() || action->isSeparator()) continue;
    UINT id = action->data().toUInt();
    // Through RunCommand, a choice is dropped when the update handler disables it, even if the
    // action itself is enabled.
    QObject::connect(action, &QAction::triggered, [this, id] { this->RunCommand(id); });
  }
}

void CFrameWnd::InstallAccelerators() {
  // Accelerators are optional: a frame with no table registered under ResourceID has no shortcuts.
  const auto* accelerators = QlmResource::FindAccelerators(this->ResourceID);
  if (!accelerators) return;
  for (const auto& accelerator : *accelerators) {
    // Each shortcut is parented to the frame's widget, so it is deleted with that widget.
    auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(accelerator.Keys.Str())), this->GetSafeHwnd());
    UINT id = accelerator.ID;
    QObject::connect(shortcut, &QShortcut::activated, [this, id] { this->RunCommand(id); });
  }
}

void CFrameWnd::OnChildCreated(CWnd* child) {
  // Only the child with AFX_IDW_PANE_FIRST becomes the central widget; other children are left as
  // they are.
  if (child->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) this->GetMainWindow()->setCentralWidget(child->GetSafeHwnd());
}

void CFrameWnd::PostNcDestroy() {
  // Stopping the timer keeps it from refreshing the tool bars of a frame whose window is gone.
  if (this->IdleTimer) this->IdleTimer->stop();
  CWinApp* app = AfxGetApp();
  // Destroying the application's main frame ends the event loop.
  if (app && app->m_pMainWnd == this) QCoreApplication::quit();
}

bool CFrameWnd::OnStatusTip(const CString& prompt) {
  // Without a status bar, or with one that has no panes, the prompt is not shown and false is
  // returned.
  if (!this->StatusBar || this->StatusBar->GetCount() == 0) return false;
  // An empty prompt, which comes when the pointer leaves, restores the idle message
  // AFX_IDS_IDLEMESSAGE.
  this->StatusBar->SetPaneText(0, prompt.IsEmpty() ? QlmResource::LoadString(AFX_IDS_IDLEMESSAGE) : prompt);
  return true;
}

void CFrameWnd::SetTitle(const CString& title) {
  this->Title = title;
  this->OnUpdateFrameTitle();
}

// The base version shows Title unchanged; an override can build a different caption from it.
void CFrameWnd::OnUpdateFrameTitle() { this->SetWindowText(this->Title); }

void CFrameWnd::EnableDocking(DWORD sides) { this->DockingSides = sides; }

void CFrameWnd::DockControlBar(CToolBar* bar) {
  auto* toolBar = static_cast<QToolBar*>(bar->GetSafeHwnd());
  if (!toolBar) return;
  // With no docking sides enabled, the bar cannot be dragged.
  toolBar->setMovable(this->DockingSides != 0);
  // A bar may dock only on sides that both the frame and the bar allow: a frame with TOP|BOTTOM
  // and a bar with BOTTOM|LEFT leave only the bottom.
  toolBar->setAllowedAreas(AreasOf(this->DockingSides & bar->DockingSides));
  this->GetMainWindow()->addToolBar(AreaOf(bar->GetBarAlignment()), toolBar);
}

void CFrameWnd::ShowControlBar(CToolBar* bar, BOOL show, BOOL delay) {
  bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (!delay) this->RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
  // Activating the layout applies the new bar sizes at once rather than at a later pass of the
  // event loop.
  if (QLayout* layout = this->GetSafeHwnd() ? this->GetSafeHwnd()->layout() : nullptr) layout->activate();
}

CWnd* CFrameWnd::GetControlBar(UINT id) const {
  // Tool bars are searched in the order they were added, and before the status bar.
  for (CToolBar* bar : this->ToolBars) {
    if (bar->GetDlgCtrlID() == id) return bar;
  }
  if (this->StatusBar && this->StatusBar->GetDlgCtrlID() == id) return this->StatusBar;
  return nullptr;
}

void CFrameWnd::ToggleBar(UINT id) {
  CWnd* bar = this->GetControlBar(id);
  if (!bar) return;
  // The bar's current visibility decides the new one, so two calls bring the bar back.
  bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
  this->RecalcLayout();
}

void CFrameWnd::RunCommand(UINT id) {
  // Only the Enabled flag that the update handlers leave is read; when no handler runs, it stays
  // whatever CCmdUI starts with.
  CCmdUI state(id, nullptr);
  this->OnCmdMsg(id, QlmCmdCode::Update, &state);
  if (!state.Enabled) return;
  this->OnCmdMsg(id, QlmCmdCode::Command, nullptr);
}

void CFrameWnd::UpdateToolBarsCmdUI() {
  for (CToolBar* bar : this->ToolBars) {
    // Hidden bars are skipped, so their update handlers do not run on each tick.
    if (bar->IsWindowVisible()) bar->OnUpdateCmdUI(this, true);
  }
}

void CFrameWnd::UpdateMenuCmdUI(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->menu() || action->isSeparator()) continue;
    CCmdUI ui(action->data().toUInt(), action);
    // AutoMenuEnable is passed on, so an entry that no map handles is disabled.
    ui.DoUpdate(this, this->AutoMenuEnable);
  }
}

bool CFrameWnd::OnCmdMsg(UINT id, QlmCmdCode code, CCmdUI* ui) {
  // The frame's own maps win; the application sees only what the frame left unhandled.
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, ui);
}

void CFrameWnd::AddToolBar(CToolBar* bar) {
  this->ToolBars.push_back(bar);
  auto* toolBar = static_cast<QToolBar*>(bar->GetSafeHwnd());
  // Bars start fixed; DockControlBar later makes them movable when docking is enabled.
  toolBar->setMovable(false);
  // Bars that are not docked take a line of their own, one under the other.
  Qt::ToolBarArea area = AreaOf(bar->GetBarAlignment());
  QMainWindow* window = this->GetMainWindow();
  // Only the bars added before this one are checked (end() - 1 skips the bar just pushed). For
  // example, a second top-aligned bar finds the first one in the top area and starts a new line
  // below it.
  bool taken = std::any_of(this->ToolBars.begin(), this->ToolBars.end() - 1, [window, area](CToolBar* other) {
    return window->toolBarArea(static_cast<QToolBar*>(other->GetSafeHwnd())) == area;
  });
  if (taken) window->addToolBarBreak(area);
  window->addToolBar(area, toolBar);
}

void CFrameWnd::RemoveToolBar(CToolBar* bar) {
  // Every occurrence of the pointer is removed; only the list changes, and the frame's window is
  // not touched.
  this->ToolBars.erase(std::remove(this->ToolBars.begin(), this->ToolBars.end(), bar), this->ToolBars.end());
}

void CFrameWnd::SetStatusBar(CStatusBar* bar) {
  this->StatusBar = bar;
  // A null bar is only forgotten; the main window keeps whatever status bar it already has.
  if (bar) this->GetMainWindow()->setStatusBar(static_cast<QStatusBar*>(bar->GetSafeHwnd()));
}
