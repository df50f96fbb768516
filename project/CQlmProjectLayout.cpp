/*
 * Holds the layout table, one constant row per project-file format code, and looks a row up by its
 * code. Of scans the rows in table order and returns a pointer into the static array, so a row
 * lasts for the whole program and is never freed by the caller. Callers must test for null before
 * reading any field.
 */
#include "project/CQlmProjectLayout.h"

#include <algorithm>
#include <iterator>

namespace {

using Implant = CQlmProjectLayout::ImplantRecord;
using Values = CQlmProjectLayout::Values;

// FormatCode, Planning, AttachmentLists, SecondVolumeFirst, GeometryPoints, GeometrySpareBytes,
// Implants, ImplantWarnings, LibraryObjects, RulerWords, ClosingValues, ClosingWords.
constexpr CQlmProjectLayout Layouts[] = {
    {800901, true, true, true, true, false, Implant::Library, true, true, 12, Values::All, 0},
    {800900, false, true, false, true, false, Implant::Library, false, false, 12, Values::None, 6},
    {800701, true, true, true, true, true, Implant::Library, false, false, 12, Values::WithoutSagittal, 0},
    {800700, false, true, false, true, true, Implant::Library, false, false, 12, Values::None, 6},
    {800501, true, true, true, true, true, Implant::LibraryFree, false, false, 12, Values::WithoutSagittal, 0},
    {800500, false, true, false, true, true, Implant::Library, false, false, 12, Values::None, 6},
    {800001, true, false, true, false, true, Implant::LibraryFree, false, false, 11, Values::None, 1},
    {800000, false, false, false, false, true, Implant::Library, false, false, 12, Values::None, 1},
};

}  // namespace

const CQlmProjectLayout* CQlmProjectLayout::Of(int32_t formatCode) {
  const auto row = std::find_if(std::begin(Layouts), std::end(Layouts), [formatCode](const CQlmProjectLayout& layout) {
    return layout.FormatCode == formatCode;
  });
  // Each code appears in one row only, so the first match is the only one. A code the table lacks,
  // such as 645789, gives null rather than a default row.
  return row == std::end(Layouts) ? nullptr : row;
}
