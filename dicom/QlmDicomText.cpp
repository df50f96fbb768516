/*
 * Builds the Portuguese pieces of the reading's messages. Number and Value write doubles with a
 * decimal comma, and Files joins names with commas and a final " e ". ObjectKind names a non-image
 * SOP Class by matching its UID against an ordered table, in which the first match wins.
 */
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

std::string DamagedBy(const std::string& problem) { return "está danificado (" + problem + ")"; }

std::string Files(const std::vector<std::string>& files, size_t most) {
  const size_t named = std::min(files.size(), most);
  std::string text;
  for (size_t i = 0; i < named; ++i) {
    // " e " joins the last two names only when every name is shown. With most 5 and seven names,
    // this gives "a, b, c, d, e e mais 2". An empty list gives "".
    if (i > 0) text += (i + 1 == named && named == files.size()) ? " e " : ", ";
    text += files[i];
  }
  if (named < files.size()) text += " e mais " + std::to_string(files.size() - named);
  return text;
}

std::string ObjectKind(const std::string& uid) {
  struct Family {
    const char* Prefix;  // a class UID, or a family's UIDs up to their last dot
    const char* Kind;
  };
  // Exact classes before their families.
  static const Family families[] = {
      {"1.2.840.10008.5.1.4.1.1.88.59", "seleção de imagens-chave"},
      {"1.2.840.10008.5.1.4.1.1.88.67", "relatório de dose de radiação"},
      {"1.2.840.10008.5.1.4.1.1.88.68", "relatório de dose de radiação"},
      {"1.2.840.10008.5.1.4.1.1.88.73", "relatório de dose de radiação"},
      {"1.2.840.10008.5.1.4.1.1.88.76", "relatório de dose de radiação"},
      {"1.2.840.10008.5.1.4.1.1.88.", "relatório estruturado"},
      {"1.2.840.10008.5.1.4.1.1.11.", "ajustes de exibição de imagens"},
      {"1.2.840.10008.5.1.4.1.1.104.1", "documento PDF"},
      {"1.2.840.10008.5.1.4.1.1.104.2", "documento clínico"},
      {"1.2.840.10008.5.1.4.1.1.104.", "modelo 3D"},
      {"1.2.840.10008.5.1.4.1.1.68.", "modelo 3D"},
      {"1.2.840.10008.5.1.4.1.1.66.4", "segmentação"},
      {"1.2.840.10008.5.1.4.1.1.66.5", "segmentação"},
      {"1.2.840.10008.5.1.4.1.1.66.", "registro entre exames"},
      {"1.2.840.10008.5.1.4.1.1.66", "dados brutos do aparelho"},
      {"1.2.840.10008.5.1.4.1.1.481.", "dados de radioterapia"},
      {"1.2.840.10008.5.1.4.1.1.9.", "registro de sinais, como um eletrocardiograma"},
      {"1.2.840.10008.5.1.4.1.1.200.", "protocolo do exame"},
  };
  for (const Family& family : families) {
    const std::string prefix = family.Prefix;
    // A prefix ending in "." matches any UID that begins with it, and any other prefix must match
    // exactly. So "…66" matches only itself, while "…66.7" falls to the "…66." family.
    const bool whole = prefix.back() != '.';
    if (whole ? uid == prefix : uid.compare(0, prefix.size(), prefix) == 0) return family.Kind;
  }
  return {};
}

}  // namespace QlmDicomText
