/*
 * Builds a pick's ordered pixel list ring by ring, shrinking h each step and skipping repeats by a
 * linear search.
 */
#include "views/QlmPickRing.h"

#include <algorithm>
#include <cmath>

std::vector<QlmPickRing::Pixel> QlmPickRing::Pixels(int x, int y, int radius) {
  std::vector<Pixel> pixels = {{x, y}};
  for (int r = 1; r <= radius; ++r) {
    int i = 0;
    int h = r;
    while (i <= h) {
      const Pixel step[8] = {{x + h, y - i}, {x + i, y - h}, {x - h, y - i}, {x - i, y - h},
                             {x - h, y + i}, {x - i, y + h}, {x + h, y + i}, {x + i, y + h}};
      for (const Pixel& pixel : step) {
        if (std::find(pixels.begin(), pixels.end(), pixel) == pixels.end()) pixels.push_back(pixel);
      }
      ++i;
      // Example r = 2: steps run with (i, h) = (0, 2), then (1, trunc(2 sin(acos 0.5))) = (1, 1);
      // then h = 0 ends the loop.
      const float ratio = std::min(static_cast<float>(i) / static_cast<float>(r), 1.0f);
      h = static_cast<int>(static_cast<float>(r) * std::sin(std::acos(ratio)));
    }
  }
  return pixels;
}
