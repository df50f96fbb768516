#include "project/CQlmViewRestore.h"

#include <algorithm>
#include <iterator>

namespace {

// FormatCode, ViewStateOfFile, ImplantDefaultsOfFile, OpensThick.
constexpr CQlmViewRestore Restores[] = {
    {800901, true, true, false},  {800900, false, false, true},  {800701, true, true, false},
    {800700, false, false, true}, {800501, true, true, false},   {800500, false, false, true},
    {800001, true, true, false},  {800000, false, false, false},
};

}  // namespace

const CQlmViewRestore* CQlmViewRestore::Of(int32_t formatCode) {
  const auto row = std::find_if(std::begin(Restores), std::end(Restores), [formatCode](const CQlmViewRestore& restore) {
    return restore.FormatCode == formatCode;
  });
  return row == std::end(Restores) ? nullptr : row;
}
