#pragma once
// Samples a one-component 16-bit volume at continuous positions with the
// arithmetic of vtkImageReslice (trilinear or tricubic interpolation, a border of
// half a voxel, background 0 outside it, rounding to the nearest integer,
// clamping after cubic overshoot), so a direct resampling gives the very voxels
// that a vtkImageReslice pipeline gives without building one per plane.
//
// A sampler only reads the volume: one sampler may serve many threads at once.
// It holds the voxels' array, which lives while it does (the volume may go or
// take new voxels meanwhile); the voxels must stay unchanged while it is used.
//
// Linear rows that lie at one volume height (the vertical planes of the
// panoramic and the sections) are sampled several columns at a time with the
// vector unit when the processor has AVX2 (QlmVectorUnit), in double precision with the
// rounding steps of the one-sample path, so the voxels are the same either way.
// Cubic rows at one volume height go likewise, their x and y weights kept for
// every row at the same place in x and y, each slice's x-weighted sums for the
// rows that read that slice too.
#include <vtkSmartPointer.h>

#include <cstdint>

class vtkDataArray;
class vtkImageData;
class vtkMatrix4x4;

class QlmImageSampler {
public:
  enum class Interpolation { Linear, Cubic };

  // An output grid mapped into the volume's continuous index space: the output
  // index (x, y, 0) samples the volume at Origin + y * YAxis + x * XAxis.
  struct Plane {
    double Origin[3];
    double XAxis[3];
    double YAxis[3];
  };

  // A volume that is null or not one component of VTK_SHORT or
  // VTK_UNSIGNED_SHORT gives a sampler that is not valid.
  QlmImageSampler(vtkImageData* volume, Interpolation mode);

  bool IsValid() const { return this->Scalars != nullptr; }
  int GetScalarType() const { return this->ScalarType; }

  // The grid that vtkImageReslice samples with this reslice transform (a
  // vtkTransform's matrix), no reslice axes, and this output spacing and origin.
  // Builds the matrix with vtkTransform as vtkImageReslice does, so call it on
  // one thread at a time.
  Plane MakePlane(vtkMatrix4x4* resliceTransform, const double outputSpacing[3], const double outputOrigin[3]) const;

  // Row y of the plane, columns x0 .. x1 (output indices), into out[0 .. x1 - x0]
  // as the volume's 16-bit patterns. Needs a valid sampler.
  void SampleRow(const Plane& plane, int y, int x0, int x1, uint16_t* out) const;
  // Rows y0 .. y1 likewise, each row `stride` values after the one before.
  void SampleRows(const Plane& plane, int y0, int y1, int x0, int x1, uint16_t* out, long stride) const;

  // What a row of samples reduces to, each sample read as an unsigned 16-bit number.
  struct RowTotals {
    uint64_t Sum = 0;
    uint16_t Maximum = 0;
  };
  // The sum and maximum of row y of the plane, columns x0 .. x1, without
  // storing the samples. Needs a valid sampler.
  RowTotals SumRow(const Plane& plane, int y, int x0, int x1) const;
  // Rows y0 .. y1 likewise, into totals[0 .. y1 - y0].
  void SumRows(const Plane& plane, int y0, int y1, int x0, int x1, RowTotals* totals) const;

  // One sample at a continuous index position. Needs a valid sampler.
  uint16_t SampleAt(const double index[3]) const;

private:
  struct LevelGroup;
  struct CubicGroup;

  template <class T, Interpolation Mode>
  uint16_t Sample(const double point[3]) const;
  template <class T, Interpolation Mode, class Sink>
  void SampleEachOf(const double row[3], const Plane& plane, int x0, int x1, Sink& sink) const;
  template <class SinkFor>
  void Dispatch(const Plane& plane, int y0, int y1, int x0, int x1, SinkFor sinkFor) const;
  template <class T, class SinkFor>
  void SampleRowsOf(const Plane& plane, int y0, int y1, int x0, int x1, SinkFor sinkFor) const;
  // Zeros for a level row beyond the volume's ends; false for a row within them.
  template <class Group, class Sink>
  bool PutZerosBeyondEnds(const double row[3], const Group* groups, int groupCount, Sink& sink) const;
  // Zeros or one sample at a time for a group of a level row that is not
  // inside the volume with all its neighbours; false for one that is.
  template <class T, Interpolation Mode, class Group, class Sink>
  bool SampleUnlessInterior(const double row[3], const Plane& plane, const Group& group, Sink& sink) const;
  // A linear row at one volume height (the plane's x axis is level) goes four
  // columns at a time: first their places in x and y, then the samples of a
  // row at those places. keptSlice: the slice whose sums the groups hold from
  // the row before, updated for the row after.
  void PlaceLevelGroups(const double row[3], const Plane& plane, int x0, int x1, LevelGroup* groups) const;
  template <class T, class Sink>
  void SampleLevelRow(const double row[3], const Plane& plane, LevelGroup* groups, int groupCount, int& keptSlice,
                      Sink& sink) const;

  // A cubic row at one volume height, four columns at a time likewise. slotSlices:
  // the slice whose x-weighted sums each of the groups' four slots holds.
  void PlaceCubicGroups(const double row[3], const Plane& plane, int x0, int x1, CubicGroup* groups) const;
  template <class T, class Sink>
  void SampleCubicLevelRow(const double row[3], const Plane& plane, CubicGroup* groups, int groupCount,
                           int slotSlices[4], Sink& sink) const;

  vtkSmartPointer<vtkDataArray> Voxels;
  const void* Scalars = nullptr;
  int ScalarType = 0;
  Interpolation Mode = Interpolation::Linear;
  int Extent[6] = {0, -1, 0, -1, 0, -1};
  long long Increments[3] = {1, 0, 0};
  double Bounds[6] = {};
  double Spacing[3] = {1.0, 1.0, 1.0};
  double VolumeOrigin[3] = {};
  // Voxel indices within two slices fit 32-bit vector lanes.
  bool SlicesFitLanes = false;
};
