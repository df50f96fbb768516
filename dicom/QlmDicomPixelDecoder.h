#pragma once
// Decodes the frames of one file through GDCM (every transfer syntax it
// holds a codec for) and writes them in the program's values: HU + 1024 from
// the stored values' rescale, clamped to 0 .. 65535 and counted, the Pixel
// Padding Value (up to the Pixel Padding Range Limit) at 0.
// MONOCHROME1 only says how a viewer shows the values, so it inverts nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QlmDicomPixelDecoder {
public:
  // Where one frame goes: the output index of pixel (column, row) is
  // Start + column * ColumnStep + row * RowStep in Voxels.
  struct Target {
    int FrameIndex = 0;
    double Slope = 1;
    double Intercept = 0;
    uint16_t* Voxels = nullptr;
    std::ptrdiff_t Start = 0;
    std::ptrdiff_t ColumnStep = 1;
    std::ptrdiff_t RowStep = 0;
  };

  // How many values the decoding clamped into the program's values:
  // below -1024 HU, above 64511 HU (padding values aside, which are air).
  struct Clamped {
    uint64_t Below = 0;
    uint64_t Above = 0;
  };

  // Decodes `file`, whose frames are `rows` x `columns`, into the targets.
  // Throws QlmDicomError naming the file: a syntax without a codec (named),
  // a damaged file, native pixel data of other than the bytes the header
  // describes or that the file does not hold whole, a size that the file's
  // own bytes cannot hold.
  // Of a multi-frame file stored uncompressed only the targets' frames
  // (first to last of them) are read, so that its frames can be read in
  // ranges side by side.
  // Runs in this process: a damaged file may abort it. QlmDicomVolumeReader
  // calls it in a child process (QlmDicomIsolation).
  static Clamped Decode(const std::string& file, int rows, int columns, const std::vector<Target>& targets);

  // The frames of `file` for the targets, each rows x columns, one after
  // another, then what was clamped, as bytes (for the way back from the
  // child process).
  static std::string DecodeToBytes(const std::string& file, int rows, int columns, std::vector<Target> targets);
  // Puts the frames of DecodeToBytes in their targets and adds what was
  // clamped to `clamped`; false when the bytes do not hold them all.
  static bool Place(const std::string& bytes, int rows, int columns, const std::vector<Target>& targets,
                    Clamped& clamped);
};
