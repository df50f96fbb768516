#pragma once
// Mouse events of the views as their styles hand them to an editing tool:
// the event word, the picked actor and the modifiers written into the view's
// state record, then the tool's dispatch entry of that view.
#include "app/CQlmQuorvantile.h"
#include "tools/CQlmCore.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmView.h"

namespace QlmToolEvents {

// The state record of the style of `view` (QlmView).
inline CQlmInteractorRecord& Record(CQlmQuorvantile& q, int view) {
  if (view == QlmView::Axial) return *q.StyleAxial->GetRecord();
  if (view == QlmView::Panoramic) return *q.StylePanoramic->GetRecord();
  if (view == QlmView::Cross) return *q.StyleCross->GetRecord();
  return *q.Style3D->GetRecord();
}

// An event of `view` handed to `core`: the event word and the picked actor, no modifier held.
inline void Send(CQlmQuorvantile& q, CQlmCore& core, int view, int event, vtkActor* picked = nullptr) {
  CQlmInteractorRecord& record = Record(q, view);
  record.Event = event;
  record.PickedActor = picked;
  record.Shift = false;
  record.Control = false;
  if (view == QlmView::Cross) {
    core.DispatchCrossViewEvent(q.WindowCross);
  } else {
    core.DispatchMainViewEvent(view == QlmView::Axial       ? q.WindowAxial
                               : view == QlmView::Panoramic ? q.WindowPanoramic
                                                            : q.Window3D);
  }
}

}  // namespace QlmToolEvents
