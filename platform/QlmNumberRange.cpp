/*
 * Tests a float against two bounds, each open or closed, and words the range in Portuguese for
 * refusal messages.
 */
#include "platform/QlmNumberRange.h"

#include "platform/QlmNumberFormat.h"

bool QlmNumberRange::Holds(float value) const {
  // NaN fails every comparison, so both results come out false and Holds rejects it whichever
  // bounds are included.
  const bool aboveLow = this->LowIncluded ? value >= this->Low : value > this->Low;
  const bool belowHigh = this->HighIncluded ? value <= this->High : value < this->High;
  return aboveLow && belowHigh;
}

std::string QlmNumberRange::Text() const {
  const char* format = this->LowIncluded ? (this->HighIncluded ? "de %g a %g" : "de %g a menos de %g")
                                         : (this->HighIncluded ? "acima de %g e até %g" : "acima de %g e abaixo de %g");
  return QlmNumberFormat::Format(format, double(this->Low), double(this->High));
}
