/*
 * Builds a 3x3 grid of cells, each drawn by four layer renderers, inside one pooled render window,
 * and shows the result through a host picture. The constructor gives every renderer its layer, the
 * centre cell's bottom-layer camera and its cell's viewport, then adds all 36 renderers to the
 * window. SetSingleCell later removes or re-adds the eight outer cells' renderers and stretches or
 * restores the centre cell. Render leaves the drawing to the picture.
 */
#include "views/CQlm3DWindow9.h"

#include <vtkCamera.h>

#include <new>

#include "views/QlmOffScreenWindow.h"

namespace {
// Single-precision fractions, not exact thirds.
constexpr double OneThird = 0.33333f;
constexpr double TwoThirds = 0.66666f;
// Grid lines from left to right and from bottom to top; each cell spans two neighbouring entries.
constexpr double Edges[4] = {0.0, OneThird, TwoThirds, 1.0};
}  // namespace

CQlm3DWindow9* CQlm3DWindow9::New(int mode) { return new (std::nothrow) CQlm3DWindow9(mode); }

// Picture is built from RenderWindow and Enabled. This works only because both are declared before
// Picture and so are initialised first.
CQlm3DWindow9::CQlm3DWindow9(int mode) : Mode(mode), Picture(RenderWindow, Enabled) {
  vtkCamera* camera = this->Renderer3[CentreCell]->GetActiveCamera();
  QlmOffScreenWindow::SetUpCamera(camera);
  for (int cell = 0; cell < CellCount; ++cell) {
    vtkRenderer* renderers[4];
    this->GetCellRenderers(cell, renderers);
    double viewport[4];
    GetCellViewport(cell, viewport);
    // Layer 3 takes renderers[0] (Renderer3), so each RendererN gets ToolkitLayer(N).
    for (int layer = 3; layer >= 0; --layer) {
      vtkRenderer* renderer = renderers[3 - layer];
      renderer->SetLayer(QlmOffScreenWindow::ToolkitLayer(layer));
      renderer->SetActiveCamera(camera);
      renderer->SetViewport(viewport);
    }
    this->AddCell(cell);
  }
}

CQlm3DWindow9::~CQlm3DWindow9() { QlmRenderWindowPool::Give(this->RenderWindow); }

// Rows count from the top, but viewport y counts from the bottom, hence 2 - row. Cell 5 is row 1,
// column 2, so it spans x from TwoThirds to 1.0 and y from OneThird to TwoThirds.
void CQlm3DWindow9::GetCellViewport(int cell, double viewport[4]) {
  const int row = cell / 3;
  const int column = cell % 3;
  viewport[0] = Edges[column];
  viewport[1] = Edges[2 - row];
  viewport[2] = Edges[column + 1];
  viewport[3] = Edges[3 - row];
}

void CQlm3DWindow9::GetCellRenderers(int cell, vtkRenderer* renderers[4]) {
  renderers[0] = this->Renderer3[cell];
  renderers[1] = this->Renderer2[cell];
  renderers[2] = this->Renderer1[cell];
  renderers[3] = this->Renderer0[cell];
}

void CQlm3DWindow9::AddCell(int cell) {
  vtkRenderer* renderers[4];
  this->GetCellRenderers(cell, renderers);
  for (vtkRenderer* renderer : renderers) this->RenderWindow->AddRenderer(renderer);
}

void CQlm3DWindow9::RemoveCell(int cell) {
  vtkRenderer* renderers[4];
  this->GetCellRenderers(cell, renderers);
  for (vtkRenderer* renderer : renderers) this->RenderWindow->RemoveRenderer(renderer);
}

void CQlm3DWindow9::SetCellViewport(int cell, const double viewport[4]) {
  vtkRenderer* renderers[4];
  this->GetCellRenderers(cell, renderers);
  for (vtkRenderer* renderer : renderers) renderer->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Any non-zero value counts as 1, so a later call with 2 after 1 changes nothing. Turning off
// re-adds the outer cells and gives the centre its grid viewport back.
void CQlm3DWindow9::SetSingleCell(int on) {
  on = on ? 1 : 0;
  if (on == this->SingleCell) return;
  this->SingleCell = on;
  for (int cell = 0; cell < CellCount; ++cell) {
    if (cell == CentreCell) continue;
    if (on) {
      this->RemoveCell(cell);
    } else {
      this->AddCell(cell);
    }
  }
  double viewport[4];
  GetCellViewport(CentreCell, viewport);
  this->SetCellViewport(CentreCell, on ? WholeWindow : viewport);
}

void CQlm3DWindow9::Render() { this->Picture.Render(); }

vtkRenderer* CQlm3DWindow9::GetCellLayerRenderer(int cell, int layer) const {
  // A cell or layer outside its range gives null, unlike GetCellRenderers, which indexes without
  // checking.
  if (cell < 0 || cell >= CellCount) return nullptr;
  switch (layer) {
    case 0: return this->Renderer0[cell];
    case 1: return this->Renderer1[cell];
    case 2: return this->Renderer2[cell];
    case 3: return this->Renderer3[cell];
    default: return nullptr;
  }
}
