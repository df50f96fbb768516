#pragma once
// Resamples a stack of decoded slices onto the axis-aligned grid a
// QlmDicomGeometry planned: each grid point falls between the two slices
// around it along their normal, is read bilinearly in both slice planes
// (where each slice actually lies, so a tilted stack is straightened) and
// interpolated linearly between them. Points outside the slices get 0.
// In a volume mapped without resampling, fills the slices missing between
// the slices placed.
#include "dicom/QlmDicomGeometry.h"

#include <cstdint>
#include <functional>
#include <span>

class QlmDicomResampler {
public:
  // `stack` holds the sorted slices, columns fastest; `voxels` the
  // geometry's voxel count. `done(z)` is called on the calling thread as
  // output slices finish.
  static void Resample(const QlmDicomGeometry& geometry, std::span<const uint16_t> stack, std::span<uint16_t> voxels,
                       const std::function<void(int)>& done);
  // `voxels` holds the geometry's volume, its frames placed at their
  // places: each place no frame takes gets, voxel by voxel, the linear
  // interpolation between the frames on either side of it.
  static void FillMissing(const QlmDicomGeometry& geometry, std::span<uint16_t> voxels);
};
