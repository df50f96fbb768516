#pragma once
// The limits of the DICOM import's processes, in one place; what runs where,
// and why, is in docs/dicom-import-processes.md.
#include <chrono>
#include <cstddef>

namespace QlmDicomLimits {

// Most time one item of a child process (a file's header, a file's or a
// range of frames' decoding) may take before its child is stopped.
inline constexpr std::chrono::seconds ChildTime{60};

// Most time the window's reading process (QuorvantileImport --dicom-serve)
// may say nothing before the window stops it: longer than an item may take,
// which its children say nothing during.
inline constexpr std::chrono::seconds Silence{90};
static_assert(Silence > ChildTime);

// Memory a child may take for one file's header: a damaged length asks for
// more and is refused (std::bad_alloc) instead.
inline double HeaderMemory(double fileBytes) { return 64.0 * (1 << 20) + 8 * fileBytes; }

// Memory a child may take for one file's decoding into `outputBytes` of the
// volume: the file read whole, the codec's buffers, the frames decoded and
// their way back.
inline double DecodeMemory(double fileBytes, double outputBytes) {
  return 128.0 * (1 << 20) + 4 * fileBytes + 3 * outputBytes;
}

// The frames of a multi-frame file are decoded in ranges of at most this
// many bytes of the volume, each an item of the children.
inline constexpr double FrameRangeBytes = 16 << 20;

// Most times a signal from outside (the system's, out of memory; a user's)
// may stop the child on one item: each time the item is worked again in a
// new child; stopped this many times, the reading stops, saying so.
inline constexpr int OutsideStops = 3;

// A child's pipe holds this much, so that a range's result rarely waits for
// the parent to read.
inline constexpr int ChildPipeBytes = 1 << 20;

// A read's voxels cross the shared file from the reading process to the
// window in parts of this many bytes, each let go by the side that had it
// once the other side has it.
inline constexpr size_t VoxelPartBytes = 32 << 20;

}  // namespace QlmDicomLimits
