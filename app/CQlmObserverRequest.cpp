/*
 * Relays progress to a CProgressCtrl from any thread. A call on the thread recorded by
 * SetProgressControl moves the control directly; any other thread posts the value through
 * QlmQueuedCall on the application object.
 */
#include "app/CQlmObserverRequest.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>
#include <algorithm>

#include "platform/gui/CProgressCtrl.h"
#include "platform/gui/QlmQueuedCall.h"

CQlmObserverRequest* CQlmObserverRequest::New() { return new CQlmObserverRequest; }

void CQlmObserverRequest::SetRange(int low, int high) {
  if (this->Control) this->Control->SetRange32(low, high);
}

void CQlmObserverRequest::SetProgressControl(CProgressCtrl* control) {
  this->Control = control;
  this->Bar = control ? control->GetSafeHwnd() : nullptr;
  // The calling thread is recorded, so this must be called on the control's own thread.
  this->ControlThread = QThread::currentThread();
}

void CQlmObserverRequest::SetPos(int position) {
  if (!this->Control) return;
  if (QThread::currentThread() != this->ControlThread) {
    // A transfer on a worker: the control's thread moves the bar, when it is still there.
    QlmQueuedCall::Post(QCoreApplication::instance(), [bar = this->Bar, position] {
      auto* progress = qobject_cast<QProgressBar*>(bar.data());
      if (!progress) return;
      // The value is clamped because QProgressBar ignores a value outside its range; repaint draws
      // at once rather than waiting.
      progress->setValue(std::clamp(position, progress->minimum(), progress->maximum()));
      progress->repaint();
    });
    return;
  }
  this->Control->SetPos(position);
  this->Control->UpdateWindow();
}

void CQlmObserverRequest::ResetPos() {
  if (this->Control) this->Control->SetPos(0);
}
