/*
 * Reads and writes the default implant sizes and colours, and repairs them after a load.
 * ReplaceOutOfRange checks the three sizes against QlmImplantSizes and resets each bad one to a
 * new object's value. It returns a reason and the new value for each reset. Colours holding
 * non-numbers are replaced silently.
 */
#include "project/CQlmImplantDefaults.h"

#include <cmath>

#include "libraries/QlmImplantSizes.h"
#include "platform/QlmNonNumbers.h"
#include "project/QlmArchiveArrays.h"

namespace {

// Why the field labelled `label` does not show `value` as it is, or empty.
CString Unshown(const char* label, float value, const QlmNumberRange& range) {
  const CString field = CString("o campo ") + label;
  // Non-numbers are tested first because a NaN fails both bounds below and would otherwise be
  // reported as out of range.
  if (!std::isfinite(value)) return QlmNonNumbers::Sentence(field);
  // Both bounds are inclusive.
  if (value >= range.Low && value <= range.High) return CString();
  // Bounds print with two decimals; for example, a range of 3 to 6 prints as "3.00 a 6.00".
  return field + CString::Formatted(" tem um valor fora do intervalo de %.2f a %.2f", range.Low, range.High);
}

}  // namespace

void CQlmImplantDefaults::Store(CArchive& archive) const {
  archive << this->Diameter << this->Length << this->ConnectorHeight;
  for (const auto& color : this->Colors) QlmStoreArray(archive, color);
  archive << this->Flip;
}

void CQlmImplantDefaults::Load(CArchive& archive) {
  archive >> this->Diameter >> this->Length >> this->ConnectorHeight;
  for (auto& color : this->Colors) QlmLoadArray(archive, color);
  archive >> this->Flip;
}

std::vector<QlmReplacedFields::Replacement> CQlmImplantDefaults::ReplaceOutOfRange() {
  const CQlmImplantDefaults fresh;
  const struct {
    const char* Label;
    float& Value;
    float Fresh;
    const QlmNumberRange& Range;
  } fields[] = {
      {"Diam Impl", this->Diameter, fresh.Diameter, QlmImplantSizes::Diameter},
      {"Comp Impl", this->Length, fresh.Length, QlmImplantSizes::Length},
      {"Conector", this->ConnectorHeight, fresh.ConnectorHeight, QlmImplantSizes::ConnectorHeight},
  };
  std::vector<QlmReplacedFields::Replacement> replaced;
  for (const auto& field : fields) {
    const CString reason = Unshown(field.Label, field.Value, field.Range);
    if (reason.IsEmpty()) continue;
    // Value refers to this object's member, so the assignment resets the member itself.
    field.Value = field.Fresh;
    replaced.push_back({reason, field.Fresh});
  }
  // Colour replacements are not reported in the returned list.
  QlmNonNumbers::Replace(this->Colors, fresh.Colors);
  return replaced;
}
