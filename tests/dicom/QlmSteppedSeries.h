#pragma once
// The plain test series with its positions written as scanners write those
// of thin slices: slice k at z = First + k * Step, moved by up to Jitter
// either way, and by Lift from slice LiftFrom on, written with Decimals
// decimals by pydicom; the slices Missing (neither the first nor the last)
// left out. Slice k keeps the head CT region's slice k (QlmJawRegion).
#include <string>
#include <vector>

struct QlmSteppedSeries {
  double First = -37.0;
  double Step = 1.5;
  int Decimals = 1;
  double Jitter = 0;
  std::vector<int> Missing = {};
  double Lift = 0;
  int LiftFrom = 0;

  // The z position slice k is written with.
  std::string Z(int k) const;
  // Writes the slices kept into `folder` (made when missing), as the plain
  // series names them (sliceNN.dcm); false when pydicom did not write them.
  bool Write(const std::string& folder) const;
  // What the volume holds at voxel (x, y) of its slice k, HU + 1024: the
  // region's slice k where it was written, else the linear interpolation
  // between the slices written on either side.
  double Expected(int x, int y, int k) const;
  // The file of slice k in `folder`.
  static std::string File(const std::string& folder, int k);
};
