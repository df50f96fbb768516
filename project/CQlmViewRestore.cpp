/*
 * Holds the view-restore table, one constant row per format code, covering the 800xxx generations
 * and the serialised 645789, 445890 and 767768. Of looks a row up by code. It returns a pointer
 * into the static array, never owned by the caller, or null for a code no row has.
 */
#include "project/CQlmViewRestore.h"

#include <algorithm>
#include <iterator>

namespace {

// FormatCode, ViewStateOfFile, ImplantDefaultsOfFile, DefaultReformat, OpensThick, FramedAsNew,
// MiddleOfHighestSlice, StoredViewValues.
constexpr CQlmViewRestore Restores[] = {
    {800901, true, true, false, false, false, false, false},  {800900, false, false, true, true, false, false, false},
    {800701, true, true, false, false, false, false, false},  {800700, false, false, true, true, false, true, false},
    {800501, true, true, false, false, false, false, false},  {800500, false, false, true, true, false, true, false},
    {800001, true, true, false, false, false, false, false},  {800000, false, false, true, false, false, false, false},
    {645789, true, true, false, false, false, false, true},   {445890, true, false, false, false, false, false, true},
    {767768, false, false, false, false, true, false, false},
};

}  // namespace

const CQlmViewRestore* CQlmViewRestore::Of(int32_t formatCode) {
  const auto row = std::find_if(std::begin(Restores), std::end(Restores), [formatCode](const CQlmViewRestore& restore) {
    return restore.FormatCode == formatCode;
  });
  // Codes are unique, so the first match is the only one. 767767, which no row has, gives null.
  return row == std::end(Restores) ? nullptr : row;
}
