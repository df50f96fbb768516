/*
 * Places a progress control inside one pane of the main window's status bar, after the pane's
 * message text. Create finds the status bar, builds the control over the pane, keeps the pane's
 * text and installs a watcher on the pane's label. The watcher calls Resize on each move or resize
 * of that label, and Resize writes the message into the pane and fits the bar into the room left
 * after it. SetPos limits painting through LastPaint. Clear, also run by the destructor, hides the
 * bar and puts the pane's text back.
 */
#include "app/CProgressBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CStatusBar.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/QlmResource.h"

// Re-places the bar whenever the status bar moves or resizes its pane.
class CProgressBar::PaneWatcher : public QObject {
public:
  explicit PaneWatcher(CProgressBar& bar) : Bar(bar) {}

  // Returning false lets the label handle the event as well. Only Resize and Move events re-place
  // the bar.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) this->Bar.Resize();
    return false;
  }

private:
  CProgressBar& Bar;
};

CProgressBar* CProgressBar::New() { return new CProgressBar; }

CProgressBar::CProgressBar() : Watcher(std::make_unique<PaneWatcher>(*this)) {}

CProgressBar::~CProgressBar() { this->Clear(); }

CStatusBar* CProgressBar::GetStatusBar() {
  CWnd* main = AfxGetMainWnd();
  if (auto* frame = dynamic_cast<CFrameWnd*>(main)) return frame->GetMessageBar();
  QWidget* widget = main ? main->GetSafeHwnd() : nullptr;
  if (!widget) return nullptr;
  // The first descendant with the status bar's identifier ends the search, and null is returned
  // when that window is not a CStatusBar.
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    CWnd* window = CWnd::FromHandlePermanent(child);
    if (window && window->GetDlgCtrlID() == AFX_IDW_STATUS_BAR) return dynamic_cast<CStatusBar*>(window);
  }
  return nullptr;
}

BOOL CProgressBar::Create(const CString& message, int size, int maximum, BOOL smooth, int pane) {
  CStatusBar* statusBar = GetStatusBar();
  if (!statusBar || !statusBar->GetSafeHwnd() || pane < 0 || pane >= statusBar->GetCount()) return FALSE;
  CRect rect;
  statusBar->GetItemRect(pane, &rect);
  if (!CProgressCtrl::Create(smooth ? PBS_SMOOTH : 0, rect, statusBar, 1)) return FALSE;
  this->SetRange32(0, maximum);
  this->SetStep(1);
  this->ShowWindow(SW_SHOW);
  this->SetStep(1);
  this->Message = message;
  this->Size = size;
  this->Pane = pane;
  this->PreviousPaneText = statusBar->GetPaneText(pane);
  statusBar->GetPaneLabel(pane)->installEventFilter(this->Watcher.get());
  this->Resize();
  return TRUE;
}

int CProgressBar::SetPos(int position) {
  QWidget* bar = this->GetSafeHwnd();
  if (!bar) return 0;
  const BOOL wasVisible = this->ShowWindow(SW_SHOW);
  // The control would repaint itself at each visible change: the painting is left to the lines below.
  bar->setUpdatesEnabled(false);
  const int previous = CProgressCtrl::SetPos(position);
  bar->setUpdatesEnabled(true);
  const auto now = std::chrono::steady_clock::now();
  if (!wasVisible || now - this->LastPaint >= PaintInterval) {
    this->UpdateWindow();
    this->LastPaint = now;
  }
  return previous;
}

void CProgressBar::Clear() {
  if (!this->GetSafeHwnd()) return;
  this->ShowWindow(SW_HIDE);
  CStatusBar* statusBar = GetStatusBar();
  if (!statusBar) return;
  // Pane 0 gets the idle message back rather than the text kept at Create.
  CString text = this->Pane != 0 ? this->PreviousPaneText : QlmResource::LoadString(AFX_IDS_IDLEMESSAGE);
  statusBar->SetPaneText(this->Pane, text, TRUE);
}

BOOL CProgressBar::Resize() {
  CStatusBar* statusBar = GetStatusBar();
  if (!this->GetSafeHwnd() || !statusBar || !statusBar->GetSafeHwnd()) return FALSE;
  if (this->IsWindowVisible()) statusBar->SetPaneText(this->Pane, this->Message, TRUE);
  QFontMetrics metrics(statusBar->GetSafeHwnd()->font());
  int messageWidth = metrics.horizontalAdvance(QString::fromStdString(this->Message.Str()));
  int blankWidth = metrics.horizontalAdvance(' ');

  CRect rect;
  statusBar->GetItemRect(this->Pane, &rect);
  rect.left += 1;
  rect.right -= 1;
  if (!this->Message.IsEmpty()) rect.left += messageWidth + 4 * blankWidth;
  // Example: after the message, left 121 and right 201 leave 80 pixels; a Size of 50 takes (100 -
  // 50) * 80 / 100 = 40 off the right, so the bar spans 121 to 161.
  rect.right -= (100 - this->Size) * (rect.right - rect.left) / 100;
  if (rect.right < rect.left) rect.right = rect.left;
  int margin = (rect.bottom - rect.top) / 10;
  rect.top += margin;
  rect.bottom -= margin;
  // The control is moved only when its rectangle changed, so the pane's repeated layout events do
  // not move an unchanged bar.
  if (rect != this->LastRect) {
    this->MoveWindow(rect, TRUE);
    this->LastRect = rect;
  }
  return TRUE;
}
