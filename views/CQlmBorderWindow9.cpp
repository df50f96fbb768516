/*
 * Gives each of the nine cells of a 3x3 layered window its own frame, with one source, mapper and
 * 2D actor per cell, all white and not pickable at first. SetWindow ties every source to its
 * cell's layer-0 renderer, and AddToWindow adds the actors there. SetOffScreenWindow retargets
 * only the sources, so the destructor still removes the actors from the live window.
 */
#include "views/CQlmBorderWindow9.h"

#include <vtkActor2D.h>
#include <vtkPolyDataMapper2D.h>
#include <vtkProperty2D.h>
#include <vtkRenderer.h>

#include <new>

#include "ct/CQlmLayeredWindow9.h"
#include "toolkit/QlmPixelScale.h"
#include "toolkit/vtkBorderWindow.h"

CQlmBorderWindow9* CQlmBorderWindow9::New() { return new (std::nothrow) CQlmBorderWindow9(); }

CQlmBorderWindow9::CQlmBorderWindow9() {
  for (int cell = 0; cell < CellCount; ++cell) {
    this->Mapper[cell]->SetInputConnection(this->Source[cell]->GetOutputPort());
    this->Actor[cell]->SetMapper(this->Mapper[cell]);
    QlmPixelScale::SetLineWidth(this->Actor[cell], vtkBorderWindow::LineWidth);
    this->Actor[cell]->GetProperty()->SetColor(1, 1, 1);
    this->Actor[cell]->PickableOff();
  }
}

CQlmBorderWindow9::~CQlmBorderWindow9() {
  if (!this->Window) return;
  for (int cell = 0; cell < CellCount; ++cell) {
    this->Window->GetCellLayerRenderer(cell, 0)->RemoveViewProp(this->Actor[cell]);
  }
}

void CQlmBorderWindow9::SetWindow(CQlmLayeredWindow9* window) {
  this->Window = window;
  // The sources draw for the live window until SetOffScreenWindow points them elsewhere.
  this->SetOffScreenWindow(window);
}

void CQlmBorderWindow9::SetOffScreenWindow(CQlmLayeredWindow9* copy) {
  for (int cell = 0; cell < CellCount; ++cell) {
    this->Source[cell]->SetViewport(copy ? copy->GetCellLayerRenderer(cell, 0) : nullptr);
  }
}

void CQlmBorderWindow9::AddToWindow() {
  if (!this->Window) return;
  for (int cell = 0; cell < CellCount; ++cell) {
    this->Window->GetCellLayerRenderer(cell, 0)->AddViewProp(this->Actor[cell]);
  }
}

void CQlmBorderWindow9::SetColor(float r, float g, float b) {
  // This recolours the centre frame too, so SetCenterColor has to come after it if the centre is
  // to differ.
  for (auto& actor : this->Actor) actor->GetProperty()->SetColor(r, g, b);
  this->Color[0] = r;
  this->Color[1] = g;
  this->Color[2] = b;
}

void CQlmBorderWindow9::SetCenterColor(float r, float g, float b) {
  this->Actor[CentreCell]->GetProperty()->SetColor(r, g, b);
  this->CenterColor[0] = r;
  this->CenterColor[1] = g;
  this->CenterColor[2] = b;
}

void CQlmBorderWindow9::SetVisibility(int on) {
  for (auto& actor : this->Actor) actor->SetVisibility(on);
  this->Visible = on;
}
