#pragma once
// Decodes the frames of one file through GDCM (every transfer syntax it
// holds a codec for), those of High-Throughput JPEG 2000 through OpenJPEG
// (QlmDicomHtj2kCodec), and writes them in the program's values: HU + 1024 from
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

  // What a decoding did: the values it clamped, and for each target, in
  // their order, why its frame could not be decoded (a sentence naming the
  // file, as QlmDicomDamage says it), or empty when it was.
  struct Outcome {
    Clamped Values;
    std::vector<std::string> Damaged;
    // For each target, what its values say beyond them (a Modality LUT
    // that covers none of them, as a sentence naming the file), or empty.
    std::vector<std::string> Notes;
  };

  // Decodes `file`, whose frames are `rows` x `columns`, into the targets;
  // a target whose frame is damaged is left as it was, and said. An
  // encapsulated frame is decoded from its own fragments (PS3.5 A.4),
  // wherever the file's offset tables or its frames' markers put them.
  // Throws QlmDicomDamage naming the file when it is damaged as a whole:
  // native pixel data of other than the bytes the header describes or that
  // the file does not hold whole, a size that the file's own bytes cannot
  // hold, fragments that do not make its frames. Throws QlmDicomError naming
  // the file for what it cannot decode: a syntax without a codec (named),
  // pixels of other than one sample of 8 or 16 bits.
  // Of a multi-frame file stored uncompressed only the targets' frames
  // (first to last of them) are read, so that its frames can be read in
  // ranges side by side. The elements after the pixel data are not read: a
  // file cut among them holds its image whole.
  // Runs in this process: a damaged file may abort it. QlmDicomVolumeReader
  // calls it in a child process (QlmDicomIsolation).
  static Outcome Decode(const std::string& file, int rows, int columns, const std::vector<Target>& targets);

  // The frames of `file` decoded for the targets, each rows x columns, one
  // after another, then the outcome, as bytes (for the way back from the
  // child process). A file damaged as a whole, or whose decoding failed or asked
  // for more memory than the process may take, has every target damaged.
  // Throws QlmDicomError as Decode does, and passes on an exception of the
  // program's own code (QlmDicomChildAbort::ProgramThrew), never the file's.
  static std::string DecodeToBytes(const std::string& file, int rows, int columns, std::vector<Target> targets);
  // Puts the frames of DecodeToBytes that were decoded in their targets and
  // their outcome in `outcome`; false when the bytes do not hold them all.
  static bool Place(const std::string& bytes, int rows, int columns, const std::vector<Target>& targets,
                    Outcome& outcome);
};
