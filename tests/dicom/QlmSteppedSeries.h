#pragma once
// The plain test series with its positions written as scanners write those
// of thin slices: slice k at z = First + the steps below it, each Step, or
// EndStep for the first and the last EndSteps of them (steps that change
// along the series), moved by up to Jitter either way, and by Lift from
// slice LiftFrom on, written with Decimals decimals by pydicom; the slices
// Missing (neither the first nor the last) left out. Slice k keeps the head
// CT region's slice k (QlmJawRegion).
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
  double EndStep = 0;
  int EndSteps = 0;

  // The z position slice k is written with.
  std::string Z(int k) const;
  // Writes the slices kept into `folder` (made when missing), as the plain
  // series names them (sliceNN.dcm); false when pydicom did not write them.
  bool Write(const std::string& folder) const;
  // The planes of a volume that holds every slice at its place on steps of
  // the finer of Step and EndStep, from slice 0's (the places between them
  // filled); whether slice k was written at `plane`.
  int Planes() const;
  bool Read(int plane) const;
  // What such a volume holds at voxel (x, y) of `plane`, HU + 1024: the
  // region's slice written there, else the linear interpolation between the
  // slices written on either side, by their places.
  double Expected(int x, int y, int plane) const;
  // The file of slice k in `folder`.
  static std::string File(const std::string& folder, int k);

private:
  // How many of the steps below slice k are EndStep; slice k's place.
  int EndStepsBelow(int k) const;
  int Place(int k) const;
};
