#include "dicom/QlmDicomLibrary.h"

#include <gdcmElement.h>
#include <gdcmGlobal.h>
#include <gdcmTrace.h>
#include <gdcmUIDs.h>

#include <mutex>
#include <utility>

namespace QlmDicomLibrary {

void Initialize() {
  static std::once_flag once;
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
  if (!bytes || bytes->GetLength() != 2) return std::nullopt;
  gdcm::Element<gdcm::VR::US, gdcm::VM::VM1> value;
  value.SetFromDataElement(element);
  return value.GetValue();
}

std::string SyntaxName(const gdcm::TransferSyntax& syntax) {
  const char* uid = syntax.GetString();
  gdcm::UIDs uids;
  if (uid && uids.SetFromUID(uid) && uids.GetName()) return uids.GetName();
  return uid ? uid : "desconhecida";
}

std::string SyntaxNameOf(const std::string& uid) {
  // Syntaxes newer than GDCM's dictionary.
  static const std::pair<const char*, const char*> newer[] = {
      {"1.2.840.10008.1.2.4.201", "High-Throughput JPEG 2000 Image Compression (Lossless Only)"},
      {"1.2.840.10008.1.2.4.202", "High-Throughput JPEG 2000 with RPCL Options Image Compression (Lossless Only)"},
      {"1.2.840.10008.1.2.4.203", "High-Throughput JPEG 2000 Image Compression"}};
  for (const auto& [known, name] : newer)
    if (uid == known) return std::string(name) + " (" + uid + ")";
  gdcm::UIDs uids;
  if (uids.SetFromUID(uid.c_str()) && uids.GetName()) return std::string(uids.GetName()) + " (" + uid + ")";
  return uid;
}

std::string RawText(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return {};
  const gdcm::ByteValue* value = ds.GetDataElement(tag).GetByteValue();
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
