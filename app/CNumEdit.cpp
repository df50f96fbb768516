/*
 * Clamps, reads, writes and filters the text of a numeric edit, always writing it in "%.2f" form.
 */
#include "app/CNumEdit.h"

#include "platform/QlmNumberFormat.h"

void CNumEdit::Validate() {
  const float value = static_cast<float>(this->GetValue());
  this->SetValue(value > this->Maximum ? this->Maximum : value);
  // The test uses the original value but reads back the text written just above. Empty text gives
  // "0.00" and then "0.10" with the default Minimum; "12" becomes "10.00" and stays.
  this->SetValue(value < this->Minimum ? this->Minimum : static_cast<float>(this->GetValue()));
}

double CNumEdit::GetValue() const { return QlmNumberFormat::FieldNumber(this->GetWindowText().Str()).value_or(0.0); }

void CNumEdit::SetValue(float value) { this->SetWindowText(CString::Formatted("%.2f", value)); }

void CNumEdit::OnChar(UINT character, UINT repeat, UINT flags) {
  // A Portuguese keyboard types the decimal point as a comma.
  if (character == ',') character = '.';
  const bool digit = character >= '0' && character <= '9';
  const bool point = character == '.' && this->GetWindowText().Find('.') < 0;
  if (digit || point || character == VK_BACK) CEdit::OnChar(character, repeat, flags);
}
