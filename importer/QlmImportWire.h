#pragma once
// What the window and its reading process (QuorvantileImport --dicom-serve)
// say to each other. The request is one packet on the process's standard
// input; the answers are frames on its standard output, each a length and a
// packet that starts with its Kind: progress any number of times, then one
// result. A read's voxels go through a shared file (its descriptor 3), not
// the frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dicom/QlmDicomPacket.h"

struct QlmDicomSeries;

class QlmImportWire {
public:
  enum class Kind : uint8_t {
    Progress,  // the part done, 0 to 1
    Scanned,   // the messages, then the series found
    Volume,    // the volume's size, place, warnings and voxel count
    Refused,   // a Portuguese message: the scan or read refused
    NoMemory,  // no memory for the volume
    Fault,     // a Portuguese message: a fault of the program stopped the reading
  };

  // The descriptor of the read's voxels in the reading process; they cross
  // it in parts (QlmDicomLimits::VoxelPartBytes).
  static constexpr int VoxelFd = 3;

  // A frame of `kind` with `packet`'s bytes after it.
  static std::string Frame(Kind kind, const QlmDicomPacket& packet);
  // Takes the first whole frame off the front of `buffer` into `kind` and
  // `packet`; false when none is whole yet. Throws std::out_of_range when
  // the frame is not one.
  static bool Take(std::string& buffer, Kind& kind, QlmDicomPacket& packet);

  // A series, every field and frame, and back.
  static void Put(QlmDicomPacket& packet, const QlmDicomSeries& series);
  static void Get(QlmDicomPacket& packet, QlmDicomSeries& series);
};
