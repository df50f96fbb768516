#pragma once
// Values that are not numbers (NaN, infinities) in what the program's files
// hold. A writer refuses to write one (CArchive::RefuseNonNumbers), naming
// what holds it; a reader leaves out an object that holds one, with a
// warning naming it, and gives a value that is only shown or carried that
// of a new object.
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/CString.h"

class CArchive;

namespace QlmNonNumbers {

// Whether `store` writes a float or double that a refusing archive refuses.
bool HoldsIn(const std::function<void(CArchive&)>& store);

// Whether the record's Store writes one.
template <class Record>
bool Holds(const Record& record) {
  return HoldsIn([&record](CArchive& archive) { record.Store(archive); });
}

// Whether any of the `count` values is not a number. Every value is looked
// at, without an early way out, so that the loop runs on vectors.
template <typename T>
bool AnyIn(const T* values, size_t count) {
  bool any = false;
  for (size_t i = 0; i < count; ++i) any |= !std::isfinite(values[i]);
  return any;
}

template <typename T>
void Replace(T& value, T fresh) {
  if (!std::isfinite(value)) value = fresh;
}

template <typename T, size_t N>
void Replace(T (&values)[N], const T (&fresh)[N]) {
  for (size_t i = 0; i < N; ++i) Replace(values[i], fresh[i]);
}

// "<holder> tem um valor que não é um número": why a file cannot be written.
CString Sentence(const CString& holder);

// What a warning of ShowLeftOut says of the damaged file being read.
struct LeftOutTexts {
  // "O projeto está danificado"
  CString Damaged;
  // "O projeto será aberto sem esse objeto."
  CString Without;
  // The box's caption: "Carregando Projeto".
  CString Caption;
};

// One warning per object left out of the file being read (`objects` as the
// user knows them, "o nervo Nervo Direito"):
// "<Damaged>: <object> tem um valor que não é um número.\n<Without>".
void ShowLeftOut(const std::vector<CString>& objects, const LeftOutTexts& texts);

}  // namespace QlmNonNumbers
