/*
 * Caches a volume's dimensions, extent, spacing, origin and height, and holds a shared sampler
 * over it. It turns placement matrices, given relative to the volume centre, into sampler planes.
 * SetVolume must come first: it fills the cache and calls PrepareSampling. MakePlane dereferences
 * Sampler without a check, and SampleRows does so whenever both ranges are non-empty. The range
 * helpers centre pixel counts on the volume's index extent.
 */
#include "ct/CQlmResliceGeometry.h"

#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>

void CQlmResliceGeometry::SetVolume(vtkImageData* volume, QlmImageSampler::Interpolation mode) {
  this->Volume = volume;
  this->Mode = mode;
  // Reset before the null check, so a null volume leaves no sampler or frame from the previous
  // one.
  this->Sampler.reset();
  this->Frame = QlmPlanningFrame();
  if (!volume) return;
  volume->GetDimensions(this->Dimensions);
  volume->GetExtent(this->Extent);
  double spacing[3], origin[3];
  volume->GetSpacing(spacing);
  volume->GetOrigin(origin);
  for (int axis = 0; axis < 3; ++axis) {
    this->Spacing[axis] = static_cast<float>(spacing[axis]);
    this->Origin[axis] = static_cast<float>(origin[axis]);
  }
  this->Frame = QlmPlanningFrame(this->Dimensions, this->Spacing, this->Origin);
  this->VolumeHeight = static_cast<float>(this->Dimensions[2]) * this->Spacing[2];
  this->ScalarType = volume->GetScalarType();
  this->Components = volume->GetNumberOfScalarComponents();
  this->PrepareSampling();
}

bool CQlmResliceGeometry::PrepareSampling() {
  this->Sampler.reset();
  // A volume without points gets no sampler; the result is whatever CanSample reports.
  if (this->Volume && this->Volume->GetNumberOfPoints() > 0) {
    this->Sampler = std::make_shared<const QlmImageSampler>(this->Volume, this->Mode);
  }
  return this->CanSample();
}

CQlmResliceGeometry::Range CQlmResliceGeometry::CentredColumns(int pixels) const {
  // With 500 columns (extent 0 .. 499) and 300 pixels, o = 100 and the range is 100 .. 399; an odd
  // pixel count adds one to the last column.
  const int o = (this->Dimensions[0] - pixels) / 2;
  return {this->Extent[0] + o, this->Extent[1] - o + (pixels % 2 != 0 ? 1 : 0)};
}

CQlmResliceGeometry::Range CQlmResliceGeometry::HeightRows(Precision precision) const {
  // The float path rounds in float before widening, so it can land on a different whole pixel than
  // the double path near a .5 boundary. Example: 400 slices of 0.25 mm give a height of 100 mm,
  // and y spacing 0.25 gives 400.5.
  const double pixels = precision == Precision::Double
                            ? static_cast<double>(this->VolumeHeight) / this->Spacing[1] + 0.5
                            : static_cast<double>(this->VolumeHeight / this->Spacing[1] + 0.5f);
  // A zero y spacing makes the quotient non-finite, which gives h = 0. In the example above, h =
  // 400 and v = 200; with 500 rows (extent 0 .. 499), half = 250 and the range is 50 .. 449.
  const int h = std::isfinite(pixels) ? static_cast<int>(std::trunc(pixels)) : 0;
  const int v = static_cast<int>(h * 0.5);
  const int half = this->Dimensions[1] / 2;
  return {this->Extent[2] + half - v, this->Extent[3] - half + v + (h % 2 != 0 ? 1 : 0)};
}

double CQlmResliceGeometry::ColumnPosition(int column) const {
  // The position in mm of the column relative to the volume centre, so column 0 lies at the
  // origin's offset from that centre.
  return static_cast<double>(this->Origin[0] - this->GetVolumeCentre()[0]) +
         column * static_cast<double>(this->Spacing[0]);
}

double CQlmResliceGeometry::RowPosition(int row) const {
  return static_cast<double>(this->Origin[1] - this->GetVolumeCentre()[1]) +
         row * static_cast<double>(this->Spacing[1]);
}

QlmImageSampler::Plane CQlmResliceGeometry::MakePlane(const double matrix[16], bool flipY) const {
  vtkNew<vtkMatrix4x4> placement;
  placement->DeepCopy(matrix);
  // The flip is applied to the placement alone, before the centre translation is prepended.
  if (flipY) FlipMatrixY(placement);
  const float* centre = this->GetVolumeCentre();
  vtkNew<vtkTransform> transform;
  transform->Translate(centre[0], centre[1], centre[2]);
  transform->Concatenate(placement);
  const double spacing[3] = {this->Spacing[0], this->Spacing[1], this->Spacing[2]};
  // The plane's origin is measured from the centre in x and y; z is 0 because the samples lie in
  // the plane's own z = 0 layer.
  const double origin[3] = {this->Origin[0] - centre[0], this->Origin[1] - centre[1], 0.0};
  return this->Sampler->MakePlane(transform->GetMatrix(), spacing, origin);
}

void CQlmResliceGeometry::SampleRows(const QlmImageSampler::Plane& plane, Range rows, Range columns, uint16_t* out,
                                     long stride) const {
  // Empty ranges return before touching Sampler, so they need no sampler.
  if (columns.Count() == 0 || rows.Count() == 0) return;
  this->Sampler->SampleRows(plane, rows.First, rows.Last, columns.First, columns.Last, out, stride);
}

void CQlmResliceGeometry::FlipMatrixY(vtkMatrix4x4* matrix) {
  // The matrix is rebuilt from its position and rotation angles alone, so any scale or shear it
  // held is lost; y is negated and the Z angle becomes 180 minus itself.
  vtkNew<vtkTransform> decomposition;
  decomposition->SetMatrix(matrix);
  float position[3], angles[3];
  decomposition->GetPosition(position);
  decomposition->GetOrientation(angles);
  vtkNew<vtkTransform> rebuilt;
  rebuilt->Translate(position[0], -position[1], position[2]);
  rebuilt->RotateY(angles[1]);
  rebuilt->RotateZ(180.0f - angles[2]);
  rebuilt->RotateX(angles[0]);
  matrix->DeepCopy(rebuilt->GetMatrix());
}
