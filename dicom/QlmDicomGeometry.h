#pragma once
// How the sorted frames of a series form one volume in the program's frame
// (LPS, axis-aligned voxels): checked, then mapped exactly (a permutation and
// flips of the axes) when the frames are axis-aligned, lie on equal steps and
// are stacked along their normal, the places between them filled: up to
// MostMissing missing slices in a row, and the places between the frames of
// a stretch of coarser steps (steps that change along the series); or else
// resampled onto an axis-aligned grid (gantry tilt, oblique planes, uneven
// spacing); with a message saying what was done.
//
// On equal steps: every position lies within a tolerance of a line of
// equal steps (the line whose farthest position is nearest), which explains
// positions rounded where they are written (to the coarsest decimal that all
// of them hold) and a scanner's jitter. The steps are those of most frames,
// else the coarsest step on whose whole multiples every frame lies (the
// finest step, or a whole part of it), as long as the places it fills do
// not outnumber the frames. The frames take their places on that line by
// whole steps, so that every frame read has a plane of the volume, however
// its positions round.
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
  // Whether two frames are of one stack: one size, pixel spacing and orientation.
  static bool SameStack(const QlmDicomFrame& a, const QlmDicomFrame& b);
  // Its first frame, what the frames are sorted, sized and checked by.
  // Frames must not be empty.
  static const QlmDicomFrame& Reference(const std::vector<QlmDicomFrame>& frames);
  // Sorts frames by their position along the normal of the reference's
  // orientation; ties keep file and frame order.
  static void Sort(std::vector<QlmDicomFrame>& frames);
  // The spacing along the normal that the volume of the sorted frames gets,
  // as the geometry plans it: the step of the line of equal steps that holds
  // them, else the mean step from the first to the last; 0 with fewer than
  // 2 frames.
  static double SliceSpacing(const std::vector<QlmDicomFrame>& sortedFrames);

  // Checks that the sorted frames form one volume and plans the mapping.
  // Throws QlmDicomError naming the files: fewer than 3 frames, frames of
  // another size, spacing or orientation than the stack of most frames,
  // duplicated positions, a gap of more than MostMissing slices (a stretch
  // of coarser steps is no gap), a broken size (no rows or columns),
  // orientation or spacing. A gap names the files of `leftOut` (the frames
  // the scan left out of the series, QlmDicomSeries::LeftOutFrames) that
  // stand in it.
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
  // A jump of more than one place between neighbouring frames.
  struct Jump {
    size_t Above = 0;  // the frame above it
    int Width = 0;     // in places
    // The slices missing there, of the steps beside it; 0 for a step of a
    // stretch of coarser steps: a neighbouring jump as wide, and no file
    // left out standing in it.
    int Missing = 0;
    int Beside = 1;  // the places of the narrower jump beside it
  };

  // The frames of each stack (one size, pixel spacing and orientation), by
  // their indices, in the order of their first frames.
  static std::vector<std::vector<size_t>> Stacks(const std::vector<QlmDicomFrame>& frames);
  // Refuses frames of which no stack is larger than every other, naming
  // each of the largest (`names`, of each frame) with its size.
  static void CheckTie(const std::vector<QlmDicomFrame>& frames, const std::vector<std::string>& names);
  void Check(const std::vector<QlmDicomFrame>& frames);
  void CheckSteps(const std::vector<QlmDicomFrame>& frames);
  // Places the frames on equal steps (Places, Step, FirstDistance,
  // Tolerance, Farthest, Even); refuses a gap of more than MostMissing
  // slices (of an uneven series, counted on its finest step where it can).
  void Place(const std::vector<QlmDicomFrame>& frames, double precision, const std::vector<QlmDicomFrame>& leftOut);
  // The jumps between the frames at `places` (of each sorted frame).
  std::vector<Jump> JumpsOf(const std::vector<int>& places, const std::vector<QlmDicomFrame>& leftOut) const;
  // Notes the gaps and the stretches of coarser steps: a `straight` series
  // (neither tilted nor oblique) on equal steps has the places between its
  // frames filled, any other is resampled (Step from the first frame to the
  // last).
  void NoteSteps(const std::vector<QlmDicomFrame>& frames, bool straight, const std::vector<QlmDicomFrame>& leftOut);
  // Notes the stretch of coarser steps that starts at jumps[first]: the
  // places between its frames filled, or, with `resampled` (the end of the
  // sentence), resampled; returns its last jump.
  size_t NoteStretch(const std::vector<QlmDicomFrame>& frames, const std::vector<Jump>& jumps, size_t first,
                     double step, const std::string& resampled);
  // Notes what makes the steps uneven, on the line of `step`: gaps that are
  // no whole steps, steps that change along the series, positions off the
  // line. `resampled` ends each sentence.
  void NoteUneven(const std::vector<QlmDicomFrame>& frames, double step, const std::vector<QlmDicomFrame>& leftOut,
                  const std::string& resampled);
  // "Intervalo de <mm> entre as imagens <k - 1> e <k> (posições ...), onde
  // as outras distam <others> mm".
  std::string Interval(const std::vector<QlmDicomFrame>& frames, size_t k, double others) const;
  // " (<files> ficou de fora)": the files of `leftOut` that stand between
  // frames k - 1 and k; empty when none does.
  std::string LeftOutBetween(const std::vector<QlmDicomFrame>& leftOut, size_t k) const;
  bool NoteTilt(double precision);
  bool Aligned() const;
  void NoteOblique();
  // The axes permuted and flipped, the frames on their places.
  void PlanExact();
  void PlanResampled();

  // From Place: the step between places along Normal (of the line of equal
  // steps), the line's distance along Normal at place 0, how far the
  // positions may lie from it and how far the farthest does, and whether
  // the line holds them all.
  double Step = 0;
  double FirstDistance = 0;
  double Tolerance = 0;
  double Farthest = 0;
  bool Even = false;
};
