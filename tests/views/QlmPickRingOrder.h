#pragma once
// The pixels a press in a 2D view tries, in order, out to the search radius
// 2 that the views get: the press's pixel; 1 pixel right, below, left,
// above; 2 pixels right, below, left, above; then the diagonal neighbours
// right below, left below, left above, right above. Offsets in display
// pixels (y upwards); the set is the same with y downwards.
namespace QlmPickRingOrder {

inline constexpr int Offsets[13][2] = {{0, 0},  {1, 0}, {0, -1}, {-1, 0},  {0, 1},  {2, 0}, {0, -2},
                                       {-2, 0}, {0, 2}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};

// Whether a press on (x, y) reaches a pixel for which `shows(x, y)` holds.
template <class Shows>
bool Reaches(int x, int y, Shows shows) {
  for (const auto& [dx, dy] : Offsets) {
    if (shows(x + dx, y + dy)) return true;
  }
  return false;
}

}  // namespace QlmPickRingOrder
