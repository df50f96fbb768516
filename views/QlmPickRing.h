#pragma once
// The pixels a pick tries, in order: the press, then the rings r = 1, 2, ...
// out to the interactor's pick search radius. A ring is walked from its four
// axis points towards its diagonals: step i tries the eight points at
// (+-h, -+i) and (+-i, -+h) around the press, right, below, left, below,
// left, above, right, above, then h shrinks to trunc(r sin(acos(i / r))).
// The first pixel that hits something decides the pick.
#include <array>
#include <vector>

namespace QlmPickRing {

using Pixel = std::array<int, 2>;

// (x, y) first, then the ring points out to `radius` pixels (none for 0),
// each pixel once, in the order tried.
std::vector<Pixel> Pixels(int x, int y, int radius);

}  // namespace QlmPickRing
