#include "dicom/QlmDicomLibrary.h"

#include <gdcmElement.h>
#include <gdcmGlobal.h>
#include <gdcmTrace.h>
#include <gdcmUIDs.h>

#include <mutex>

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

}  // namespace QlmDicomLibrary
