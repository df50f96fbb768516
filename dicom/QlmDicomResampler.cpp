/*
 * Resamples decoded slices into a voxel volume. Resample runs one task per output z-plane; each
 * task walks the plane's rows and columns and asks SliceSampler::At for every grid point. At finds
 * the two slices on either side of the point along the normal and blends their bilinear reads from
 * Sample. FillMissing works on a volume whose frames are already placed, filling each empty plane
 * between two placed frames voxel by voxel. The sampler keeps only references, so the geometry and
 * the stack must outlive the call.
 */
#include "dicom/QlmDicomResampler.h"

#include "platform/QlmParallelFor.h"
#include "platform/QlmWorkerProbe.h"

#include <algorithm>
#include <cmath>

namespace {

// Points this close (in pixels or slices) outside the stack's edge still
// read its edge: the grid's bounding box meets the edge up to rounding.
constexpr double EdgeTolerance = 1e-3;

class SliceSampler {
public:
  SliceSampler(const QlmDicomGeometry& geometry, std::span<const uint16_t> stack)
      : Geometry(geometry), Stack(stack) {}

  // The value of slice k at point x (projected onto the slice along the normal); false outside.
  bool Sample(int k, const std::array<double, 3>& x, double& value) const {
    const QlmDicomGeometry& g = this->Geometry;
    const std::array<double, 3>& p = g.Positions[k];
    const std::array<double, 3> d{x[0] - p[0], x[1] - p[1], x[2] - p[2]};
    // The offset is projected on the row direction and scaled to pixels: 3.0 mm along it at a
    // ColumnSpacing of 0.5 gives u = 6.
    double u = (d[0] * g.RowDirection[0] + d[1] * g.RowDirection[1] + d[2] * g.RowDirection[2]) / g.ColumnSpacing;
    double v = (d[0] * g.ColumnDirection[0] + d[1] * g.ColumnDirection[1] + d[2] * g.ColumnDirection[2]) / g.RowSpacing;
    if (u < -EdgeTolerance || v < -EdgeTolerance || u > g.Columns - 1 + EdgeTolerance || v > g.Rows - 1 + EdgeTolerance)
      return false;
    u = std::clamp(u, 0.0, g.Columns - 1.0);
    v = std::clamp(v, 0.0, g.Rows - 1.0);
    // Capping at Columns-2 keeps i+1 inside the row: in a 512-column slice, u = 511 gives i = 510
    // and fu = 1, so column 511 alone is read.
    const int i = std::min(static_cast<int>(u), g.Columns - 2 < 0 ? 0 : g.Columns - 2);
    const int j = std::min(static_cast<int>(v), g.Rows - 2 < 0 ? 0 : g.Rows - 2);
    const double fu = u - i, fv = v - j;
    const uint16_t* slice = this->Stack.data() + static_cast<size_t>(k) * g.Columns * g.Rows;
    const uint16_t* row0 = slice + static_cast<size_t>(j) * g.Columns + i;
    // With a single row or column, the same pixel is read twice, so the weights still add up to
    // one.
    const uint16_t* row1 = g.Rows > 1 ? row0 + g.Columns : row0;
    const int right = g.Columns > 1 ? 1 : 0;
    value = (1 - fv) * ((1 - fu) * row0[0] + fu * row0[right]) + fv * ((1 - fu) * row1[0] + fu * row1[right]);
    return true;
  }

