/*
 * Prints one line per step, rewritten with a carriage return only when the whole percent changes;
 * a Percent of -1 marks that no line is open.
 */
#include "importer/QlmImportProgress.h"

#include <algorithm>

void QlmImportProgress::Start(const std::string& label) {
  this->Finish();
  this->Label = label;
  this->Show(0);
}

void QlmImportProgress::Show(double fraction) {
  const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
  if (!this->Enabled || this->Label.empty() || percent == this->Percent) return;
  this->Percent = percent;
  this->Out << '\r' << this->Label << ": " << percent << '%' << std::flush;
}

void QlmImportProgress::Finish() {
  if (this->Enabled && this->Percent >= 0) this->Out << '\n' << std::flush;
  this->Label.clear();
  this->Percent = -1;
}

void QlmImportProgress::Execute() {
  // Both counters must be set and Total positive; adding one to Current makes the last of Total
  // items read 100%.
  if (this->Current && this->Total && *this->Total > 0) this->Show(static_cast<double>(*this->Current + 1) / *this->Total);
}
