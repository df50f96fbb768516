/*
 * Builds an 8-bit grey picture of one plane of a volume by walking its rows and columns and
 * mapping each voxel through a linear contrast window.
 */
#include "importer/QlmImportPicture.h"

#include <algorithm>
#include <array>

#include "dicom/QlmDicomVolume.h"

QlmImportPicture QlmImportPicture::Plane(const QlmDicomVolume& volume, int across, int index, int horizontal,
                                         bool highUp, double minimum, double maximum) {
  QlmImportPicture picture;
  if (volume.Voxels.empty() || maximum <= minimum) return picture;
  // The axes are 0, 1 and 2, so the one that is neither across nor horizontal is 3 minus the other
  // two: across 2 and horizontal 0 give vertical 1.
  const int vertical = 3 - across - horizontal;
  picture.Width = volume.Dimensions[horizontal];
  picture.Height = volume.Dimensions[vertical];
  picture.Aspect = volume.Spacing[vertical] / volume.Spacing[horizontal];
  picture.Grey.resize(static_cast<size_t>(picture.Width) * picture.Height);
  std::array<int, 3> voxel{};
  voxel[across] = std::clamp(index, 0, volume.Dimensions[across] - 1);
  for (int row = 0; row < picture.Height; ++row) {
    voxel[vertical] = highUp ? picture.Height - 1 - row : row;
    for (int column = 0; column < picture.Width; ++column) {
      voxel[horizontal] = column;
      const double level = (volume.At(voxel[0], voxel[1], voxel[2]) - minimum) / (maximum - minimum);
      // Example with minimum 0 and maximum 1000: a value of 500 gives 0.5, then 127.5 plus 0.5, so
      // 128; values outside the window clamp to 0 or 255.
      picture.Grey[static_cast<size_t>(row) * picture.Width + column] =
          static_cast<uint8_t>(std::clamp(level, 0.0, 1.0) * 255.0 + 0.5);
    }
  }
  return picture;
}
