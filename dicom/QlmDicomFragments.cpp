/*
 * Splits encapsulated pixel data into the fragment indices of each frame. OfFrames first tries the
 * Extended Offset Table with 8-byte entries, then the Basic Offset Table with 4-byte entries, and
 * accepts a table only if its offsets land exactly on fragment starts as FragmentStarts computes
 * them. Failing both, it puts every fragment in one frame, or gives one fragment to each frame
 * when the counts are equal, or else splits at codestream start markers. It returns empty when
 * none of these gives the asked number of frames. Codestream then turns one frame's fragment list
 * into a Pixel Data element holding a single fragment.
 */
#include "dicom/QlmDicomFragments.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

using FrameFragments = std::vector<std::vector<size_t>>;

// Where each fragment's item starts, counted as the offset tables count:
// from the first fragment's item tag, each item 8 bytes of tag and length
// before its value.
std::vector<uint64_t> FragmentStarts(const gdcm::SequenceOfFragments& fragments) {
  std::vector<uint64_t> starts;
  uint64_t at = 0;
  for (size_t k = 0; k < fragments.GetNumberOfFragments(); ++k) {
    starts.push_back(at);
    // For example, fragments with value lengths 100 and 50 start at 0 and 108.
    at += 8 + uint64_t{fragments.GetFragment(k).GetVL()};
  }
  return starts;
}

// The little-endian values of `bytes` wide each (4 or 8); none when the
// value does not hold `count` of them.
std::optional<std::vector<uint64_t>> Offsets(const gdcm::ByteValue* value, size_t bytes, size_t count) {
  if (!value || value->GetLength() != bytes * count) return std::nullopt;
  std::vector<uint64_t> offsets(count);
  const auto* data = reinterpret_cast<const unsigned char*>(value->GetPointer());
  for (size_t f = 0; f < count; ++f)
    for (size_t b = bytes; b-- > 0;) offsets[f] = offsets[f] << 8 | data[f * bytes + b];
  return offsets;
}

// The frames a table of offsets makes: from 0, rising, each where a
// fragment starts; none otherwise.
std::optional<FrameFragments> ByOffsets(const std::vector<uint64_t>& offsets, const std::vector<uint64_t>& starts) {
  // With less_equal, two equal neighbours count as unsorted, so offsets must strictly rise and no
  // two frames can share a start.
  if (offsets.empty() || offsets.front() != 0 || !std::is_sorted(offsets.begin(), offsets.end(), std::less_equal<>()))
    return std::nullopt;
  FrameFragments frames;
  size_t next = 0;
  for (size_t k = 0; k < starts.size(); ++k) {
    if (next < offsets.size() && starts[k] == offsets[next]) {
      frames.emplace_back();
      ++next;
    } else if (next < offsets.size() && starts[k] > offsets[next]) {
      return std::nullopt;
    }
    // The first offset is 0 and the first start is 0, so a frame always exists before this line
    // runs.
    frames.back().push_back(k);
  }
  // Offsets left unmatched, such as ones past the last fragment, reject the whole table.
  if (next != offsets.size()) return std::nullopt;
  return frames;
}

// The bytes a codestream of `syntax` starts with; empty for a syntax whose
// frames carry no marker (RLE).
std::string StartMarker(const gdcm::TransferSyntax& syntax) {
  using TS = gdcm::TransferSyntax;
  switch (syntax) {
    case TS::JPEG2000Lossless: case TS::JPEG2000:
      return "\xFF\x4F\xFF\x51";
    case TS::JPEGBaselineProcess1: case TS::JPEGExtendedProcess2_4: case TS::JPEGLosslessProcess14:
    case TS::JPEGLosslessProcess14_1: case TS::JPEGLSLossless: case TS::JPEGLSNearLossless:
      return "\xFF\xD8\xFF";
    default:
      return {};
  }
}

bool StartsWith(const gdcm::Fragment& fragment, const std::string& marker) {
  const gdcm::ByteValue* value = fragment.GetByteValue();
  return value && value->GetLength() >= marker.size() &&
         std::memcmp(value->GetPointer(), marker.data(), marker.size()) == 0;
}

// A frame from each fragment that starts a codestream.
FrameFragments ByMarkers(const gdcm::SequenceOfFragments& fragments, const gdcm::TransferSyntax& syntax) {
  const std::string marker = StartMarker(syntax);
  FrameFragments frames;
  // A syntax without a marker, RLE for instance, yields no frames.
  if (marker.empty()) return frames;
  for (size_t k = 0; k < fragments.GetNumberOfFragments(); ++k) {
    if (StartsWith(fragments.GetFragment(k), marker))
      frames.emplace_back();
    else if (frames.empty())
      return {};
    frames.back().push_back(k);
  }
  return frames;
}

}  // namespace

namespace QlmDicomFragments {

FrameFragments OfFrames(const gdcm::SequenceOfFragments& fragments, const gdcm::DataSet& ds, const gdcm::TransferSyntax& syntax,
                size_t frames) {
  const size_t count = fragments.GetNumberOfFragments();
  if (count == 0 || frames == 0) return {};
  const std::vector<uint64_t> starts = FragmentStarts(fragments);
  const gdcm::Tag extended(0x7fe0, 0x0001);
  const gdcm::ByteValue* extendedTable =
      ds.FindDataElement(extended) ? ds.GetDataElement(extended).GetByteValue() : nullptr;
  // A table that is absent, has the wrong length or is inconsistent falls through to the next one.
  for (const auto& [table, bytes] : {std::pair{extendedTable, size_t{8}}, std::pair{fragments.GetTable().GetByteValue(), size_t{4}}})
    if (const std::optional<std::vector<uint64_t>> offsets = Offsets(table, bytes, frames))
      if (std::optional<FrameFragments> found = ByOffsets(*offsets, starts)) return *found;
  FrameFragments found;
  if (frames == 1 || count == frames) {
    found.resize(frames);
    // With 3 frames and 3 fragments the result is {{0},{1},{2}}.
    for (size_t k = 0; k < count; ++k) found[frames == 1 ? 0 : k].push_back(k);
    return found;
  }
  found = ByMarkers(fragments, syntax);
  // A marker split that gives a different count is rejected.
  if (found.size() != frames) return {};
  return found;
}

gdcm::DataElement Codestream(const gdcm::SequenceOfFragments& fragments, const std::vector<size_t>& indices) {
  gdcm::SmartPointer<gdcm::SequenceOfFragments> one = new gdcm::SequenceOfFragments;
  // A frame of one fragment is added as it is, while several fragments are copied into one joined
  // value.
  if (indices.size() == 1) {
    one->AddFragment(fragments.GetFragment(indices.front()));
  } else {
    std::string bytes;
    for (size_t k : indices)
      if (const gdcm::ByteValue* value = fragments.GetFragment(k).GetByteValue())
        bytes.append(value->GetPointer(), value->GetLength());
    gdcm::Fragment joined;
    joined.SetByteValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
    one->AddFragment(joined);
  }
  gdcm::DataElement element(gdcm::Tag(0x7fe0, 0x0010));
  element.SetVR(gdcm::VR::OB);
  element.SetValue(*one);
  return element;
}

}  // namespace QlmDicomFragments