  // The value at point x; 0 outside the stack.
  uint16_t At(const std::array<double, 3>& x) const {
    const QlmDicomGeometry& g = this->Geometry;
    const double d = x[0] * g.Normal[0] + x[1] * g.Normal[1] + x[2] * g.Normal[2];
    const std::vector<double>& at = g.Distances;
    // The tolerance scales with the mean slice gap: distances 0..99 over 100 slices give a gap of
    // 1 and a tolerance of 0.001. The division needs at least two distances.
    const double tolerance = EdgeTolerance * (at.back() - at.front()) / (at.size() - 1);
    if (d < at.front() - tolerance || d > at.back() + tolerance) return 0;
    // k is the last slice at or below d, clamped so that k+1 exists: d equal to the last distance
    // gives k = size-2 and t = 1.
    const int k = std::clamp(static_cast<int>(std::upper_bound(at.begin(), at.end(), d) - at.begin()) - 1, 0,
                             static_cast<int>(at.size()) - 2);
    const double t = std::clamp((d - at[k]) / (at[k + 1] - at[k]), 0.0, 1.0);
    double low = 0, high = 0;
    const bool hasLow = this->Sample(k, x, low), hasHigh = this->Sample(k + 1, x, high);
    // A point on a slice's plane reads that slice alone, whether or not the
    // slice beyond it (shifted by a tilt) reaches the point.
    if (!hasLow && !(hasHigh && 1 - t <= EdgeTolerance)) return 0;
    if (!hasHigh && !(hasLow && t <= EdgeTolerance)) return 0;
    // Reached only when the point lies on slice k+1's plane, so that slice is read alone.
    if (!hasLow) return static_cast<uint16_t>(std::nearbyint(high));
    if (!hasHigh) return static_cast<uint16_t>(std::nearbyint(low));
    return static_cast<uint16_t>(std::nearbyint((1 - t) * low + t * high));
  }

private:
  const QlmDicomGeometry& Geometry;
  std::span<const uint16_t> Stack;
};

}  // namespace

void QlmDicomResampler::Resample(const QlmDicomGeometry& geometry, std::span<const uint16_t> stack,
                                 std::span<uint16_t> voxels, const std::function<void(int)>& done) {
  const SliceSampler sampler(geometry, stack);
  const std::array<int, 3>& n = geometry.Dimensions;
  QlmParallelFor::Run(
      n[2],
      [&](int z) {
        QlmWorkerProbe::Begin();
        // Each task writes only its own z-plane of the output, so parallel tasks never write the
        // same voxels.
        uint16_t* out = voxels.data() + static_cast<size_t>(z) * n[0] * n[1];
        // On the axis-aligned grid, each coordinate is Origin plus index times Spacing, so only z
        // is fixed for the whole task.
        std::array<double, 3> x{0, 0, geometry.Origin[2] + z * geometry.Spacing[2]};
        for (int y = 0; y < n[1]; ++y) {
          x[1] = geometry.Origin[1] + y * geometry.Spacing[1];
          for (int i = 0; i < n[0]; ++i) {
            x[0] = geometry.Origin[0] + i * geometry.Spacing[0];
            *out++ = sampler.At(x);
          }
        }
      },
      done);
}

void QlmDicomResampler::FillMissing(const QlmDicomGeometry& geometry, std::span<uint16_t> voxels) {
  const std::vector<int>& places = geometry.Places;
  const std::array<std::ptrdiff_t, 3>& steps = geometry.Steps;
  for (size_t k = 1; k < places.size(); ++k)
    for (int place = places[k - 1] + 1; place < places[k]; ++place) {
      // The weight is the missing plane's fraction of the way between the placed frames: frames at
      // places 2 and 5 give t = 1/3 at place 3.
      const double t = static_cast<double>(place - places[k - 1]) / (places[k] - places[k - 1]);
      uint16_t* const out = voxels.data() + geometry.Start + place * steps[2];
      // These offsets reach from the missing voxel to the same row and column in the frames below
      // and above it, so one pointer serves all three reads.
      const std::ptrdiff_t below = (places[k - 1] - place) * steps[2], above = (places[k] - place) * steps[2];
      for (int row = 0; row < geometry.Rows; ++row)
        for (int column = 0; column < geometry.Columns; ++column) {
          uint16_t* const voxel = out + row * steps[1] + column * steps[0];
          voxel[0] = static_cast<uint16_t>(std::nearbyint((1 - t) * voxel[below] + t * voxel[above]));
        }
    }
}
