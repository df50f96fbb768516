/*
 * A label overlay with one text in each cell, where each cell gets its own label window source
 * from one factory. The overlay drives the first label actor and mapper of each source. Visibility
 * acts on every cell's text together, colour goes to the text mappers of a range of cells, and
 * only the centre cell's colour is stored.
 */
#include "views/CQlmTextWindow9.h"

#include <vtkActor2D.h>

#include "toolkit/vtkLabelWindowSource.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {
std::vector<vtkSmartPointer<vtkLabelWindowSource>> MakeSources(vtkLabelWindowSource* (*create)()) {
  std::vector<vtkSmartPointer<vtkLabelWindowSource>> sources;
  // Take adopts the reference that create() returns rather than adding one of its own.
  for (int cell = 0; cell < CQlmLabelOverlay9::CellCount; ++cell) sources.push_back(vtkSmartPointer<vtkLabelWindowSource>::Take(create()));
  return sources;
}
}  // namespace

CQlmTextWindow9::CQlmTextWindow9(vtkLabelWindowSource* (*create)())
    : CQlmLabelOverlay9(
          MakeSources(create),
          [](vtkLabelWindowSource* source) { return std::vector<vtkActor2D*>{source->GetLabelActor(0)}; },
          [](vtkLabelWindowSource* source) { return std::vector<vtkWin32TextMapper2*>{source->GetLabelMapper(0)}; }) {}

void CQlmTextWindow9::SetVisibility(int on) {
  for (int cell = 0; cell < CellCount; ++cell) this->GetTextActor(cell)->SetVisibility(on);
  this->Visible = on;
}

// The text takes the colour: the actor's would darken the text's box too.
void CQlmTextWindow9::SetTextColor(int first, int last, float r, float g, float b) {
  for (int cell = first; cell < last; ++cell) this->GetTextMapper(cell)->SetColor(r, g, b);
}

void CQlmTextWindow9::SetCenterColor(float r, float g, float b) {
  this->SetTextColor(CentreCell, CentreCell + 1, r, g, b);
  this->CenterColor[0] = r;
  this->CenterColor[1] = g;
  this->CenterColor[2] = b;
}
