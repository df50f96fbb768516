#pragma once
// Values that are not numbers (NaN, infinities) in what the program's files
// hold. A writer refuses to write one (CArchive::RefuseNonNumbers), naming
// what holds it; a reader leaves out an object that holds one, with a
// warning naming it, and gives a value that is only shown or carried that
// of a new object. A reader leaves out, alike, an object of a value that no
// view can draw: one beyond what a float holds (the views' points are floats).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/QlmNumberRange.h"

class CArchive;

namespace QlmNonNumbers {

// The largest magnitude a view draws.
inline constexpr double Drawable = FLT_MAX;

// Whether `store` writes a float or double that is not a number, or one of a
// magnitude above `largest`.
bool HoldsIn(const std::function<void(CArchive&)>& store, double largest = DBL_MAX);

// Whether the record's Store writes one that is not a number.
template <class Record>
bool Holds(const Record& record) {
  return HoldsIn([&record](CArchive& archive) { record.Store(archive); });
}

// Whether the record's Store writes one that no view can draw (not a number included).
template <class Record>
bool HoldsUndrawable(const Record& record) {
  return HoldsIn([&record](CArchive& archive) { record.Store(archive); }, Drawable);
}

// Whether any of the `count` values is not a number. Each of 16 lanes sums
// its values' x - x, 0 for a number and NaN for the others, a block of 16
// values at a time, so that the loop runs on vectors even at -O2.
template <typename T>
bool AnyIn(const T* values, size_t count) {
  constexpr size_t Lanes = 16;
  T lanes[Lanes] = {};
  size_t i = 0;
  for (; i + Lanes <= count; i += Lanes) {
    for (size_t k = 0; k < Lanes; ++k) lanes[k] += values[i + k] - values[i + k];
  }
  bool any = false;
  for (; i < count; ++i) any |= !std::isfinite(values[i]);
  for (const T lane : lanes) any |= !std::isfinite(lane);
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
// "<holder> está fora do alcance das vistas": why a reader leaves out an
// object whose values are numbers that no view can draw.
CString OutOfReach(const CString& holder);
// "o campo <field> d<holder> tem o valor <value>, fora do intervalo
// <range>" ("o campo Diâmetro do nervo Nervo Direito tem o valor -1, fora do
// intervalo acima de 0 e até 1000"): why a reader leaves out an object, or
// gives its field the value of a new object, for a size no view draws;
// `holder` begins with its article, `range` as QlmNumberRange::Text gives it.
CString OutOfRange(const char* field, const CString& holder, double value, const std::string& range);

// A stored size, named by its field's label, and the range the views draw it in.
struct SizeField {
  const char* Label;
  float Value;
  const QlmNumberRange& Range;
};

// OutOfRange of the first of `fields` outside its range, for `holder`;
// empty when the views draw them all.
CString FirstOutOfRange(const CString& holder, std::initializer_list<SizeField> fields);

// What a warning of ShowLeftOut says of the damaged file being read.
struct LeftOutTexts {
  // "O projeto está danificado"
  CString Damaged;
  // "O projeto será aberto sem esse objeto."
  CString Without;
  // The box's caption: "Carregando Projeto".
  CString Caption;
};

// One warning per object left out of the file being read, `reasons` as
// Sentence or OutOfReach give them ("o nervo Nervo Direito tem um valor que
// não é um número"): "<Damaged>: <reason>.\n<Without>".
void ShowLeftOut(const std::vector<CString>& reasons, const LeftOutTexts& texts);

}  // namespace QlmNonNumbers
