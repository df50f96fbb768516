#pragma once
// A series read into the program's frame and values: x toward the patient's
// left, y posterior, z superior (LPS), x fastest; unsigned 16-bit CT numbers,
// HU + 1024, clamped to 0 .. 65535.
#include "platform/QlmVoxelBuffer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct QlmDicomVolume {
  std::array<int, 3> Dimensions{};
  std::array<double, 3> Spacing{};   // mm
  std::array<double, 3> Origin{};    // centre of voxel 0 in patient coordinates (LPS), mm
  QlmVoxelBuffer Voxels;             // out of the reach of children forked while it lives
  std::vector<std::string> Warnings; // what was resampled or replaced, in Portuguese

  uint16_t At(int x, int y, int z) const {
    return this->Voxels[(static_cast<size_t>(z) * this->Dimensions[1] + y) * this->Dimensions[0] + x];
  }
};
