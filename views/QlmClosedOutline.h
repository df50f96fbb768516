#pragma once
// The closed part of an outline drawn as separate line segments, as a cut of
// a mesh through a view's plane comes: segment ends that meet (within half a
// pixel) are joined, and runs of segments left with a loose end are peeled
// off, since they close nothing (the flaps and folds that a cut through an
// open or self-overlapping mesh leaves along its loops). A point is inside
// when a ray from it crosses what is left an odd number of times.
#include <array>
#include <vector>

class QlmClosedOutline {
public:
  using Point = std::array<double, 2>;
  using Segment = std::array<Point, 2>;

  explicit QlmClosedOutline(const std::vector<Segment>& segments = {});

  // Whether (x, y) lies inside the outline's loops; never when it has none.
  bool Encloses(double x, double y) const;

private:
  std::vector<Segment> Loops;
};
