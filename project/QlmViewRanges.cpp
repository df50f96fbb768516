/*
 * Checks values read from a project file against fixed ranges. Each check returns false for
 * anything outside its range, including NaN and infinities, because every bound test is written as
 * a comparison that NaN fails. Scalar checks all go through the one Within template. The camera
 * checks first require every camera value and the shown extent to be finite and positive, then
 * compare scales and distances with Reach times the largest side. The placement checks turn a 4 x
 * 4 row-major matrix into axis-aligned bounds or a signed scale. No state is kept, so the calls
 * may come in any order.
 */
#include "project/QlmViewRanges.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace QlmViewRanges {

namespace {

// Written so that NaN lies outside.
template <typename T>
bool Within(T value, T lowest, T highest) {
  // Both ends are inclusive. A NaN value, lowest or highest fails, and a range whose lowest lies
  // above its highest accepts nothing.
  return value >= lowest && value <= highest;
}

template <size_t N>
bool AllFinite(const double (&values)[N]) {
  return std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); });
}

bool IsFinite(const CQlmViewState::Camera& camera) {
  return AllFinite(camera.Position) && AllFinite(camera.FocalPoint) && AllFinite(camera.ViewUp) &&
         std::isfinite(camera.ParallelScale);
}

double Length(const double (&v)[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

bool IsCurveCount(int32_t count, int32_t mostCurves) { return Within(count, MinimumCurves, mostCurves); }

bool IsCurveSpacing(float spacing) { return Within(spacing, MinimumCurveSpacing, MaximumCurveSpacing); }

bool IsSectionWidth(float width, float largestWidth) { return width > 0.0f && width <= largestWidth; }

bool IsSectionSpacing(float spacing) { return Within(spacing, MinimumSectionSpacing, MaximumSectionSpacing); }

bool IsThickness(float thickness) { return Within(thickness, MinimumThickness, MaximumThickness); }

bool IsThickMode(int32_t mode) { return Within(mode, 0, MaximumThickMode); }

bool IsFlag(int32_t flag) { return flag == 0 || flag == 1; }

bool IsColour(const float (&colour)[3]) {
  return std::all_of(std::begin(colour), std::end(colour), [](float part) { return Within(part, 0.0f, 1.0f); });
}

bool IsGreyWindow(float minimum, float maximum) {
  // The strict less-than also rejects a window without width, such as 100 to 100.
  return Within(minimum, LowestGrey, HighestGrey) && Within(maximum, LowestGrey, HighestGrey) && minimum < maximum;
}

bool IsIndex(int32_t index, int highest) { return Within(index, 0, highest); }

bool IsViewCamera(const CQlmViewState::Camera& camera, const double bounds[4], const double clipping[2]) {
  // A zero or negative side (reversed bounds) or an infinite difference fails the check below,
  // before any distance is compared.
  const double side = std::max(bounds[1] - bounds[0], bounds[3] - bounds[2]);
  if (!IsFinite(camera) || !(std::isfinite(side) && side > 0.0)) return false;
  const double* focus = camera.FocalPoint;
  const double* position = camera.Position;
  // Coordinates of a picture a few hundred millimetres across: a micrometre is no offset.
  const double tolerance = 1.0e-6 * side;
  // The picture lies at z = 0, so position[2] is the distance to the picture plane. For example,
  // with a position at z 500, a focus at z 0 and clipping (1, 1000), both distances are 500 and
  // pass.
  const double focusDistance = position[2] - focus[2];
  return camera.ParallelScale > 0.0 && camera.ParallelScale <= Reach * side &&
         Within(focus[0], bounds[0] - side, bounds[1] + side) && Within(focus[1], bounds[2] - side, bounds[3] + side) &&
         std::fabs(position[0] - focus[0]) <= tolerance && std::fabs(position[1] - focus[1]) <= tolerance &&
         Within(focusDistance, clipping[0], clipping[1]) && Within(position[2], clipping[0], clipping[1]);
}

bool IsNearVolume(const double point[3], const float size[3]) {
  // NearMargin is a floor on the widening. For a 40 x 40 x 30 mm volume the side is 100, so x may
  // lie within -120 .. 120.
  const double side = std::max({double(size[0]), double(size[1]), double(size[2]), NearMargin});
  for (int axis = 0; axis < 3; ++axis) {
    if (!Within(point[axis], -(size[axis] / 2.0 + side), size[axis] / 2.0 + side)) return false;
  }
  return true;
}

bool BoundsWithinReach(const double bounds[6], const float size[3]) {
  const double side = std::max({size[0], size[1], size[2]});
  for (int axis = 0; axis < 3; ++axis) {
    // For a size of 100 x 80 x 60 the side is 100, so x may reach 50 + 10000 = 10050 mm on either
    // side of 0.
    const double reach = size[axis] / 2.0 + Reach * side;
    if (!Within(bounds[2 * axis], -reach, reach) || !Within(bounds[2 * axis + 1], -reach, reach)) return false;
  }
  return true;
}

bool PlacesWithinReach(const double matrix[16], const float size[3]) {
  const double side = std::max({size[0], size[1], size[2]});
  double bounds[6];
  for (int row = 0; row < 3; ++row) {
    const double* turn = matrix + 4 * row;
    // Each row maps the local box of half side `side` onto one axis. The sum of absolute entries
    // times the side is the farthest any corner reaches from the translation turn[3]. For an
    // identity rotation and a side of 100, the bounds are the translation plus or minus 100.
    const double extent = side * (std::fabs(turn[0]) + std::fabs(turn[1]) + std::fabs(turn[2]));
    bounds[2 * row] = turn[3] - extent;
    bounds[2 * row + 1] = turn[3] + extent;
  }
  return BoundsWithinReach(bounds, size);
}

double PlacementScale(const double matrix[16]) {
  double shortest = std::numeric_limits<double>::infinity();
  for (int column = 0; column < 3; ++column) {
    // Column `column` of the upper 3 x 3 block is the image of that local axis, read with the row
    // stride of 4.
    const double axis[3] = {matrix[column], matrix[4 + column], matrix[8 + column]};
    shortest = std::min(shortest, Length(axis));
  }
  const double* x = matrix;
  // The determinant of the upper 3 x 3 block: negative for a mirroring placement, 0 for a flat
  // one.
  const double volume = x[0] * (x[5] * x[10] - x[6] * x[9]) - x[1] * (x[4] * x[10] - x[6] * x[8]) +
                        x[2] * (x[4] * x[9] - x[5] * x[8]);
  // For diagonal scales 2, 3 and -1, shortest is 1 and the volume is -6, so the result is -1.
  return volume > 0.0 ? shortest : volume < 0.0 ? -shortest : 0.0;
}

bool IsCamera3D(const CQlmViewState::Camera& camera, const double bounds[6]) {
  const double side = std::max({bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4]});
  if (!IsFinite(camera) || !(std::isfinite(side) && side > 0.0)) return false;
  double direction[3];
  for (int axis = 0; axis < 3; ++axis) {
    const double reach = Reach * side;
    if (!Within(camera.FocalPoint[axis], bounds[2 * axis] - reach, bounds[2 * axis + 1] + reach)) return false;
    // The direction from the position to the focal point. Its length is the stand-off distance
    // tested below.
    direction[axis] = camera.FocalPoint[axis] - camera.Position[axis];
  }
  const double* up = camera.ViewUp;
  // up x direction has length |up| |direction| sin(angle), so the test below rejects a view up
  // within about 1e-6 rad of the line of view. A zero view up fails as well, because 0 > 0 is
  // false.
  const double across[3] = {up[1] * direction[2] - up[2] * direction[1], up[2] * direction[0] - up[0] * direction[2],
                            up[0] * direction[1] - up[1] * direction[0]};
  const double distance = Length(direction);
  return camera.ParallelScale > 0.0 && camera.ParallelScale <= Reach * side && distance > 0.0 &&
         distance <= Reach * side && Length(across) > 1.0e-6 * distance * Length(camera.ViewUp);
}

bool IsPaneSize(double size, int extent, int minimum) {
  // Both ends are inclusive, so a pane may fill the whole extent. If minimum exceeds extent, no
  // size passes.
  return Within(size, double(minimum), double(extent));
}

}  // namespace QlmViewRanges
