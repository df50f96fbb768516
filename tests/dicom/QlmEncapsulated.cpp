/*
 * Rewrites test files' pixel data through one inline pydicom script run as a shell command. The
 * script reads fragments, table kind and cut from its first three arguments, then takes the rest
 * as source and target pairs. For each pair it splits the source's frames, optionally shortens
 * one, encapsulates them again and saves the result to the target.
 */
#include "QlmEncapsulated.h"

#include "QlmCommandOutput.h"

namespace QlmEncapsulated {

void Write(const std::vector<std::pair<std::string, std::string>>& files, int fragments, Table table, int cut) {
  // Indexed by the Table enum's value, so its order must stay Basic, Empty, Extended.
  const char* tables[] = {"basic", "empty", "extended"};
  // For "extended", the script moves the offsets out of the Basic Offset Table into the Extended
  // Offset Table and sets that item's length to zero. A cut keeps len // 4 * 2 bytes, so a
  // 1000-byte frame keeps 500, always an even count.
  std::string command = std::string(R"(/usr/bin/python3 -c '
import sys
from struct import pack, unpack
from pydicom import dcmread
from pydicom.encaps import encapsulate, generate_pixel_data_frame
fragments, table, cut = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
for source, target in zip(sys.argv[4::2], sys.argv[5::2]):
    ds = dcmread(source)
    count = int(ds.get("NumberOfFrames", 1))
    frames = list(generate_pixel_data_frame(ds.PixelData, count))
    if cut >= 0:
        frames[cut] = frames[cut][: len(frames[cut]) // 4 * 2]
    data = encapsulate(frames, fragments, has_bot=table != "empty")
    if table == "extended":
        offsets = unpack(f"<{count}I", data[8 : 8 + 4 * count])
        data = data[:4] + pack("<I", 0) + data[8 + 4 * count :]
        ds.ExtendedOffsetTable = pack(f"<{count}Q", *offsets)
        ds.ExtendedOffsetTableLengths = pack(f"<{count}Q", *[len(frame) for frame in frames])
    ds.PixelData = data
    ds.save_as(target)
' )") + std::to_string(fragments) + " " + tables[static_cast<int>(table)] + " " + std::to_string(cut);
  // Paths go into the command inside single quotes, so no source or target may contain one.
  for (const auto& [source, target] : files) command += " '" + source + "' '" + target + "'";
  QlmCommandOutput(command);
}

}  // namespace QlmEncapsulated
