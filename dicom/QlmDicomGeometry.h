#pragma once
// How the sorted frames of a series form one volume in the program's frame
// (LPS, axis-aligned voxels): checked, then mapped exactly (a permutation and
// flips of the axes) when the frames are axis-aligned, evenly spaced and
// stacked along their normal, up to MostMissing missing slices in a row
// filled between their neighbours; or else resampled onto an axis-aligned
// grid (gantry tilt, oblique planes, uneven spacing); with a message saying
// what was done.
//
// Evenly spaced: every position lies within PositionTolerance of a line of
// equal steps (the line whose farthest position is nearest), which explains
// positions rounded where they are written (to the coarsest decimal that all
// of them hold) and a scanner's jitter. The
// frames take their places on that line by whole steps, so that every frame
// read has a plane of the volume, however its positions round.
#include "dicom/QlmDicomFrame.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class QlmDicomGeometry {
public:
  // Most slices missing in a row that the reading fills; a wider gap is refused.
  static constexpr int MostMissing = 2;

  // The indices, in order, of the frames of the stack that most frames form
  // (one size, pixel spacing and orientation): the first such stack among
  // equals.
  static std::vector<size_t> MainStack(const std::vector<QlmDicomFrame>& frames);
  // Its first frame, what the frames are sorted, sized and checked by.
  // Frames must not be empty.
  static const QlmDicomFrame& Reference(const std::vector<QlmDicomFrame>& frames);
  // Sorts frames by their position along the normal of the reference's
  // orientation; ties keep file and frame order.
  static void Sort(std::vector<QlmDicomFrame>& frames);
  // The step along the normal of the line of equal steps nearest the
  // sorted frames, neighbours a whole number of steps apart (the spacing the
  // volume gets when they are evenly spaced); 0 with fewer than 2 frames.
  static double SliceSpacing(const std::vector<QlmDicomFrame>& sortedFrames);

  // Checks that the sorted frames form one volume and plans the mapping.
  // Throws QlmDicomError naming the files: fewer than 3 frames, frames of
  // another size, spacing or orientation than the stack of most frames,
  // duplicated positions, a gap of more than MostMissing slices, a broken
  // size (no rows or columns), orientation or spacing. A gap names the
  // files of `leftOut` (the frames the scan left out of the series,
  // QlmDicomSeries::LeftOutFrames) that stand in it.
  explicit QlmDicomGeometry(const std::vector<QlmDicomFrame>& sortedFrames,
                            const std::vector<QlmDicomFrame>& leftOut = {});

  // The input stack: columns along RowDirection, rows along ColumnDirection.
  int Columns = 0, Rows = 0, Slices = 0;
  std::array<double, 3> RowDirection{}, ColumnDirection{}, Normal{};
  double ColumnSpacing = 0;  // mm between columns (along RowDirection)
  double RowSpacing = 0;     // mm between rows (along ColumnDirection)
  std::vector<std::array<double, 3>> Positions;  // of each sorted frame
  std::vector<double> Distances;                 // of each sorted frame along Normal
  // The place of each sorted frame on the equal steps, from 0: neighbours
  // one apart, more across missing slices.
  std::vector<int> Places;

  // The output volume.
  std::array<int, 3> Dimensions{};
  std::array<double, 3> Spacing{};
  std::array<double, 3> Origin{};
  bool Resampled = false;
  std::vector<std::string> Warnings;  // what the resampling does, and why

  // Without resampling: the output index of voxel (column, row) of the frame
  // at place p is Start + column * Steps[0] + row * Steps[1] + p * Steps[2];
  // the places no frame takes are missing slices, to be filled.
  std::ptrdiff_t Start = 0;
  std::array<std::ptrdiff_t, 3> Steps{};

  size_t GetVoxelCount() const {
    return static_cast<size_t>(this->Dimensions[0]) * this->Dimensions[1] * this->Dimensions[2];
  }

private:
  void Check(const std::vector<QlmDicomFrame>& frames);
  void CheckSteps(const std::vector<QlmDicomFrame>& frames);
  // How far from even steps the positions may lie, by their written precision.
  double PositionTolerance(const std::vector<QlmDicomFrame>& frames) const;
  // The frames' Places; refuses a gap of more than MostMissing slices.
  void Place(const std::vector<QlmDicomFrame>& frames);
  // Fits the line of equal steps nearest the frames on their places; whether
  // they lie on it, missing slices aside. Notes the gaps and uneven steps:
  // a `straight` series (neither tilted nor oblique) that lies on it has
  // its missing slices filled, any other is resampled.
  bool FitSteps(const std::vector<QlmDicomFrame>& frames, double precision, bool straight,
                const std::vector<QlmDicomFrame>& leftOut);
  // " (<files> ficou de fora)": the files of `leftOut` that stand between
  // frames k - 1 and k; empty when none does.
  std::string LeftOutBetween(const std::vector<QlmDicomFrame>& leftOut, size_t k) const;
  bool NoteTilt(double precision);
  bool Aligned() const;
  void NoteOblique();
  // The axes permuted and flipped, the frames on their places.
  void PlanExact();
  void PlanResampled();

  // From FitSteps: the step between places along Normal (of the line
  // fitted, or from the first frame to the last when resampled), and the
  // line's distance along Normal at place 0.
  double Step = 0;
  double FirstDistance = 0;
};
