#pragma once
// The plain test series (the head CT's HU stored signed, intercept 0)
// written again by pydicom with other values' transformations: a rescale
// of its own for each slice, a Modality LUT Sequence (PS3.3 C.11.1) in
// place of the rescale, a rescale taken away.
#include <string>
#include <utility>
#include <vector>

namespace QlmRescaledSeries {

// Writes the slices of test series `source` (the plain one, or the padded
// one: its field of view padded at -3024 HU) into `folder` (made when
// missing), named as the plain series names them (sliceNN.dcm): slice k
// stores the head CT's HU plus rescales[k].second under the Rescale
// Intercept rescales[k].first (slope 1). False when pydicom did not write
// them.
bool Write(const std::string& folder, const std::vector<std::pair<int, int>>& rescales,
           const std::string& source = "plain");

// The same intercept and shift for every slice but the `changed` ones.
std::vector<std::pair<int, int>> Rescales(std::pair<int, int> others, const std::vector<int>& changed,
                                          std::pair<int, int> theirs);

// Rewrites each of `files`: its Rescale Slope, Intercept and Type taken
// away, and a Modality LUT Sequence given, whose LUT Descriptor is
// `entries`' count, `first` and `bits`, its LUT Data `entries` (OW, in the
// file's byte order), of 8 bits two to a word when `packed`, else one to a
// word.
void SetModalityLut(const std::vector<std::string>& files, int first, const std::vector<int>& entries, int bits,
                    bool packed);

}  // namespace QlmRescaledSeries
