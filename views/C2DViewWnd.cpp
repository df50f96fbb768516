/*
 * Serves 2D slice views in two instantiations, forwarding mouse input to the controller's
 * interactor style and tying the vertical scroll bar to the shown index. Scroll position and index
 * run opposite ways, index = nMax - position. Keys, bar codes and wheel turns over the bar each
 * compute a target position. MoveTo checks that target, hands the index to FanOut, updates the bar
 * and marks the document modified, and then this view and any follower views whose indicators show
 * this view's position are rendered. Held keys put off the follower renders until key up through
 * KeyHeld, and the 3D render waits until a scroll ends.
 */
#include "views/C2DViewWnd.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/CQlmQuorvantile.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmPositionListener.h"
#include "views/QlmView.h"
#include "views/QlmViewCursor.h"

namespace {

// Page keys and page bar codes move this many positions.
constexpr int PageStep = 10;
// In Qt, angleDelta reports 120 units for one standard wheel notch.
constexpr int WheelNotch = 120;

// Hands the wheel turned over a window's scroll bar to the window, in place of the bar.
class BarWheel : public QObject {
public:
  // Parenting the filter to the bar lets Qt delete it together with the bar.
  BarWheel(QObject* bar, std::function<void(int)> onWheel) : QObject(bar), OnWheel(std::move(onWheel)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    this->OnWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    // Returning true swallows the wheel event, so the bar does not also scroll itself.
    return true;
  }

private:
  std::function<void(int)> OnWheel;
};

// These are the keys KeyTarget handles; OnKeyUp renders followers only after one of them.
bool IsNavigationKey(UINT key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN;
}

// The scroll position a navigation key moves to; none when it does not move.
std::optional<int> KeyTarget(UINT key, const SCROLLINFO& info) {
  // For example, with nPos 5 and nMin 0, Page Up gives max(5 - 10, 0) = 0, while End at nMax gives
  // none, so nothing is rendered.
  const int position = info.nPos;
  switch (key) {
    case VK_PRIOR:
      return std::max(position - PageStep, info.nMin);
    case VK_NEXT:
      return std::min(position + PageStep, info.nMax);
    case VK_END:
      if (position == info.nMax) return std::nullopt;
      return info.nMax;
    case VK_HOME:
      if (position == info.nMin) return std::nullopt;
      return info.nMin;
    case VK_UP:
      if (position - 1 < info.nMin) return std::nullopt;
      return position - 1;
    case VK_DOWN:
      if (position + 1 > info.nMax) return std::nullopt;
      return position + 1;
    default:
      return std::nullopt;
  }
}

// The scroll position a scroll-bar code moves to; none when it does not move.
std::optional<int> BarTarget(UINT code, const SCROLLINFO& info) {
  const int position = info.nPos;
  switch (code) {
    case SB_LINEUP:
      if (position - 1 < info.nMin) return std::nullopt;
      return position - 1;
    case SB_LINEDOWN:
      if (position + 1 > info.nMax) return std::nullopt;
      return position + 1;
    case SB_PAGEUP:
      return std::max(position - PageStep, info.nMin);
    case SB_PAGEDOWN:
      return std::min(position + PageStep, info.nMax);
    case SB_THUMBTRACK:
      // While the thumb is dragged, nTrackPos is the live position; nPos is not yet updated.
      return info.nTrackPos;
    default:
      return std::nullopt;
  }
}

// In Win32, codes 0 through SB_PAGEDOWN are the line and page codes; thumb position, top and
// bottom are not handled.
bool IsHandledBarCode(UINT code) { return code <= SB_PAGEDOWN || code == SB_THUMBTRACK || code == SB_ENDSCROLL; }

}  // namespace

template <class MouseStyle>
C2DViewWnd<MouseStyle>::C2DViewWnd(int view, int firstFollower, int secondFollower)
    : View(view), Followers{firstFollower, secondFollower} {}

template <class MouseStyle>
BOOL C2DViewWnd<MouseStyle>::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  // The vertical bar is always added, because all the slice navigation goes through it.
  return CWnd::Create(style | WS_VSCROLL, rect, parent, id);
}

// The wrapper's picture covers the whole client area: nothing is erased
// first. Moves without a button arrive too, for the cursor.
template <class MouseStyle>
int C2DViewWnd<MouseStyle>::OnCreate() {
  this->GetSafeHwnd()->setAttribute(Qt::WA_OpaquePaintEvent);
  this->GetSafeHwnd()->setMouseTracking(true);
  QScrollBar* bar = this->GetVerticalScrollBar();
  // A wheel turned over the bar moves slices through OnBarWheel rather than scrolling the bar
  // directly.
  bar->installEventFilter(new BarWheel(bar, [this](int delta) { this->OnBarWheel(delta); }));
  this->KeyHeld = 0;
  this->MiddleHeld = 0;
  return 0;
}

