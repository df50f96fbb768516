// The closed part of a cut's outline: its loops enclose, whatever runs of
// segments hang loose from them or lie beside them; ends within half a
// pixel of each other meet; a loop drawn in many tiny segments stays one.
#include <gtest/gtest.h>

#include <vector>

#include "views/QlmClosedOutline.h"

namespace {

using Point = QlmClosedOutline::Point;
using Polyline = std::vector<Point>;

// Each run's consecutive points make a segment.
std::vector<QlmClosedOutline::Segment> Segments(const std::vector<Polyline>& runs) {
  std::vector<QlmClosedOutline::Segment> segments;
  for (const Polyline& run : runs) {
    for (size_t k = 0; k + 1 < run.size(); ++k) segments.push_back({run[k], run[k + 1]});
  }
  return segments;
}

// The square of side 40 around (0, 0), from its lower left corner round, in `steps` segments a side.
Polyline Square(int steps = 1, Point end = {-20, -20}) {
  const Point corners[] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, end};
  Polyline run;
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < steps; ++k) {
      const double t = double(k) / steps;
      run.push_back({corners[side][0] + t * (corners[side + 1][0] - corners[side][0]),
                     corners[side][1] + t * (corners[side + 1][1] - corners[side][1])});
    }
  }
  run.push_back(end);
  return run;
}

TEST(QlmClosedOutlineTest, LoopsEncloseAndLooseRunsNeitherCloseNorOpenThem) {
  const struct {
    const char* Name;
    std::vector<Polyline> Runs;
    bool EnclosesTheMiddle;
  } cases[] = {
      {"a square", {Square()}, true},
      {"a square in two runs meeting at repeated points",
       {{{-20, -20}, {20, -20}, {20, 20}}, {{20, 20}, {-20, 20}, {-20, -20}}},
       true},
      {"a square whose ends lie 0.4 pixels apart", {Square(1, {-19.6, -20})}, true},
      {"a square whose ends lie 0.6 pixels apart", {Square(1, {-19.4, -20})}, false},
      {"a square with a flap folded in from a corner across the middle's row", {Square(), {{20, 20}, {10, -5}}}, true},
      {"a square with a loose fold lying across the middle's row", {Square(), {{10, -5}, {12, 0}, {15, 5}}}, true},
      {"a square with a folded flap of two segments", {Square(), {{20, 20}, {5, -3}, {8, -8}}}, true},
      {"a square drawn in segments a tenth of a pixel long", {Square(400)}, true},
      {"an open square", {{{-20, 20}, {-20, -20}, {20, -20}, {20, 20}}}, false},
      {"an open square with a flap", {{{-20, 20}, {-20, -20}, {20, -20}, {20, 20}}, {{20, 20}, {10, -5}}}, false},
      {"no segments", {}, false},
  };
  for (const auto& c : cases) {
    const QlmClosedOutline outline(Segments(c.Runs));
    EXPECT_EQ(outline.Encloses(0.3, 0.2), c.EnclosesTheMiddle) << c.Name;
    EXPECT_FALSE(outline.Encloses(30.3, 0.2)) << c.Name << ", a point beside it";
  }
}

}  // namespace
