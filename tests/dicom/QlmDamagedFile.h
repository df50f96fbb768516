#pragma once
// A DICOM file of the damaged corpus, damaged where its syntax stores each
// element: the data set's elements are found in their own byte order (big
// endian too), inside the inflated data set of a deflated file, which is
// deflated again afterwards. Element damages come first; then cuts, flipped
// bytes and rewrites damage the file as stored. Explicit VR syntaxes only.
#include "QlmBytes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QlmDamagedFile {
public:
  explicit QlmDamagedFile(const QlmBytes::Bytes& stored);

  // The file as its syntax stores it, with the damages applied.
  QlmBytes::Bytes Stored() const;

  // Each returns false when it cannot damage this file (then it changed nothing).
  // The value of an element of 2-byte length (US, IS, DS, ...), added when missing.
  bool SetValue(uint16_t group, uint16_t element, const char* vr, const QlmBytes::Bytes& value);
  bool SetUnsigned16(uint16_t group, uint16_t element, uint16_t value);
  bool SetText(uint16_t group, uint16_t element, const char* vr, std::string text);
  // The length field of the pixel data (OB or OW).
  bool SetPixelDataLength(uint32_t length);
  // Cuts the stored file to `part` of its length.
  bool Cut(double part);
  // Cuts `bytes` off the stored file's end.
  bool CutTail(size_t bytes);
  // Adds a Data Set Trailing Padding (FFFC,FFFC) of `bytes` zeros after the
  // pixel data (PS3.10 7.2), where the data set ends.
  bool AddTrailingPadding(uint32_t bytes);
  // Cuts the pixel data's value to `part` of its length, or in encapsulated
  // pixel data its last fragment's, and their lengths to match: a file
  // consistent in itself, its image cut short.
  bool CutPixelData(double part);
  // Flips 8 random bytes (seeded) of the stored file, in its pixel data only
  // where it can be found there (not in a deflated file).
  bool FlipBytes(unsigned seed, bool inPixelData);
  // The stored file changed by `change` (a peer tool that rewrites it);
  // false when its data set holds the values it held, whatever the tool
  // wrote of its own (file meta information, lengths of sequences).
  bool Rewrite(const std::function<void(QlmBytes::Bytes&)>& change);

private:
  // The offset of element (group, element)'s tag in the data set followed
  // by a VR (two capitals), or none.
  std::optional<size_t> Find(uint16_t group, uint16_t element) const;
  QlmBytes::Bytes Tag(uint16_t group, uint16_t element) const;
  QlmBytes::Bytes Number(uint64_t value, size_t bytes) const;
  // The stored bytes, from now on damaged as stored.
  QlmBytes::Bytes& Raw();

  QlmBytes::Bytes Header;   // preamble and file meta information, as stored
  QlmBytes::Bytes DataSet;  // inflated, for a deflated file
  bool BigEndian = false;
  bool Deflated = false;
  bool Explicit = true;
  std::optional<QlmBytes::Bytes> RawBytes;
};
