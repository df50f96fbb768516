#pragma once
// Values that are not numbers (NaN, infinities) in what a project file holds.
// The writer refuses to write one (CArchive::RefuseNonNumbers); a reader
// leaves out an object whose record holds one, and gives a value that is only
// shown or carried that of a new project.
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/CString.h"

class CArchive;

namespace QlmNonNumbers {

// Whether `store` writes a float or double that the project writer refuses.
bool HoldsIn(const std::function<void(CArchive&)>& store);

// Whether the record's Store writes one.
template <class Record>
bool Holds(const Record& record) {
  return HoldsIn([&record](CArchive& archive) { record.Store(archive); });
}

template <typename T>
void Replace(T& value, T fresh) {
  if (!std::isfinite(value)) value = fresh;
}

template <typename T, size_t N>
void Replace(T (&values)[N], const T (&fresh)[N]) {
  for (size_t i = 0; i < N; ++i) Replace(values[i], fresh[i]);
}

// "<holder> tem um valor que não é um número": why the project cannot be saved.
CString Sentence(const CString& holder);

// One warning per object left out of the project being opened (`objects`
// as the user knows them, "o nervo Nervo Direito").
void ShowLeftOut(const std::vector<CString>& objects);

}  // namespace QlmNonNumbers
