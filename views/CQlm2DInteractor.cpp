/*
 * Routes the 2D view operations to the CQlm2DCamera moves, passing the interactor itself so they
 * act on its renderer and camera. Picking uses the shared 2D view pick rather than the 3D ring
 * pick.
 */
#include "views/CQlm2DInteractor.h"

#include <vtkRenderer.h>

#include <new>

#include "views/QlmViewPick.h"

// Returns null when allocation fails.
CQlm2DInteractor* CQlm2DInteractor::New() { return new (std::nothrow) CQlm2DInteractor; }

void CQlm2DInteractor::FitToWindow() { this->FitTo(*this); }

void CQlm2DInteractor::DragZoom(int dx, int dy) {
  // The pick renderer's vertical display centre is the reference the drag is scaled against.
  this->DragZoomBy(*this, this->GetRecord()->PickRenderer->GetCenter()[1], dx, dy);
}

void CQlm2DInteractor::Pan(int x0, int y0, int x1, int y1) { this->PanWithin(*this, x0, y0, x1, y1); }

void CQlm2DInteractor::AreaZoom() { this->AreaZoomTo(*this, 1); }

void CQlm2DInteractor::ZoomIn() {
  const double* centre = this->GetRecord()->Renderer->GetCenter();
  // Zooms at the renderer's display centre, truncated to whole pixels.
  this->ZoomInAt(*this, static_cast<int>(centre[0]), static_cast<int>(centre[1]));
}

void CQlm2DInteractor::ZoomOut() { this->ZoomStepOut(*this); }

void CQlm2DInteractor::WheelZoomIn() { this->ZoomStepIn(*this); }

void CQlm2DInteractor::WheelZoomOut() { this->ZoomStepOut(*this); }

void CQlm2DInteractor::Pick(int x, int y) {
  this->GetRecord()->PickedActor = QlmViewPick::ActorAt(this->GetRecord()->PickRenderer, x, y, this->PickReach());
}
