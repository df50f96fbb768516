#pragma once
// Which of the series found QuorvantileImport converts.
#include <string>
#include <vector>

struct QlmDicomSeries;

namespace QlmSeriesChoice {

// The series of UID `uid`; when `uid` is empty, the CT series (cone-beam
// scanners store theirs as CT too) with the most slices, the first in the
// list's order among equals. Throws QlmImportRefusal saying why none is.
const QlmDicomSeries& Choose(const std::vector<QlmDicomSeries>& series, const std::string& uid);

}  // namespace QlmSeriesChoice
