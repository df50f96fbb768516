/*
 * Wraps GDCM for the DICOM reading: a one-time setup that silences GDCM's trace output and loads
 * its dictionaries, readers of single elements (a 16-bit value, unpadded text, a sequence), and
 * names of transfer syntaxes. Three High-Throughput JPEG 2000 UIDs that GDCM's dictionary lacks
 * are kept in a local table, checked before GDCM's names. For a file in one of those syntaxes,
 * ReadHighThroughput reads the data set itself after GDCM has read the header. It then relabels
 * the header as JPEG 2000, so that later GDCM calls treat the pixel data as encapsulated.
 */
#include "dicom/QlmDicomLibrary.h"

#include <gdcmElement.h>
#include <gdcmExplicitDataElement.h>
#include <gdcmGlobal.h>
#include <gdcmSwapper.h>
#include <gdcmTrace.h>
#include <gdcmUIDs.h>

#include <istream>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Syntaxes newer than GDCM's dictionary.
const std::pair<const char*, const char*> NewerSyntaxes[] = {
    {"1.2.840.10008.1.2.4.201", "High-Throughput JPEG 2000 Image Compression (Lossless Only)"},
    {"1.2.840.10008.1.2.4.202", "High-Throughput JPEG 2000 with RPCL Options Image Compression (Lossless Only)"},
    {"1.2.840.10008.1.2.4.203", "High-Throughput JPEG 2000 Image Compression"}};

// A linear search of the three entries; nullptr sends callers on to GDCM's dictionary.
const char* NewerSyntaxName(const std::string& uid) {
  for (const auto& [known, name] : NewerSyntaxes)
    if (uid == known) return name;
  return nullptr;
}

}  // namespace

namespace QlmDicomLibrary {

void Initialize() {
  static std::once_flag once;
  // call_once runs the lambda once even when several threads call Initialize together; the others
  // wait until it has finished.
  std::call_once(once, [] {
    gdcm::Trace::SetDebug(false);
    gdcm::Trace::SetWarning(false);
    gdcm::Trace::SetError(false);
    gdcm::Global::GetInstance().GetDicts();
  });
}

std::optional<uint16_t> UnsignedShort(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return std::nullopt;
  const gdcm::DataElement& element = ds.GetDataElement(tag);
  const gdcm::ByteValue* bytes = element.GetByteValue();
  // A value of any length but 2 (two values, say, or an empty one) gives none, so Element never
  // reads a wrong size.
  if (!bytes || bytes->GetLength() != 2) return std::nullopt;
  gdcm::Element<gdcm::VR::US, gdcm::VM::VM1> value;
  value.SetFromDataElement(element);
  return value.GetValue();
}

std::string SyntaxName(const gdcm::TransferSyntax& syntax) {
  const char* uid = syntax.GetString();
  gdcm::UIDs uids;
  // SetFromUID fails for a UID GDCM does not know; the raw UID is returned then.
  if (uid && uids.SetFromUID(uid) && uids.GetName()) return uids.GetName();
  return uid ? uid : "desconhecida";
}

std::string SyntaxNameOf(const std::string& uid) {
  // The local table comes first because GDCM cannot name these UIDs: "1.2.840.10008.1.2.4.201"
  // gives its name followed by " (1.2.840.10008.1.2.4.201)".
  if (const char* name = NewerSyntaxName(uid)) return std::string(name) + " (" + uid + ")";
  gdcm::UIDs uids;
  if (uids.SetFromUID(uid.c_str()) && uids.GetName()) return std::string(uids.GetName()) + " (" + uid + ")";
  return uid;
}

std::string SyntaxName(const gdcm::FileMetaInformation& header) {
  // The raw (0002,0010) text is used here, since GDCM's parsed syntax cannot hold these UIDs.
  if (const char* name = NewerSyntaxName(HighThroughputSyntax(header))) return name;
  return SyntaxName(header.GetDataSetTransferSyntax());
}

std::string HighThroughputSyntax(const gdcm::FileMetaInformation& header) {
  // RawText drops the NUL or space that pads a UID to even length: 24 stored bytes of
  // "1.2.840.10008.1.2.4.201\0" become the 23 that match the table.
  const std::string uid = RawText(header, gdcm::Tag(0x0002, 0x0010));
  return NewerSyntaxName(uid) ? uid : std::string();
}

std::optional<std::streamoff> ReadHighThroughput(std::istream& in, gdcm::File& file, bool withPixelData) {
  gdcm::FileMetaInformation& header = file.GetHeader();
  // None for any other syntax, and for a file without a preamble.
  if (HighThroughputSyntax(header).empty() || header.GetPreamble().IsEmpty()) return std::nullopt;
  const gdcm::Tag pixelData(0x7fe0, 0x0010);
  std::set<gdcm::Tag> skipped;
  // Listing the pixel data as skipped lets the reading stop at that tag without loading its value.
  if (!withPixelData) skipped.insert(pixelData);
  // The data set starts after the preamble and the header's elements as read.
  in.clear();
  // The flags were cleared first because seekg does nothing on a stream that has failed or reached
  // its end.
  in.seekg(static_cast<std::streamoff>(uint32_t{header.GetFullLength()}), std::ios::beg);
  gdcm::DataSet ds;
  try {
    ds.ReadUpToTag<gdcm::ExplicitDataElement, gdcm::SwapperNoOp>(in, pixelData, skipped);
  } catch (...) {
    // Any exception GDCM throws on a damaged data set becomes none.
    return std::nullopt;
  }
  // Read with them, the pixel data end the file, and the stream with it.
  const std::streamoff stopped = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // Without the pixel data, a valid position is needed, since that is where their value starts.
  // With them, a stream that ran to its end is expected, and -1 is returned.
  if (!withPixelData && stopped < 0) return std::nullopt;
  file.SetDataSet(ds);
  // Set after the data set is stored, so that GDCM takes the frames through its JPEG 2000 path.
  header.SetDataSetTransferSyntax(gdcm::TransferSyntax::JPEG2000);
  return stopped;
}

std::string RawText(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return {};
  const gdcm::ByteValue* value = ds.GetDataElement(tag).GetByteValue();
  // An element with no bytes, or no buffer, reads as empty text.
  if (!value || !value->GetPointer()) return {};
  std::string text(value->GetPointer(), value->GetLength());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

Sequence SequenceOf(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return nullptr;
  return ds.GetDataElement(tag).GetValueAsSQ();
}

}  // namespace QlmDicomLibrary
