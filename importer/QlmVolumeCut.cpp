/*
 * Cuts a run of slices out of a volume already read whole, so narrowing the slices needs no second
 * reading. It rebuilds the geometry for the whole sorted frame list and for the kept frames alone.
 * It gives up when either is resampled, when their warnings differ, or when the whole's geometry
 * disagrees with the volume. Otherwise it finds where the part's origin falls in the whole's grid
 * and copies that block row by row.
 */
#include "importer/QlmVolumeCut.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dicom/QlmDicomGeometry.h"

bool QlmVolumeCut::Slices(const QlmDicomSeries& series, const QlmDicomVolume& whole, int first, int last,
                          QlmDicomVolume& part) {
  // The copy is sorted so that `first` and `last` count in the same order the volume was read in,
  // leaving `series` as it is.
  std::vector<QlmDicomFrame> frames = series.Frames;
  QlmDicomGeometry::Sort(frames);
  const QlmDicomGeometry all(frames, series.LeftOutFrames);
  // The numbering is 1-based with both ends included: first 2 and last 4 take frames[1] to
  // frames[3], three frames.
  const QlmDicomGeometry kept(std::vector<QlmDicomFrame>(frames.begin() + first - 1, frames.begin() + last),
                              series.LeftOutFrames);
  // A part that the reading would tell otherwise (a gap filled in one and not the other) is read.
  if (all.Resampled || kept.Resampled || all.Warnings != kept.Warnings || all.Dimensions != whole.Dimensions)
    return false;
  // The part's first voxel in the whole, axis by axis.
  std::array<size_t, 3> offset{};
  for (int axis = 0; axis < 3; ++axis) {
    // The origin gap is rounded to whole voxels: a z origin 6.25 mm past the whole's, at 0.625 mm
    // spacing, gives 10 slices.
    const long steps = std::lround((kept.Origin[axis] - whole.Origin[axis]) / whole.Spacing[axis]);
    if (steps < 0 || steps + kept.Dimensions[axis] > whole.Dimensions[axis]) return false;
    offset[axis] = static_cast<size_t>(steps);
  }
  QlmDicomVolume cut;
  cut.Dimensions = kept.Dimensions;
  cut.Spacing = kept.Spacing;
  cut.Origin = kept.Origin;
  cut.Warnings = whole.Warnings;
  const auto [columns, rows, slices] = cut.Dimensions;
  cut.Voxels = QlmVoxelBuffer(static_cast<size_t>(columns) * rows * slices);
  for (int z = 0; z < slices; ++z) {
    for (int y = 0; y < rows; ++y) {
      // The index is row-major with x fastest, so each copy takes one whole row of `columns`
      // voxels.
      const uint16_t* from = &whole.Voxels[((z + offset[2]) * whole.Dimensions[1] + y + offset[1]) *
                                               whole.Dimensions[0] + offset[0]];
      std::memcpy(&cut.Voxels[(static_cast<size_t>(z) * rows + y) * columns], from, sizeof(uint16_t) * columns);
    }
  }
  // `part` is assigned only here, after every check has passed.
  part = std::move(cut);
  return true;
}
