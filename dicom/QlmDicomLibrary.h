#pragma once
// GDCM set up once for the DICOM reading: its dictionaries loaded before
// threads read files side by side, and its own warnings to stderr off (the
// reading says in Portuguese what went wrong).
#include <gdcmDataSet.h>
#include <gdcmFile.h>
#include <gdcmSequenceOfItems.h>
#include <gdcmTransferSyntax.h>

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace QlmDicomLibrary {

// Safe to call from any thread, any number of times.
void Initialize();

// What `call` (a call into GDCM) returns, or false when it throws: GDCM
// throws on some damaged files where it refuses others by its result.
template <typename Call>
bool Succeeds(Call&& call) {
  try {
    return call();
  } catch (...) {
    return false;
  }
}

// The value of a one-value 16-bit element (US, or SS read as its bits) of
// `ds`, through GDCM's Element; none when it is absent or not one value.
std::optional<uint16_t> UnsignedShort(const gdcm::DataSet& ds, const gdcm::Tag& tag);

// The name the standard gives `syntax` ("RLE Lossless"); its UID when GDCM
// knows no name for it, "desconhecida" without one.
std::string SyntaxName(const gdcm::TransferSyntax& syntax);
// The name of the transfer syntax of UID `uid`, those that GDCM does not
// read too (the High-Throughput JPEG 2000 ones), with its UID.
std::string SyntaxNameOf(const std::string& uid);
// The name of the transfer syntax `header` names, as SyntaxName says it,
// the High-Throughput JPEG 2000 ones too.
std::string SyntaxName(const gdcm::FileMetaInformation& header);

// The UID of the High-Throughput JPEG 2000 syntax that `header` names,
// which GDCM 3.0.21 does not know and reads no data set of; else empty.
std::string HighThroughputSyntax(const gdcm::FileMetaInformation& header);
// Reads the data set of the file `in` reads, in a High-Throughput JPEG 2000 syntax
// (explicit VR little endian, its pixel data encapsulated: PS3.5 A.4), into
// `file`, which holds its header as GDCM read it: up to its pixel data, or
// with them. The header then names JPEG 2000's syntax to GDCM, whose
// codestreams start as these do, so that the file reads as an encapsulated
// one (QlmDicomHtj2kCodec decodes its frames). Where the reading stopped
// (the pixel data's value, when they are not read); none when it failed.
std::optional<std::streamoff> ReadHighThroughput(std::istream& in, gdcm::File& file, bool withPixelData);
// The value of a text element as stored, without its padding; empty when absent.
std::string RawText(const gdcm::DataSet& ds, const gdcm::Tag& tag);

// Reads `attribute` as GDCM reads it from `ds`; leaves it empty when `ds`
// lacks it or holds it in a form that GDCM's reading refuses (by an
// assertion). (GDCM's attributes of many values cannot be copied.)
template <typename Attribute>
void ReadAttribute(const gdcm::DataSet& ds, Attribute& attribute) {
  if (!ds.FindDataElement(Attribute::GetTag())) return;
  const gdcm::DataElement& element = ds.GetDataElement(Attribute::GetTag());
  if (element.GetByteValue() && !element.IsEmpty() && Attribute::GetVR().Compatible(element.GetVR()))
    attribute.SetFromDataElement(element);
}

using Sequence = gdcm::SmartPointer<gdcm::SequenceOfItems>;

// A sequence element of `ds` (null when absent or not a sequence); the
// items' data sets live as long as the pointer.
Sequence SequenceOf(const gdcm::DataSet& ds, const gdcm::Tag& tag);

}  // namespace QlmDicomLibrary
