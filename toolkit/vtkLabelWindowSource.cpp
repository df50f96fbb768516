/*
 * Keeps the text labels of a label overlay. Each AddLabel call makes a mapper, an actor and an
 * anchor coordinate in normalized viewport units, and sets the actor's position as a pixel offset
 * from that anchor. BuildOutput runs when the layout changes and rescales every stored offset by
 * the pixel scale. SetViewport rebinds both coordinates of each label, and SetMode resizes every
 * font. Labels are stored in the order they were added and are addressed by that index.
 */
#include "toolkit/vtkLabelWindowSource.h"

#include <vtkActor2D.h>
#include <vtkCoordinate.h>

#include "toolkit/vtkWin32TextMapper2.h"

vtkLabelWindowSource::~vtkLabelWindowSource() = default;

int vtkLabelWindowSource::AddLabel(double fx, double fy, double dx, double dy, int justification,
                                   int verticalJustification) {
  Label label{vtkSmartPointer<vtkWin32TextMapper2>::New(),
              vtkSmartPointer<vtkActor2D>::New(),
              vtkSmartPointer<vtkCoordinate>::New(),
              {dx, dy}};
  // The current Mode picks the size, so a label added after SetMode gets the right font; SetMode
  // updates the labels that already exist.
  label.Mapper->SetFontSize(this->Mode ? CellFontSize : ViewFontSize);
  label.Mapper->SetJustification(justification);
  label.Mapper->SetVerticalJustification(verticalJustification);
  label.Anchor->SetCoordinateSystemToNormalizedViewport();
  label.Anchor->SetValue(fx, fy, 0);
  label.Anchor->SetViewport(this->Viewport);
  vtkCoordinate* position = label.Actor->GetPositionCoordinate();
  position->SetCoordinateSystemToViewport();
  position->SetReferenceCoordinate(label.Anchor);
  // This first value is the unscaled offset; BuildOutput replaces it with the offset times the
  // pixel scale.
  position->SetValue(dx, dy, 0);
  position->SetViewport(this->Viewport);
  label.Actor->SetMapper(label.Mapper);
  this->Labels.push_back(label);
  // The index is the label's position in Labels; the getters use at(), so an index out of range
  // throws std::out_of_range.
  return static_cast<int>(this->Labels.size()) - 1;
}

vtkActor2D* vtkLabelWindowSource::GetLabelActor(int index) const { return this->Labels.at(index).Actor; }

vtkWin32TextMapper2* vtkLabelWindowSource::GetLabelMapper(int index) const { return this->Labels.at(index).Mapper; }

void vtkLabelWindowSource::BuildOutput(vtkPolyData*, const int*) {
  const double scale = this->GetPixelScale();
  for (Label& label : this->Labels) {
    // Offset stays unscaled, so repeated builds never compound. For example, an offset of (4, -4)
    // at scale 2 puts the text (8, -8) pixels from its anchor.
    label.Actor->GetPositionCoordinate()->SetValue(label.Offset[0] * scale, label.Offset[1] * scale, 0);
  }
}

void vtkLabelWindowSource::SetViewport(vtkViewport* viewport) {
  for (Label& label : this->Labels) {
    label.Anchor->SetViewport(viewport);
    label.Actor->GetPositionCoordinate()->SetViewport(viewport);
  }
  // The labels are rebound even when the viewport is unchanged, because the superclass's early
  // return is reached only after this loop.
  this->Superclass::SetViewport(viewport);
}

void vtkLabelWindowSource::SetMode(int mode) {
  this->Mode = mode;
  for (Label& label : this->Labels) label.Mapper->SetFontSize(mode ? CellFontSize : ViewFontSize);
  this->Modified();
}
