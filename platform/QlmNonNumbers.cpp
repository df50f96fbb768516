#include "platform/QlmNonNumbers.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNumberFormat.h"

namespace QlmNonNumbers {

namespace {

// A record is a few hundred bytes: no need of the archive's usual buffer.
constexpr size_t RecordBuffer = 4096;

// `value` as the shortest "%g" that reads back to the same float: a size
// just beyond a bound shows as such ("1000.00006", not "1000").
std::string Shown(double value) {
  if (!(std::fabs(value) <= FLT_MAX)) return QlmNumberFormat::Format("%g", value);
  const auto single = static_cast<float>(value);
  std::string text;
  for (int digits = 6; digits <= 9; ++digits) {
    text = QlmNumberFormat::Format("%.*g", digits, value);
    if (static_cast<float>(QlmNumberFormat::LeadingDouble(text)) == single) break;
  }
  return text;
}

}  // namespace

bool HoldsIn(const std::function<void(CArchive&)>& store, double largest) {
  CMemFile file;
  CArchive archive(&file, CArchive::store, RecordBuffer);
  archive.RefuseNonNumbers(largest);
  try {
    store(archive);
  } catch (const CArchiveException&) {
    return true;
  }
  return false;
}

CString Sentence(const CString& holder) { return holder + " tem um valor que não é um número"; }

CString OutOfReach(const CString& holder) { return holder + " está fora do alcance das vistas"; }

CString OutOfRange(const char* field, const CString& holder, double value, const std::string& range) {
  // "de" and the holder's article make one word: "do nervo", "da geometria".
  const std::string& named = holder.Str();
  const std::string of = named.rfind("o ", 0) == 0 ? "do " + named.substr(2)
                         : named.rfind("a ", 0) == 0 ? "da " + named.substr(2)
                                                     : "de " + named;
  return CString("o campo ") + field + " " + CString(of) + " tem o valor " + CString(Shown(value)) +
         ", fora do intervalo " + CString(range);
}

CString FirstOutOfRange(const CString& holder, std::initializer_list<SizeField> fields) {
  for (const SizeField& field : fields) {
    if (!field.Range.Holds(field.Value)) return OutOfRange(field.Label, holder, field.Value, field.Range.Text());
  }
  return CString();
}

void ShowLeftOut(const std::vector<CString>& reasons, const LeftOutTexts& texts) {
  for (const CString& reason : reasons) {
    QlmMessageBox(texts.Damaged + ": " + reason + ".\n" + texts.Without, texts.Caption, QlmButtons::Ok,
                  QlmIcon::Warning);
  }
}

}  // namespace QlmNonNumbers
