/*
 * Draws a HU grid as a line actor fed by a vtkHUGridSource, plus one world-anchored text label,
 * both in the window's line layer. The constructor builds the source-to-mapper-to-actor pipeline.
 * AddToRenderer and RemoveAndDelete attach the props to that layer's renderer and detach them
 * again. UpdateLabelPosition must be called again after the grid's bone range or size changes.
 */
#include "objects/CQlmHUGrid.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCoordinate.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include "ct/CQlmLayeredWindow.h"
#include "toolkit/QlmPixelScale.h"
#include "toolkit/vtkHUGridSource.h"
#include "toolkit/vtkRullerWindowHU.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {
constexpr int LabelFontSize = 9;
constexpr int LabelMargin = 5;
}  // namespace

CQlmHUGrid::CQlmHUGrid() {
  this->LabelMapper->SetFontSize(LabelFontSize);
  this->LabelMapper->SetVerticalJustification(1);
  this->LabelActor->SetMapper(this->LabelMapper);
  this->LabelActor->GetPositionCoordinate()->SetCoordinateSystemToWorld();
  this->Mapper->SetInputConnection(this->Source->GetOutputPort());
  this->Actor->SetMapper(this->Mapper);
  QlmPixelScale::SetLineWidth(this->Actor, 1.0);
  this->Actor->GetProperty()->LightingOff();
}

CQlmHUGrid::~CQlmHUGrid() = default;

void CQlmHUGrid::AddToRenderer() {
  // Without a window, or without a line-layer renderer, nothing is added.
  vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::LineLayer) : nullptr;
  if (!renderer) return;
  renderer->AddActor(this->Actor);
  renderer->AddViewProp(this->LabelActor);
}

void CQlmHUGrid::RemoveAndDelete() {
  if (vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::LineLayer) : nullptr) {
    renderer->RemoveActor(this->Actor);
    renderer->RemoveViewProp(this->LabelActor);
  }
  // The object destroys itself, so the caller must not touch it after this call.
  delete this;
}

void CQlmHUGrid::UpdateLabelPosition() {
  vtkHUGridSource* grid = this->Source;
  // Midpoint of the bone range, e.g. min 200 and max 1000 give 600.
  const double middle = (grid->GetBoneMax() - grid->GetBoneMin()) * 0.5 + grid->GetBoneMin();
  // x lies the margin of 5 past half the grid width; y is the bone midpoint converted by
  // vtkRullerWindowHU::HeightOf.
  this->LabelActor->GetPositionCoordinate()->SetValue(grid->GetHorzSize() / 2 + LabelMargin,
                                                      vtkRullerWindowHU::HeightOf(middle), 0.0);
}
