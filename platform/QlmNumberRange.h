#pragma once
// The values a typed number field or value box takes: two bounds, each
// included or not, and the words that tell the user the range in a refusal.
#include <string>

struct QlmNumberRange {
  float Low = 0.0f;
  float High = 0.0f;
  bool LowIncluded = true;
  bool HighIncluded = true;

  // False for NaN.
  bool Holds(float value) const;
  // The range in the refusals' words, the bounds as "%g" in the C locale:
  // "de -360 a 360", "acima de 0.1 e abaixo de 10", "acima de 0 e até 100",
  // "de 0.1 a menos de 100".
  std::string Text() const;
};