template <class MouseStyle>
bool C2DViewWnd<MouseStyle>::IsLive() const {
  return this->Quorvantile && this->GetStyle() && this->IsRendering();
}

template <class MouseStyle>
bool C2DViewWnd<MouseStyle>::TakesMiddleAndWheel() const {
  // When MiddleAndWheelWhileOff holds, the middle button and wheel work even while the view is not
  // rendering.
  if (!this->MiddleAndWheelWhileOff()) return this->IsLive();
  return this->Quorvantile && this->GetStyle();
}

template <class MouseStyle>
int C2DViewWnd<MouseStyle>::GetTool() const {
  return this->Quorvantile ? this->Quorvantile->Tool : 0;
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::MarkModified() {
  // Every caller checks for a controller first.
  this->Quorvantile->Modified = 1;
}

template <class MouseStyle>
CQlmPositionListener* C2DViewWnd<MouseStyle>::GetFollower(int stage) const {
  return this->Quorvantile->PositionListeners[stage];
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::RenderView(int view) const {
  CQlmQuorvantile& controller = *this->Quorvantile;
  // Any view other than Axial, Cross and Panoramic renders the 3D window; unlike the ruler tool,
  // no window is checked for null.
  switch (view) {
    case QlmView::Axial:
      controller.WindowAxial->Render();
      break;
    case QlmView::Cross:
      controller.WindowCross->Render();
      break;
    case QlmView::Panoramic:
      controller.WindowPanoramic->Render();
      break;
    default:
      controller.Window3D->Render();
      break;
  }
}

// New implants go into the mandible until the implant container keeps the jaw.
template <class MouseStyle>
void C2DViewWnd<MouseStyle>::UpdateCursor() {
  // A view that is not rendering shows the default cursor, a held middle button shows Pan, and
  // otherwise the tool's cursor is used; Keep leaves the current cursor in place.
  if (!this->Quorvantile) return;
  int entry = QlmViewCursor::Default;
  if (this->IsRendering()) {
    entry = this->MiddleHeld ? QlmViewCursor::Pan
                             : QlmViewCursor::ForTool(this->View, this->GetTool(), false, QlmViewCursor::Keep);
  }
  if (entry != QlmViewCursor::Keep) this->SetCursor(this->Quorvantile->Cursors[entry]);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnLButtonDown(UINT flags, CPoint point) {
  // The cursor is updated before the live test, so an inactive view still gets the default cursor.
  this->UpdateCursor();
  if (!this->IsLive()) return;
  // Focus moves on a press so that later key events reach this view.
  this->SetFocus();
  this->GetStyle()->OnLeftButtonDown(flags, point.x, point.y);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnLButtonDblClk(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->GetStyle()->OnLeftButtonDblClk(flags, point.x, point.y);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnLButtonUp(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->GetStyle()->OnLeftButtonUp(flags, point.x, point.y);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnRButtonDown(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->SetFocus();
  this->GetStyle()->OnRightButtonDown(flags, point.x, point.y);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnRButtonUp(UINT flags, CPoint point) {
  this->UpdateCursor();
  if (!this->IsLive()) return;
  this->GetStyle()->OnRightButtonUp(flags, point.x, point.y);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnRButtonDblClk(UINT, CPoint) {
  this->UpdateCursor();
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnMButtonDown(UINT, CPoint) {
  if (!this->TakesMiddleAndWheel()) {
    this->UpdateCursor();
    return;
  }
  // Middle events go to no style here; they only switch the cursor to Pan.
  this->MiddleHeld = 1;
  this->SetFocus();
  this->UpdateCursor();
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnMButtonUp(UINT, CPoint) {
  if (!this->TakesMiddleAndWheel()) {
    this->UpdateCursor();
    return;
  }
  this->MiddleHeld = 0;
  this->UpdateCursor();
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnMouseMove(UINT flags, CPoint point) {
  if (!this->IsLive()) {
    this->UpdateCursor();
    return;
  }
  this->UpdateCursor();
  this->GetStyle()->OnMouseMove(flags, point.x, point.y);
  // Only a left drag with a tool selected marks the document modified.
  if ((flags & MK_LBUTTON) && this->GetTool() != 0) this->MarkModified();
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (!this->TakesMiddleAndWheel()) {
    this->UpdateCursor();
    return;
  }
  this->SetFocus();
  this->UpdateCursor();
  this->GetStyle()->OnMouseWheel(flags, delta, point.x, point.y);
}

template <class MouseStyle>
bool C2DViewWnd<MouseStyle>::IsShownIndex(int index) const {
  return index >= 0 && index <= this->GetHighestIndex();
}

template <class MouseStyle>
bool C2DViewWnd<MouseStyle>::MoveTo(int position, SCROLLINFO& info) {
  // For example, with nMax 200, position 50 shows index 150.
  const int index = info.nMax - position;
  if (!this->IsShownIndex(index)) return false;
  // Nothing changes for an index out of range; FanOut runs before the bar is moved.
  this->FanOut(index);
  info.nPos = position;
  this->SetScrollInfo(SB_VERT, info, TRUE);
  this->MarkModified();
  return true;
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::SetSlice(int index) {
  if (!this->Quorvantile || !this->MaySetSlice()) return;
  SCROLLINFO info;
  if (!this->GetScrollInfo(SB_VERT, &info)) return;
  // With nMax 200 and nMin 0, index 150 is reached at position 50; the current index is skipped,
  // so no repeat fan-out happens.
  if (!this->IsShownIndex(index) || index == this->GetCurrentIndex() || info.nMax - index < info.nMin) return;
  this->MoveTo(info.nMax - index, info);
}

// Page Up and Page Down fan out also at the end of the range.
template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // A view switched off takes no key: nothing may change where the user sees nothing.
  if (!this->IsLive()) return;
  // The controller gets every key, even in views that may not navigate.
  this->PassKeyToController(key, repeat, flags);
  if (!this->MayNavigate()) return;
  SCROLLINFO info;
  if (!this->GetScrollInfo(SB_VERT, &info)) return;
  const std::optional<int> target = KeyTarget(key, info);
  if (!target || !this->MoveTo(*target, info)) return;
  // Only the view itself renders while a key repeats; followers wait for OnKeyUp.
  this->KeyHeld = 1;
  this->RenderView(this->View);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnKeyUp(UINT key, UINT, UINT) {
  if (!IsNavigationKey(key) || !this->KeyHeld) return;
  this->KeyHeld = 0;
  // With true, the 3D view is rendered as well when it shows this position.
  if (this->Quorvantile) this->RenderFollowers(true);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnVScroll(UINT code, UINT position, CWnd* scrollBar) {
  // Codes that are not handled also skip CWnd::OnVScroll.
  if (!this->Quorvantile || !IsHandledBarCode(code)) return;
  this->SetFocus();
  SCROLLINFO info;
  if (!this->GetScrollInfo(SB_VERT, &info)) return;
  std::optional<int> target = BarTarget(code, info);
  // Dragging the thumb onto the current index is ignored, so no repeat fan-out happens.
  if (code == SB_THUMBTRACK && info.nMax - *target == this->GetCurrentIndex()) target.reset();
  const bool moved = target && this->MoveTo(*target, info);
  // SB_ENDSCROLL renders even without a move, which is when the 3D view catches up.
  if (moved || code == SB_ENDSCROLL) this->RenderAfterScroll(code == SB_ENDSCROLL);
  CWnd::OnVScroll(code, position, scrollBar);
}

// Three lines a notch (the desktop's setting), towards the top for a turn away from the user.
template <class MouseStyle>
void C2DViewWnd<MouseStyle>::OnBarWheel(int delta) {
  if (!this->Quorvantile) return;
  this->SetFocus();
  this->WheelDelta += delta;
  const int notches = this->WheelDelta / WheelNotch;
  // Partial turns are carried over: two deltas of 60 make one notch, and since integer division
  // truncates toward zero, -60 gives 0 notches and keeps -60.
  this->WheelDelta %= WheelNotch;
  SCROLLINFO info;
  if (notches == 0 || !this->GetScrollInfo(SB_VERT, &info)) return;
  const int target =
      std::clamp(info.nPos - notches * QApplication::wheelScrollLines(), info.nMin, std::max(info.nMin, info.nMax));
  if (target != info.nPos && this->MoveTo(target, info)) this->RenderAfterScroll(true);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::RenderAfterScroll(bool ends) {
  this->BeforeScrollRenders();
  this->RenderView(this->View);
  // The 3D view is rendered only when a scroll ends, not during thumb tracking.
  if (ends && this->ShowsMyPosition(QlmView::View3D)) this->RenderView(QlmView::View3D);
  this->RenderFollowers(false);
}

template <class MouseStyle>
bool C2DViewWnd<MouseStyle>::ShowsMyPosition(int view) const {
  const CQlmPositionListener* indicators = this->GetFollower(CQlmPositionListener::Indicators);
  // Without an indicator listener nothing counts as shown, so no followers are rendered.
  return indicators && indicators->IsIndicatorVisible(this->View, view);
}

template <class MouseStyle>
void C2DViewWnd<MouseStyle>::RenderFollowers(bool with3D) const {
  for (int view : this->Followers) {
    if (this->ShowsMyPosition(view)) this->RenderView(view);
  }
  if (with3D && this->ShowsMyPosition(QlmView::View3D)) this->RenderView(QlmView::View3D);
}

// The template bodies live only in this file, so these two styles are the only MouseStyle types
// that link.
template class C2DViewWnd<CQlmInteractorStyle2>;
template class C2DViewWnd<CQlmInteractorStyle29>;
