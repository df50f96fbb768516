#pragma once
// Which of the series found QuorvantileImport converts.
#include <string>
#include <vector>

struct QlmDicomSeries;

namespace QlmSeriesChoice {

// The series `uid` identifies (QlmDicomSeries::Identifier: its UID, and its
// acquisition when the series was parted); when `uid` is empty, the CT series
// (cone-beam scanners store theirs as CT too) with the most slices, the first
// in the list's order among equals. Throws QlmImportRefusal saying why none
// is, of the series found `place` (QlmSeriesText::Place), and which
// acquisitions to choose from for the UID of a series parted.
const QlmDicomSeries& Choose(const std::vector<QlmDicomSeries>& series, const std::string& uid,
                             const std::string& place);

}  // namespace QlmSeriesChoice
