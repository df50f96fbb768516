/*
 * Places a ruler in the nine-cell cross-section window. It goes in the cell whose offset from the
 * centre cell is its own section minus the current one, or in no cell when that offset is too far.
 */
#include "objects/CQlmRuller9.h"

#include <cstdlib>

#include "ct/CQlmLayeredWindow9.h"

namespace {

constexpr int Cells = 9;

}  // namespace

CQlmRuller9::~CQlmRuller9() { this->RemoveFromRenderer(); }

int CQlmRuller9::GetCell() const {
  // Slices read from a file may lie anywhere in the int range.
  const long long shift = static_cast<long long>(this->OwnSlice) - this->CurrentSlice;
  // Own 12 with current 10 gives CentreCell + 2. A shift beyond CentreCell either way gives -1.
  return std::llabs(shift) <= CQlmLayeredWindow9::CentreCell ? CQlmLayeredWindow9::CentreCell + static_cast<int>(shift)
                                                             : -1;
}

void CQlmRuller9::RemoveFromRenderer() {
  if (!this->Window) return;
  for (int cell = 0; cell < Cells; ++cell)
    this->RemoveProps(this->Window->GetCellLayerRenderer(cell, QlmViewLayers::LineLayer));
}

void CQlmRuller9::AddToRenderer() {
  // Taking the props out of every cell first makes this a move; with cell -1 the ruler ends in no
  // renderer.
  this->RemoveFromRenderer();
  const int cell = this->GetCell();
  if (this->Window && cell >= 0) this->AddProps(this->Window->GetCellLayerRenderer(cell, QlmViewLayers::LineLayer));
}

void CQlmRuller9::SetCurrentSection(int section) {
  this->CurrentSlice = section;
  this->AddToRenderer();
}

void CQlmRuller9::SetSections(int own, int current) {
  this->OwnSlice = own;
  this->SetCurrentSection(current);
}

void CQlmRuller9::SetVisibility(int visible) {
  this->Visible = visible;
  this->ShowProps(visible);
}
