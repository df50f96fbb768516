#pragma once
// The arch edit of the benchmarks: the selected control point moved half a
// millimetre in y, back and forth from one move to the next, then the left
// button released on the axial view, whose style hands the release to the
// arch-curve tool (the thin panoramic and the sections are worked out anew).
class CQlmQuorvantile;

class QlmBenchArchPointMove {
public:
  // Needs the arch edited (move mode) with a point selected.
  void Move(CQlmQuorvantile& controller);

private:
  double Step = 0.5;
};
