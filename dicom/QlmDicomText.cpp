#include "dicom/QlmDicomText.h"

#include "platform/QlmNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace QlmDicomText {

std::string Number(double value, int decimals) {
  // No "-0,0" for a value that rounds to zero.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  std::string text = QlmNumberFormat::Format("%.*f", decimals, value);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string Value(double value) {
  std::string text = QlmNumberFormat::FromDouble(value);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string Files(const std::vector<std::string>& files, size_t most) {
  const size_t named = std::min(files.size(), most);
  std::string text;
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) text += (i + 1 == named && named == files.size()) ? " e " : ", ";
    text += files[i];
  }
  if (named < files.size()) text += " e mais " + std::to_string(files.size() - named);
  return text;
}

}  // namespace QlmDicomText
