/*
 * Picks the series to import from those found: the one whose identifier equals the given UID, or,
 * with an empty UID, the CT series with the most slices. Every other case is refused with a
 * Portuguese reason.
 */
#include "importer/QlmSeriesChoice.h"

#include "dicom/QlmDicomSeries.h"
#include "importer/QlmImportRefusal.h"

namespace QlmSeriesChoice {

const QlmDicomSeries& Choose(const std::vector<QlmDicomSeries>& series, const std::string& uid,
                             const std::string& place) {
  const QlmDicomSeries* chosen = nullptr;
  std::vector<std::string> acquisitions;
  for (const QlmDicomSeries& candidate : series) {
    // An exact identifier match is returned at once, even if acquisitions of the same series were
    // gathered before it.
    if (!uid.empty() && candidate.Identifier() == uid) return candidate;
    // Gathers each acquisition whose series UID matches, so the refusal below can list their
    // identifiers.
    if (candidate.SeriesInstanceUid == uid) acquisitions.push_back(candidate.Identifier());
    // The strict comparison keeps the first of several CT series with equal slice counts.
    if (uid.empty() && candidate.Modality == "CT" && (!chosen || candidate.Slices > chosen->Slices)) chosen = &candidate;
  }
  if (!acquisitions.empty()) {
    std::string choices = acquisitions.front();
    // Example: three acquisitions A, B and C read "A, B ou C".
    for (size_t i = 1; i < acquisitions.size(); ++i) choices += (i + 1 == acquisitions.size() ? " ou " : ", ") + acquisitions[i];
    throw QlmImportRefusal("A série " + uid + " tem " + std::to_string(acquisitions.size()) +
                           " aquisições, que não formam um só volume: escolha uma com --series " + choices + ".");
  }
  if (!uid.empty()) throw QlmImportRefusal("A série " + uid + " não está " + place + "; veja as séries com --list.");
  if (!chosen) {
    const std::string found = series.size() == 1
                                  ? "A única série " + place + " não é"
                                  : "Nenhuma das " + std::to_string(series.size()) + " séries " + place + " é";
    throw QlmImportRefusal(found + " de tomografia (CT); escolha uma com --series <UID> (veja --list).");
  }
  return *chosen;
}

}  // namespace QlmSeriesChoice
