#include "views/QlmClosedOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>

#include "views/QlmIndicatorGeometry.h"

namespace {

using Point = QlmClosedOutline::Point;
using Link = std::array<size_t, 2>;

// Loose ends this near are one point of the outline.
constexpr double SamePointPixels = 0.5;

// Each of `points` to the index of the point standing for it: `ends` that
// lie within SamePointPixels of each other (through chains of such ends)
// stand for one another; every other point stands for itself.
std::vector<size_t> JoinNearEnds(const std::vector<Point>& points, std::vector<size_t> ends) {
  std::vector<size_t> root(points.size());
  std::iota(root.begin(), root.end(), size_t{0});
  const auto find = [&root](size_t k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  std::sort(ends.begin(), ends.end(), [&points](size_t a, size_t b) { return points[a][0] < points[b][0]; });
  for (size_t a = 0; a < ends.size(); ++a) {
    const Point& p = points[ends[a]];
    for (size_t b = a + 1; b < ends.size() && points[ends[b]][0] - p[0] <= SamePointPixels; ++b) {
      const Point& q = points[ends[b]];
      if (std::hypot(q[0] - p[0], q[1] - p[1]) <= SamePointPixels) root[find(ends[b])] = find(ends[a]);
    }
  }
  for (size_t k = 0; k < root.size(); ++k) root[k] = find(k);
  return root;
}

// The segments as links between their distinct end points, which go to `points`.
std::vector<Link> LinkPoints(const std::vector<QlmClosedOutline::Segment>& segments, std::vector<Point>& points) {
  std::map<Point, size_t> index;
  std::vector<Link> links;
  for (const auto& segment : segments) {
    Link link{};
    for (size_t end = 0; end < 2; ++end) {
      const auto [at, added] = index.try_emplace(segment[end], points.size());
      if (added) points.push_back(segment[end]);
      link[end] = at->second;
    }
    links.push_back(link);
  }
  return links;
}

// Drops, one after the other, the links at a point that only one link reaches.
void PeelLooseRuns(const std::vector<Link>& links, size_t pointCount, std::vector<bool>& kept) {
  std::vector<std::vector<size_t>> touching(pointCount);
  for (size_t k = 0; k < links.size(); ++k) {
    if (!kept[k]) continue;
    touching[links[k][0]].push_back(k);
    touching[links[k][1]].push_back(k);
  }
  std::vector<size_t> degree(pointCount);
  std::vector<size_t> loose;
  for (size_t n = 0; n < pointCount; ++n) {
    degree[n] = touching[n].size();
    if (degree[n] == 1) loose.push_back(n);
  }
  while (!loose.empty()) {
    const size_t n = loose.back();
    loose.pop_back();
    if (degree[n] != 1) continue;
    const size_t k = *std::find_if(touching[n].begin(), touching[n].end(), [&kept](size_t s) { return kept[s]; });
    kept[k] = false;
    degree[n] = 0;
    const size_t other = links[k][0] == n ? links[k][1] : links[k][0];
    if (--degree[other] == 1) loose.push_back(other);
  }
}

}  // namespace

QlmClosedOutline::QlmClosedOutline(const std::vector<Segment>& segments) {
  std::vector<Point> points;
  std::vector<Link> links = LinkPoints(segments, points);
  std::vector<size_t> degree(points.size());
  for (const Link& link : links) {
    ++degree[link[0]];
    ++degree[link[1]];
  }
  std::vector<size_t> ends;
  for (size_t n = 0; n < points.size(); ++n) {
    if (degree[n] % 2 == 1) ends.push_back(n);
  }
  const std::vector<size_t> root = JoinNearEnds(points, ends);
  std::vector<bool> kept(links.size());
  for (size_t k = 0; k < links.size(); ++k) {
    links[k] = {root[links[k][0]], root[links[k][1]]};
    kept[k] = links[k][0] != links[k][1];
  }
  PeelLooseRuns(links, points.size(), kept);
  for (size_t k = 0; k < segments.size(); ++k) {
    if (kept[k]) this->Loops.push_back(segments[k]);
  }
}

bool QlmClosedOutline::Encloses(double x, double y) const {
  bool inside = false;
  for (const auto& [a, b] : this->Loops) {
    if (QlmIndicatorGeometry::CrossesRayToRight(x, y, a.data(), b.data())) inside = !inside;
  }
  return inside;
}
