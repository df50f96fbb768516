/*
 * Wraps one QWidget in a window object and turns Qt events into MFC-style virtual handler calls.
 * Create makes the widget through the virtual CreateWidget and attaches it, installing a
 * QlmWndEvents filter and storing this pointer in a widget property for FromHandlePermanent. It
 * then adds a vertical scroll bar if the style asks for one, tells the parent through
 * OnChildCreated and calls OnCreate. SubclassWindow instead attaches to an existing widget and
 * enters the window in its parent's Subclassed list; either side unlinks the other when it goes.
 * Timers map window timer ids to Qt timer ids, and VerticalInfo holds the scroll state that drives
 * the QScrollBar.
 */
#include "platform/gui/CWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "platform/gui/CFont.h"
#include "platform/gui/QlmDialogBuilder.h"
#include "platform/gui/QlmKeyState.h"
#include "platform/gui/QlmRepaint.h"

namespace {

// The widget's property that names its window (FromHandlePermanent).
constexpr const char* WindowProperty = "qlmWindow";

UINT VirtualKeyFromQt(int key) {
  // Qt's codes for A to Z and 0 to 9 are their ASCII values, the same as the virtual-key codes, so
  // they pass through unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<UINT>(key);
  // The function keys are consecutive in both sets: Qt::Key_F5 gives VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      // 0 means no virtual key, and callers then skip OnKeyDown and OnKeyUp.
      return 0;
  }
}

// Alt has no flag here and is not reported.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

CPoint PointOf(const QPointF& position) {
  // Fractions truncate toward zero: 10.7 gives 10.
  return CPoint(static_cast<int>(position.x()), static_cast<int>(position.y()));
}

}  // namespace

