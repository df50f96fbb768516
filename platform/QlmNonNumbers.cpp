#include "platform/QlmNonNumbers.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/CQlmPrompter.h"

namespace QlmNonNumbers {

namespace {

// A record is a few hundred bytes: no need of the archive's usual buffer.
constexpr size_t RecordBuffer = 4096;

}  // namespace

bool HoldsIn(const std::function<void(CArchive&)>& store) {
  CMemFile file;
  CArchive archive(&file, CArchive::store, RecordBuffer);
  archive.RefuseNonNumbers();
  try {
    store(archive);
  } catch (const CArchiveException&) {
    return true;
  }
  return false;
}

CString Sentence(const CString& holder) { return holder + " tem um valor que não é um número"; }

void ShowLeftOut(const std::vector<CString>& objects, const LeftOutTexts& texts) {
  for (const CString& object : objects) {
    QlmMessageBox(texts.Damaged + ": " + Sentence(object) + ".\n" + texts.Without, texts.Caption, QlmButtons::Ok,
                  QlmIcon::Warning);
  }
}

}  // namespace QlmNonNumbers
