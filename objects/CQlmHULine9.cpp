/*
 * Shows one HU line in every cell of a multi-cell window. Each cell gets its own mapper and actor,
 * all fed by a single shared vtkHULineSource, so changing the source changes every cell. The
 * actors go into each cell's line-layer renderer, share a single colour, and ShowInSection
 * controls which cell's actor is visible.
 */
#include "objects/CQlmHULine9.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include "ct/CQlmLayeredWindow9.h"
#include "toolkit/vtkHULineSource.h"

CQlmHULine9::CQlmHULine9() {
  for (int cell = 0; cell < Cells; ++cell) {
    this->Mappers[cell]->SetInputConnection(this->Source->GetOutputPort());
    this->Actors[cell]->SetMapper(this->Mappers[cell]);
    this->Actors[cell]->GetProperty()->LightingOff();
  }
  // Pushes the default colour stored in Color onto every actor.
  this->SetColor(this->Color[0], this->Color[1], this->Color[2]);
}

CQlmHULine9::~CQlmHULine9() = default;

void CQlmHULine9::AddToRenderer() {
  if (!this->Window) return;
  for (int cell = 0; cell < Cells; ++cell) {
    // Cells whose renderer is null are skipped, and the loop goes on to the next cell.
    if (vtkRenderer* renderer = this->Window->GetCellLayerRenderer(cell, QlmViewLayers::LineLayer)) {
      renderer->AddActor(this->Actors[cell]);
    }
  }
}

void CQlmHULine9::RemoveFromRenderer() {
  if (!this->Window) return;
  for (int cell = 0; cell < Cells; ++cell) {
    if (vtkRenderer* renderer = this->Window->GetCellLayerRenderer(cell, QlmViewLayers::LineLayer)) {
      renderer->RemoveActor(this->Actors[cell]);
    }
  }
}

void CQlmHULine9::RemoveAndDelete() {
  this->RemoveFromRenderer();
  delete this;
}

void CQlmHULine9::SetColor(float r, float g, float b) {
  this->Color[0] = r;
  this->Color[1] = g;
  this->Color[2] = b;
  for (vtkActor* actor : this->Actors) actor->GetProperty()->SetColor(r, g, b);
}

void CQlmHULine9::ShowInSection(int visible, int cell) {
  // Every actor is hidden first, so at most one cell shows the line; an out-of-range cell leaves
  // all of them hidden.
  for (vtkActor* actor : this->Actors) actor->VisibilityOff();
  if (cell >= 0 && cell < Cells) this->Actors[cell]->SetVisibility(visible);
}