// Hands the events of a window's widget to the window's virtual handlers.
class QlmWndEvents : public QObject {
public:
  // The window owns this filter through Events, so the reference lives at least as long as the
  // filter.
  explicit QlmWndEvents(CWnd& window) : Window(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Releasing the mouse on the scroll bar ends a scroll at the current position. Returning false
    // lets the bar handle the release as well.
    if (watched == this->Window.VerticalBar && event->type() == QEvent::MouseButtonRelease) {
      this->Window.OnVScroll(SB_ENDSCROLL, static_cast<UINT>(this->Window.VerticalInfo.nPos), nullptr);
      return false;
    }
    if (watched != this->Window.Widget) return false;
    switch (event->type()) {
      case QEvent::Paint: {
        // The QlmRepaint::Painting object lives for the whole OnPaint call.
        const QlmRepaint::Painting painting;
        this->Window.OnPaint();
        return false;
      }
      case QEvent::Resize:
        return this->Resized();
      case QEvent::MouseButtonPress:
        return this->MousePressed(static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonRelease:
        return this->MouseReleased(static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonDblClick:
        return this->MouseDoubleClicked(static_cast<QMouseEvent*>(event));
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        this->Window.OnMouseMove(MouseFlags(mouse->buttons(), mouse->modifiers()), PointOf(mouse->position()));
        return false;
      }
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        this->Window.OnMouseWheel(MouseFlags(wheel->buttons(), wheel->modifiers()),
                                  static_cast<short>(wheel->angleDelta().y()), PointOf(wheel->position()));
        return false;
      }
      case QEvent::KeyPress:
        return this->KeyPressed(static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        return this->KeyReleased(static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
        this->Window.OnSetFocus();
        return false;
      case QEvent::FocusOut:
        this->Window.OnKillFocus();
        return false;
      case QEvent::Timer:
        return this->TimerFired(static_cast<QTimerEvent*>(event));
      case QEvent::Close:
        // Ignoring the event keeps Qt from closing the widget; OnClose decides, and returning true
        // ends Qt's handling.
        event->ignore();
        this->Window.OnClose();
        return true;
      case QEvent::StatusTip:
        return this->Window.OnStatusTip(CString(static_cast<QStatusTipEvent*>(event)->tip().toStdString()));
      default:
        return false;
    }
  }

private:
  bool Resized() {
    // The bar moves before OnSize, so GetClientRect already excludes it at the new width.
    this->Window.PlaceScrollBar();
    CRect client;
    this->Window.GetClientRect(&client);
    this->Window.OnSize(0, client.Width(), client.Height());
    return false;
  }

  bool MousePressed(QMouseEvent* mouse) {
    UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
    CPoint point = PointOf(mouse->position());
    // button() is the button that changed. For a press, buttons() in the flags already includes
    // it; for a release it no longer does.
    switch (mouse->button()) {
      case Qt::LeftButton:
        this->Window.OnLButtonDown(flags, point);
        break;
      case Qt::RightButton:
        this->Window.OnRButtonDown(flags, point);
        break;
      case Qt::MiddleButton:
        this->Window.OnMButtonDown(flags, point);
        break;
      default:
        break;
    }
    return false;
  }

  bool MouseReleased(QMouseEvent* mouse) {
    UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
    CPoint point = PointOf(mouse->position());
    switch (mouse->button()) {
      case Qt::LeftButton:
        this->Window.OnLButtonUp(flags, point);
        break;
      case Qt::RightButton:
        this->Window.OnRButtonUp(flags, point);
        break;
      case Qt::MiddleButton:
        this->Window.OnMButtonUp(flags, point);
        break;
      default:
        break;
    }
    return false;
  }

  bool MouseDoubleClicked(QMouseEvent* mouse) {
    UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
    CPoint point = PointOf(mouse->position());
    // Middle and other buttons produce no double-click handler call.
    if (mouse->button() == Qt::LeftButton) this->Window.OnLButtonDblClk(flags, point);
    if (mouse->button() == Qt::RightButton) this->Window.OnRButtonDblClk(flags, point);
    return false;
  }

  bool KeyPressed(QKeyEvent* key) {
    const QlmKeyState::Delivery held(key->modifiers());
    // Auto-repeated presses carry flag 0x4000, first presses 0.
    UINT flags = key->isAutoRepeat() ? 0x4000u : 0u;
    // One press can produce both calls: A gives OnKeyDown('A') and then OnChar('a'), since the
    // character comes from the typed text.
    if (UINT code = VirtualKeyFromQt(key->key())) this->Window.OnKeyDown(code, 1, flags);
    UINT character = CWnd::TypedCharacter(*key);
    // Widget is checked again because OnKeyDown may have destroyed the window, which clears Widget
    // through Detach.
    if (this->Window.Widget && character) this->Window.OnChar(character, 1, flags);
    // A plain window keeps the keys it gets, as the window with the focus
    // does: Qt would hand them on to the parent window as well.
    const QWidget* widget = this->Window.GetSafeHwnd();
    // The test matches the plain QWidget class exactly; subclasses such as edits let Qt go on with
    // the key.
    return widget && widget->metaObject() == &QWidget::staticMetaObject;
  }

  bool KeyReleased(QKeyEvent* key) {
    // Auto-repeat releases are dropped, so OnKeyUp runs once per physical release, always with
    // flags 0xC000.
    if (key->isAutoRepeat()) return false;
    if (UINT code = VirtualKeyFromQt(key->key())) this->Window.OnKeyUp(code, 1, 0xC000u);
    return false;
  }

  bool TimerFired(QTimerEvent* timer) {
    // Only timers started by SetTimer match. Any other Qt timer returns false and reaches the
    // widget as usual.
    for (const auto& [id, qtId] : this->Window.Timers) {
      if (qtId == timer->timerId()) {
        this->Window.OnTimer(id);
        return true;
      }
    }
    return false;
  }

  CWnd& Window;
};

// The filter exists before any widget, so Attach can always install it.
CWnd::CWnd() : Events(std::make_unique<QlmWndEvents>(*this)) {}

CWnd::~CWnd() {
  // Links are cut both ways, so neither a subclassing parent nor its children keep a pointer to
  // this object.
  if (this->SubclassParent) this->SubclassParent->ForgetSubclassed(this);
  for (CWnd* child : this->Subclassed) child->SubclassParent = nullptr;
  // The widget must not call back into a half-destroyed object.
  if (QWidget* widget = this->Widget.data()) {
    this->Detach();
    delete widget;
  }
  // Deletes the widget that DestroyWindow left for deferred deletion, if there is one.
  delete this->Doomed.data();
}

BOOL CWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  // A window that already has a widget cannot be created again.
  if (this->Widget) return FALSE;
  this->Parent = parent;
  this->ControlID = id;
  this->Style = style;
  // CreateWidget is virtual, so subclasses choose the widget type; the parent window's widget
  // becomes its Qt parent.
  QWidget* widget = this->CreateWidget(parent ? parent->GetSafeHwnd() : nullptr);
  if (!widget) return FALSE;
  // Attach comes before PreSubclassWindow, so that hook already sees the widget.
  this->Attach(widget);
  this->PreSubclassWindow();
  if (style & WS_VSCROLL) {
    // The bar is a child laid over the widget's right edge by PlaceScrollBar, not placed by a
    // layout.
    this->VerticalBar = new QScrollBar(Qt::Vertical, this->Widget);
    this->VerticalBar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(this->VerticalBar, &QAbstractSlider::actionTriggered,
                     [this](int action) { this->OnScrollAction(action); });
    // The same filter watches the bar, so releasing the mouse on it sends SB_ENDSCROLL.
    this->VerticalBar->installEventFilter(this->Events.get());
  }
  // A top-level window with an empty rectangle keeps Qt's default geometry; children always take
  // the rectangle, with negative sizes clamped to 0.
  if (parent || !rect.IsRectEmpty()) {
    this->Widget->setGeometry(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  }
  // The parent hears of the child once its geometry is set; a splitter, for example, inserts the
  // widget here.
  if (parent) parent->OnChildCreated(this);
  this->PlaceScrollBar();
  // OnCreate returning -1 tears the window down again, and creation fails.
  if (this->OnCreate() == -1) {
    this->DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

QWidget* CWnd::CreateWidget(QWidget* parent) {
  auto* widget = new QWidget(parent);
  // Click focus: the widget takes focus from a click but not from Tab.
  widget->setFocusPolicy(Qt::ClickFocus);
  return widget;
}

BOOL CWnd::DestroyWindow() {
  if (!this->Widget) return FALSE;
  // Iterates a copy, because UnsubclassWindow removes each child from Subclassed.
  for (CWnd* child : std::vector<CWnd*>(this->Subclassed)) {
    child->OnDestroy();
    child->UnsubclassWindow();
  }
  this->OnDestroy();
  // Timers are killed while the widget is still attached.
  for (const auto& timer : this->Timers) this->Widget->killTimer(timer.second);
  this->Timers.clear();
  QWidget* widget = this->Widget.data();
  this->Detach();
  this->VerticalBar = nullptr;
  // Hidden now and deleted later by the event loop, so Qt event handling already under way can
  // finish. Doomed lets the destructor delete it sooner.
  widget->hide();
  widget->deleteLater();
  this->Doomed = widget;
  // PostNcDestroy is the last hook, after the widget is gone from the window.
  this->PostNcDestroy();
  return TRUE;
}

BOOL CWnd::SubclassWindow(QWidget* widget, CWnd* parent, UINT id) {
  if (this->Widget || !widget) return FALSE;
  if (parent) {
    // An earlier window subclassing the same identifier under this parent is released first, so
    // each identifier has one holder.
    if (CWnd* holder = parent->FindSubclassed(id)) holder->UnsubclassWindow();
    parent->Subclassed.push_back(this);
  }
  this->SubclassParent = parent;
  this->Parent = parent;
  this->ControlID = id;
  this->Attach(widget);
  this->PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // FindControl returning null makes SubclassWindow fail.
  return parent ? this->SubclassWindow(parent->FindControl(id), parent, id) : FALSE;
}

QWidget* CWnd::UnsubclassWindow() {
  QWidget* widget = this->Widget.data();
  this->Detach();
  // The widget stays alive and goes back to the caller; only the links are cut.
  if (this->SubclassParent) this->SubclassParent->ForgetSubclassed(this);
  this->SubclassParent = nullptr;
  return widget;
}

CWnd* CWnd::FindSubclassed(UINT id) const {
  for (CWnd* child : this->Subclassed) {
    if (child->ControlID == id) return child;
  }
  return nullptr;
}

QWidget* CWnd::FindControl(UINT id) const {
  // IDC_STATIC is also what ControlId reports for any widget without an identifier, so looking it
  // up would match unrelated widgets.
  if (!this->Widget || id == IDC_STATIC) return nullptr;
  // findChildren searches all descendants; the first match wins.
  for (QWidget* child : this->Widget->findChildren<QWidget*>()) {
    if (QlmDialogBuilder::ControlId(child) == id) return child;
  }
  return nullptr;
}

void CWnd::ForgetSubclassed(CWnd* child) { std::erase(this->Subclassed, child); }

CWnd* CWnd::FromHandlePermanent(const QWidget* widget) {
  // Reads the pointer stored by Attach. A widget without the property, including one released by
  // Detach, yields a zero value and so null.
  return widget ? reinterpret_cast<CWnd*>(widget->property(WindowProperty).value<quintptr>()) : nullptr;
}

void CWnd::Attach(QWidget* widget) {
  this->Widget = widget;
  widget->installEventFilter(this->Events.get());
  widget->setProperty(WindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

void CWnd::Detach() {
  if (QWidget* widget = this->Widget.data()) {
    widget->removeEventFilter(this->Events.get());
    widget->setProperty(WindowProperty, QVariant());
  }
  this->Widget = nullptr;
}

BOOL CWnd::ShowWindow(int command) {
  if (!this->Widget) return FALSE;
  // Returns the visibility before the call, not whether the command worked.
  BOOL wasVisible = this->Widget->isVisible();
  if (command == SW_HIDE) {
    this->Widget->hide();
  } else if (command == SW_SHOWMAXIMIZED && this->Widget->isWindow()) {
    // Only a top-level widget is maximised this way, first placed on its screen's available area.
    if (QScreen* screen = this->Widget->screen()) this->Widget->setGeometry(screen->availableGeometry());
    this->Widget->showMaximized();
  } else {
    this->Widget->show();
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return this->Widget && this->Widget->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable) {
  if (!this->Widget) return FALSE;
  // Returns whether the widget was disabled before the call.
  BOOL wasDisabled = !this->Widget->isEnabled();
  this->Widget->setEnabled(enable != 0);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return this->Widget && this->Widget->isEnabled(); }

void CWnd::SetWindowText(const CString& text) {
  if (this->Widget) QlmDialogBuilder::SetText(this->Widget, text);
}

CString CWnd::GetWindowText() const { return this->Widget ? QlmDialogBuilder::Text(this->Widget) : CString(); }

void CWnd::SetFont(const CFont* font) {
  if (this->Widget && font) this->Widget->setFont(font->GetQFont());
}

UINT CWnd::TypedCharacter(const QKeyEvent& key) {
  // Combinations with Ctrl, Alt or Meta type nothing (Ctrl+C gives 0). Only the first UTF-16 unit
  // of the text counts, and 0x7F is dropped.
  if (key.text().isEmpty() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const UINT character = key.text().at(0).unicode();
  return character == 0x7F ? 0 : character;
}

void CWnd::GetClientRect(CRect* rect) const {
  *rect = CRect();
  if (!this->Widget) return;
  int width = this->Widget->width();
  // The client width excludes the scroll bar's width hint, clamped so it never goes below 0.
  if (this->VerticalBar) width -= this->VerticalBar->sizeHint().width();
  *rect = CRect(0, 0, std::max(width, 0), this->Widget->height());
}

void CWnd::GetWindowRect(CRect* rect) const {
  *rect = CRect();
  if (!this->Widget) return;
  // In screen coordinates and including the scroll bar, unlike GetClientRect.
  QPoint topLeft = this->Widget->mapToGlobal(QPoint(0, 0));
  *rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + this->Widget->width(), topLeft.y() + this->Widget->height());
}

void CWnd::ClientToScreen(CRect* rect) const {
  if (!this->Widget) return;
  QPoint origin = this->Widget->mapToGlobal(QPoint(0, 0));
  rect->OffsetRect(origin.x(), origin.y());
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
  if (!this->Widget) return;
  this->Widget->setGeometry(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  if (repaint) this->Widget->update();
}

// The erase argument is ignored; update only schedules a paint.
void CWnd::Invalidate(BOOL) {
  if (this->Widget) this->Widget->update();
}

void CWnd::UpdateWindow() {
  QlmRepaint::Now(this->Widget.data());
}

void CWnd::SetFocus() {
  if (this->Widget) this->Widget->setFocus(Qt::OtherFocusReason);
}

BOOL CWnd::HasFocusWithin() const {
  QWidget* focus = QApplication::focusWidget();
  // True when the focus widget is this widget or any of its descendants.
  return this->Widget && focus && (focus == this->Widget || this->Widget->isAncestorOf(focus));
}

void CWnd::SetCursor(const QCursor& cursor) {
  if (this->Widget) this->Widget->setCursor(cursor);
}

UINT CWnd::SetTimer(UINT id, UINT elapseMs) {
  if (!this->Widget) return 0;
  // Setting an existing id replaces its timer, so each id has one Qt timer.
  this->KillTimer(id);
  this->Timers[id] = this->Widget->startTimer(static_cast<int>(elapseMs), Qt::PreciseTimer);
  return id;
}

BOOL CWnd::KillTimer(UINT id) {
  auto timer = this->Timers.find(id);
  // An unknown id returns FALSE and changes nothing.
  if (timer == this->Timers.end()) return FALSE;
  if (this->Widget) this->Widget->killTimer(timer->second);
  this->Timers.erase(timer);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info) const {
  // Only the vertical bar exists; any other bar, or a window without one, gives FALSE.
  if (bar != SB_VERT || !this->VerticalBar) return FALSE;
  *info = this->VerticalInfo;
  return TRUE;
}

void CWnd::SetScrollInfo(int bar, const SCROLLINFO& info, BOOL) {
  if (bar != SB_VERT || !this->VerticalBar) return;
  this->VerticalInfo = info;
  // Qt's maximum is the last position the top of a page can reach. With nMin 0, nMax 99 and nPage
  // 10 it is 90, and an nPos of 95 becomes 90. A page of 0 counts as 1, giving 99. A page larger
  // than the range pulls the maximum down to nMin.
  int pageCount = std::max(static_cast<int>(info.nPage), 1);
  int qtMaximum = std::max(info.nMax - pageCount + 1, info.nMin);
  this->VerticalInfo.nPos = std::clamp(info.nPos, info.nMin, qtMaximum);
  this->VerticalInfo.nTrackPos = this->VerticalInfo.nPos;
  // The bar emits no signals while it is set from here, so this update does not feed back into the
  // scroll handlers.
  const QSignalBlocker blocker(this->VerticalBar);
  this->VerticalBar->setRange(info.nMin, qtMaximum);
  this->VerticalBar->setPageStep(static_cast<int>(info.nPage));
  this->VerticalBar->setValue(this->VerticalInfo.nPos);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
  // Keeps the page and position from the current state; the new position is clamped to the new
  // range.
  SCROLLINFO info = this->VerticalInfo;
  info.nMin = minimum;
  info.nMax = maximum;
  this->SetScrollInfo(bar, info, redraw);
}

int CWnd::GetScrollPos(int bar) const { return bar == SB_VERT && this->VerticalBar ? this->VerticalInfo.nPos : 0; }

int CWnd::SetScrollPos(int bar, int position, BOOL redraw) {
  // Returns the old position; the new one is clamped like any SetScrollInfo.
  int previous = this->GetScrollPos(bar);
  SCROLLINFO info = this->VerticalInfo;
  info.nPos = position;
  this->SetScrollInfo(bar, info, redraw);
  return previous;
}

BOOL CWnd::EnableScrollBar(int bar, UINT arrows) {
  if (bar != SB_VERT || !this->VerticalBar) return FALSE;
  // Any value other than ESB_DISABLE_BOTH enables the whole bar.
  this->VerticalBar->setEnabled(arrows != ESB_DISABLE_BOTH);
  return TRUE;
}

void CWnd::PlaceScrollBar() {
  if (!this->VerticalBar || !this->Widget) return;
  int width = this->VerticalBar->sizeHint().width();
  // Runs again on each resize, keeping the bar on the right edge at full height.
  this->VerticalBar->setGeometry(this->Widget->width() - width, 0, width, this->Widget->height());
}

// Qt moves the slider before reporting the action; the window decides the
// position itself (through SetScrollInfo), so the slider is put back first.
void CWnd::OnScrollAction(int action) {
  int track = this->VerticalBar->sliderPosition();
  this->VerticalBar->setSliderPosition(this->VerticalInfo.nPos);
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      this->OnVScroll(SB_LINEUP, 0, nullptr);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      this->OnVScroll(SB_LINEDOWN, 0, nullptr);
      break;
    case QAbstractSlider::SliderPageStepSub:
      this->OnVScroll(SB_PAGEUP, 0, nullptr);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      this->OnVScroll(SB_PAGEDOWN, 0, nullptr);
      break;
    case QAbstractSlider::SliderToMinimum:
      this->OnVScroll(SB_TOP, 0, nullptr);
      break;
    case QAbstractSlider::SliderToMaximum:
      this->OnVScroll(SB_BOTTOM, 0, nullptr);
      break;
    case QAbstractSlider::SliderMove:
      // For a drag, the position Qt reported before the reset is kept as nTrackPos and passed as
      // the thumb position.
      this->VerticalInfo.nTrackPos = track;
      this->OnVScroll(SB_THUMBTRACK, static_cast<UINT>(track), nullptr);
      break;
    default:
      break;
  }
}
