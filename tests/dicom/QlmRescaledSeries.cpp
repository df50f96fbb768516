/*
 * Rewrites slices of a test series with pydicom by running inline Python scripts through
 * QlmCommandOutput, their arguments given on the command line. Write copies the source series
 * named by QlmJawRegion::Series into a folder. Each slice gets its own Rescale Intercept and a
 * matching shift of its stored values, and Rescales builds the per-slice pairs Write takes.
 * SetModalityLut instead rewrites given files in place, replacing their rescale with a Modality
 * LUT Sequence.
 */
#include "QlmRescaledSeries.h"

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmSteppedSeries.h"
#include "QlmTestData.h"

#include <filesystem>

namespace QlmRescaledSeries {

bool Write(const std::string& folder, const std::vector<std::pair<int, int>>& rescales, const std::string& source) {
  std::string command = R"(/usr/bin/python3 -c '
import os, sys
import numpy
from pydicom import dcmread
source, target = sys.argv[1:3]
os.makedirs(target, exist_ok=True)
for k, (intercept, shift) in enumerate(zip(sys.argv[3::2], sys.argv[4::2])):
    name = "slice%02d.dcm" % k
    ds = dcmread(os.path.join(source, name))
    ds.PixelData = (ds.pixel_array.astype(numpy.int32) + int(shift)).astype(numpy.int16).tobytes()
    ds.RescaleIntercept = intercept
    ds.save_as(os.path.join(target, name))
' ')" + QlmJawRegion::Series(source) +
                        "' '" + folder + "'";
  // Each pair becomes two arguments, intercept then shift, which the script reads back as
  // zip(argv[3::2], argv[4::2]). For example, {(-1024, 1024), (0, 0)} appends " -1024 1024 0 0",
  // so slice 00 stores HU + 1024 under intercept -1024.
  for (const auto& [intercept, shift] : rescales) command += " " + std::to_string(intercept) + " " + std::to_string(shift);
  // The command's output is not looked at: success is judged by the files present afterwards.
  QlmCommandOutput(command);
  // Only slices 0 to rescales.size() - 1 are checked, under the names the script writes; an empty
  // list returns true.
  for (size_t k = 0; k < rescales.size(); ++k)
    if (!std::filesystem::exists(QlmSteppedSeries::File(folder, static_cast<int>(k)))) return false;
  return true;
}

// rescales[k] is indexed unchecked, so each changed index must lie in 0..JawSlices - 1; a repeated
// index just writes theirs again.
std::vector<std::pair<int, int>> Rescales(std::pair<int, int> others, const std::vector<int>& changed,
                                          std::pair<int, int> theirs) {
  std::vector<std::pair<int, int>> rescales(QlmTestData::JawSlices, others);
  for (int k : changed) rescales[static_cast<size_t>(k)] = theirs;
  return rescales;
}

// The count argument lets the script split the entries from the file paths that follow them. The
// descriptor's first value is the count modulo 65536, with VR SS for signed pixels, else US.
// Packed entries get a zero byte appended when their count is odd, so the data fills whole 16-bit
// words.
void SetModalityLut(const std::vector<std::string>& files, int first, const std::vector<int>& entries, int bits,
                    bool packed) {
  std::string command = R"(/usr/bin/python3 -c '
import sys
import numpy
from pydicom import dcmread
from pydicom.dataset import Dataset
from pydicom.dataelem import DataElement
first, bits, packed, count = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "1", int(sys.argv[4])
entries = [int(e) for e in sys.argv[5:5 + count]]
for path in sys.argv[5 + count:]:
    ds = dcmread(path)
    for keyword in ("RescaleSlope", "RescaleIntercept", "RescaleType"):
        if keyword in ds:
            delattr(ds, keyword)
    order = "<" if ds.is_little_endian else ">"
    if packed:
        data = numpy.array(entries + [0] * (len(entries) % 2), dtype=numpy.uint8).tobytes()
    else:
        data = numpy.array(entries, dtype=order + "u2").tobytes()
    lut = Dataset()
    lut.add(DataElement(0x00283002, "SS" if ds.PixelRepresentation == 1 else "US", [len(entries) % 65536, first, bits]))
    lut.ModalityLUTType = "HU"
    lut.add(DataElement(0x00283006, "OW", data))
    ds.ModalityLUTSequence = [lut]
    ds.save_as(path)
' )" + std::to_string(first) + " " + std::to_string(bits) + " " + (packed ? "1" : "0") + " " +
                        std::to_string(entries.size());
  for (int entry : entries) command += " " + std::to_string(entry);
  for (const std::string& file : files) command += " '" + file + "'";
  QlmCommandOutput(command);
}

}  // namespace QlmRescaledSeries
