/*
 * Base for single-view HU lines: one actor, placed through UserMatrix and drawn unlit in the
 * window's line layer, which removes itself from that layer before it deletes itself.
 */
#include "objects/CQlmHULineBase.h"

#include <vtkActor.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include "ct/CQlmLayeredWindow.h"

CQlmHULineBase::CQlmHULineBase() {
  this->Actor->SetMapper(this->Mapper);
  this->Actor->SetUserMatrix(this->UserMatrix);
  this->Actor->GetProperty()->LightingOff();
}

CQlmHULineBase::~CQlmHULineBase() = default;

void CQlmHULineBase::AddToRenderer() {
  if (!this->Window) return;
  if (vtkRenderer* renderer = this->Window->GetLayerRenderer(QlmViewLayers::LineLayer)) renderer->AddActor(this->Actor);
}

void CQlmHULineBase::RemoveAndDelete() {
  if (this->Window) {
    if (vtkRenderer* renderer = this->Window->GetLayerRenderer(QlmViewLayers::LineLayer))
      renderer->RemoveActor(this->Actor);
  }
  // Self-deletion: the pointer is invalid once this returns.
  delete this;
}
