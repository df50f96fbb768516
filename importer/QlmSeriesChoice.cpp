#include "importer/QlmSeriesChoice.h"

#include "dicom/QlmDicomSeries.h"
#include "importer/QlmImportRefusal.h"

namespace QlmSeriesChoice {

const QlmDicomSeries& Choose(const std::vector<QlmDicomSeries>& series, const std::string& uid,
                             const std::string& place) {
  const QlmDicomSeries* chosen = nullptr;
  for (const QlmDicomSeries& candidate : series) {
    if (!uid.empty() && candidate.SeriesInstanceUid == uid) return candidate;
    if (uid.empty() && candidate.Modality == "CT" && (!chosen || candidate.Slices > chosen->Slices)) chosen = &candidate;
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
