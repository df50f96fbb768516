#pragma once
// Why a reader leaves out an object of a project file that no view can draw:
// a value that is not a number, one beyond what a float holds, a placement
// out of reach of the views (QlmViewRanges::PlacesWithinReach) or of a scale
// they do not draw, or an implant's size they do not draw (QlmImplantSizes::DrawnSize).
#include "platform/CString.h"
#include "platform/QlmNonNumbers.h"
#include "project/QlmViewRanges.h"

namespace QlmUndrawable {

// Whether the views of a volume of physical size `size` reach `record`
// (its IsWithinReach); a record without one (rulers and nerves, which are
// not cut) always lies within reach.
template <class Record>
bool IsWithinReach(const Record& record, const float size[3]) {
  if constexpr (requires { record.IsWithinReach(size); }) {
    return record.IsWithinReach(size);
  } else {
    return true;
  }
}

// The reason for the warning of the record known as `name` that is left
// out (QlmNonNumbers::Sentence or OutOfReach; for a size no view draws,
// the record's UndrawnSize; for a placed object of a scale no view draws,
// QlmViewRanges::PlacementScale, OutOfRange of its field "Escala"), or
// empty when it is drawn.
template <class Record>
CString Reason(const Record& record, const CString& name, const float size[3]) {
  if (QlmNonNumbers::Holds(record)) return QlmNonNumbers::Sentence(name);
  if (QlmNonNumbers::HoldsUndrawable(record) || !IsWithinReach(record, size)) return QlmNonNumbers::OutOfReach(name);
  if constexpr (requires { record.UndrawnSize(name); }) {
    if (CString undrawn = record.UndrawnSize(name); !undrawn.IsEmpty()) return undrawn;
  }
  if constexpr (requires { record.IsWithinReach(size); }) {
    const double scale = QlmViewRanges::PlacementScale(record.Matrix);
    if (!(scale > 0.0)) return QlmNonNumbers::OutOfRange("Escala", name, scale, "acima de 0");
  }
  return CString();
}

}  // namespace QlmUndrawable
