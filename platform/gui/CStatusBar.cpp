/*
 * Wraps a QStatusBar as the frame's status bar, showing a row of QLabel panes. Create builds the
 * widget and registers the bar with the frame. SetIndicators replaces every pane with a fresh
 * label for each identifier, in order. The Pane records hold each pane's identifier, style, width
 * and label; SetPaneInfo and ApplyStyle keep each label's frame and width in step with its record.
 * Text is written to and read from the labels directly.
 */
#include "platform/gui/CStatusBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>

#include "platform/gui/CFrameWnd.h"
#include "platform/gui/QlmRepaint.h"

namespace {

int DefaultPaneWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // A quarter of the primary screen's width (1920 gives 480), or 200 when there is no screen.
  return screen ? screen->geometry().width() / 4 : 200;
}

}  // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() {
  // Clears the frame's pointer only while it still names this bar, so a bar that has since
  // replaced it stays registered.
  if (this->Frame && this->Frame->GetMessageBar() == this) this->Frame->StatusBar = nullptr;
}

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id) {
  // The frame must already have a widget, because the bar's widget becomes its child.
  if (!parent || !parent->GetSafeHwnd()) return FALSE;
  if (!CWnd::Create(style, CRect(), parent, id)) return FALSE;
  this->Frame = parent;
  parent->SetStatusBar(this);
  return TRUE;
}

QWidget* CStatusBar::CreateWidget(QWidget* parent) {
  auto* bar = new QStatusBar(parent);
  bar->setSizeGripEnabled(false);
  return bar;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  auto* bar = static_cast<QStatusBar*>(this->GetSafeHwnd());
  // A count of zero or less fails and keeps the existing panes.
  if (!bar || count <= 0) return FALSE;
  // The old labels are deleted explicitly; deleting a widget also removes it from the bar.
  for (const Pane& pane : this->Panes) delete pane.Label;
  this->Panes.clear();
  for (int index = 0; index < count; ++index) {
    // Only an ID_SEPARATOR at index 0 stretches; a separator elsewhere is a normal pane. Every
    // pane starts at DefaultPaneWidth.
    bool stretch = index == 0 && ids[index] == ID_SEPARATOR;
    Pane pane{ids[index], stretch ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL, DefaultPaneWidth(), new QLabel(bar)};
    pane.Label->setTextFormat(Qt::PlainText);
    // A stretch factor of 1 on the first pane gives it the room the fixed panes leave.
    bar->addWidget(pane.Label, stretch ? 1 : 0);
    this->Panes.push_back(pane);
    this->ApplyStyle(pane);
  }
  return TRUE;
}

void CStatusBar::ApplyStyle(const Pane& pane) {
  pane.Label->setFrameStyle(pane.Style & SBPS_NOBORDERS ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
  if (pane.Style & SBPS_STRETCH) {
    // A stretching pane has no fixed width, so the bar's layout sizes it; its stored Width is not
    // applied.
    pane.Label->setMinimumWidth(0);
    pane.Label->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    // A fixed width keeps the label from growing or shrinking with its text.
    pane.Label->setFixedWidth(pane.Width);
  }
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (int index = 0; index < this->GetCount(); ++index) {
    // With duplicate identifiers, such as several ID_SEPARATOR panes, the first match wins.
    if (this->Panes[index].ID == id) return index;
  }
  return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= this->GetCount()) return;
  Pane& pane = this->Panes[index];
  pane.ID = id;
  pane.Style = style;
  // Width is stored even for a stretching pane and applies if a later call drops SBPS_STRETCH.
  pane.Width = width;
  this->ApplyStyle(pane);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  // A bad index leaves the outputs unchanged.
  if (index < 0 || index >= this->GetCount()) return;
  const Pane& pane = this->Panes[index];
  id = pane.ID;
  style = pane.Style;
  // A stretching pane reports the label's actual width, since its stored Width is not applied.
  width = pane.Style & SBPS_STRETCH ? pane.Label->width() : pane.Width;
}

// A label laid out as the pane is measures the text as the pane would show it.
int CStatusBar::GetPaneWidthFor(int index, const CString& text) const {
  if (index < 0 || index >= this->GetCount()) return 0;
  const QLabel* pane = this->Panes[index].Label;
  // The probe copies every setting that affects the size hint, so measuring leaves the real
  // label's text alone.
  QLabel probe;
  probe.setFont(pane->font());
  probe.setFrameStyle(pane->frameStyle());
  probe.setIndent(pane->indent());
  probe.setMargin(pane->margin());
  probe.setContentsMargins(pane->contentsMargins());
  probe.setTextFormat(Qt::PlainText);
  probe.setText(QString::fromStdString(text.Str()));
  return probe.sizeHint().width();
}

BOOL CStatusBar::SetPaneText(int index, const CString& text, BOOL update) {
  if (index < 0 || index >= this->GetCount()) return FALSE;
  QLabel* label = this->Panes[index].Label;
  label->setText(QString::fromStdString(text.Str()));
  if (update) QlmRepaint::Now(label);
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= this->GetCount()) return CString();
  return CString(this->Panes[index].Label->text().toStdString());
}

void CStatusBar::GetItemRect(int index, CRect* rect) const {
  *rect = CRect();
  if (index < 0 || index >= this->GetCount()) return;
  // Activating the layout makes the geometry current, for instance right after SetIndicators added
  // the labels.
  if (QLayout* layout = this->GetSafeHwnd()->layout()) layout->activate();
  // The label's geometry is relative to its parent, the bar's widget.
  QRect area = this->Panes[index].Label->geometry();
  *rect = CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

QLabel* CStatusBar::GetPaneLabel(int index) const {
  return index >= 0 && index < this->GetCount() ? this->Panes[index].Label : nullptr;
}
