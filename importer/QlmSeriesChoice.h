#pragma once
// Which of the series found QuorvantileImport converts.
#include <string>
#include <vector>

struct QlmDicomSeries;

namespace QlmSeriesChoice {

// The series of UID `uid`; when `uid` is empty, the CT series (cone-beam
// scanners store theirs as CT too) with the most slices, the first in the
// list's order among equals. Throws QlmImportRefusal saying why none is,
// of the series found `place` (QlmSeriesText::Place).
const QlmDicomSeries& Choose(const std::vector<QlmDicomSeries>& series, const std::string& uid,
                             const std::string& place);

}  // namespace QlmSeriesChoice
