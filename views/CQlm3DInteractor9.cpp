/*
 * Binds the nine-cell interactor to its window by copying each cell's four layer renderers into
 * the owned record. The record keeps the centre cell's camera as the one camera it moves. Pick
 * renderers start on layer 3 and can be switched to layer 2 or layer 1 for all cells at once.
 * Coordinate conversion and picking both follow the record's CurrentCell, which must be set before
 * either.
 */
#include "views/CQlm3DInteractor9.h"

#include <vtkRenderer.h>

#include <new>

#include "views/CQlm3DWindow9.h"
#include "views/QlmViewPick.h"

CQlm3DInteractor9* CQlm3DInteractor9::New() { return new (std::nothrow) CQlm3DInteractor9; }

CQlm3DInteractor9::CQlm3DInteractor9() : CQlmInteractorBase(20.0f), Record(CQlmInteractorStruct9::New()) {}

CQlm3DInteractor9::~CQlm3DInteractor9() = default;

void CQlm3DInteractor9::SetWindow(CQlm3DWindow9* window) {
  CQlmInteractorStruct9& record = *this->Record;
  record.RenderWindow = window->RenderWindow;
  for (int cell = 0; cell < CQlmInteractorStruct9::CellCount; ++cell) {
    record.Renderer3[cell] = window->Renderer3[cell];
    record.Renderer2[cell] = window->Renderer2[cell];
    record.Renderer1[cell] = window->Renderer1[cell];
    record.Renderer0[cell] = window->Renderer0[cell];
    // Each cell picks on layer 3 until SetPickLayer2 or SetPickLayer1 changes it; calling
    // SetWindow again restores layer 3.
    record.PickRenderer[cell] = window->Renderer3[cell];
  }
  // Only the centre cell's camera is stored in the record.
  record.Camera = window->Renderer3[CQlm3DWindow9::CentreCell]->GetActiveCamera();
  this->UpdateViewTransform();
  this->Window = window;
}

void CQlm3DInteractor9::SetPickLayer2() {
  for (int cell = 0; cell < CQlmInteractorStruct9::CellCount; ++cell) {
    this->Record->PickRenderer[cell] = this->Record->Renderer2[cell];
  }
}

void CQlm3DInteractor9::SetPickLayer1() {
  for (int cell = 0; cell < CQlmInteractorStruct9::CellCount; ++cell) {
    this->Record->PickRenderer[cell] = this->Record->Renderer1[cell];
  }
}

// Conversions always use the current cell's layer-3 renderer, whichever layer picking is set to.
vtkRenderer* CQlm3DInteractor9::CoordinateRenderer() { return this->Record->Renderer3[this->Record->CurrentCell]; }

QWidget* CQlm3DInteractor9::HostWindow() { return this->Window ? this->Window->GetHostWindow() : nullptr; }

void CQlm3DInteractor9::Pick(int x, int y) {
  // Picks in whichever layer the current cell's pick renderer was last switched to.
  this->Record->PickedActor =
      QlmViewPick::ActorAt(this->Record->PickRenderer[this->Record->CurrentCell], x, y, this->PickReach());
}
