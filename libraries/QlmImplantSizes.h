#pragma once
// The sizes an implant can have, in millimetres: the value boxes of a
// placed implant and the implant library editor take values inside these
// ranges, and the tool bar's fields keep theirs between the same bounds.
// The views draw any of either sign up to Largest: a project's implant or a
// library's implant or component of a size beyond it is left out when its
// file is read.
#include <cmath>

#include "platform/QlmNumberRange.h"

namespace QlmImplantSizes {

inline constexpr QlmNumberRange Diameter{0.1f, 10.0f, false, false};
inline constexpr QlmNumberRange Length{1.0f, 100.0f, false, false};
inline constexpr QlmNumberRange ConnectorHeight{0.1f, 100.0f, true, false};

// A metre: ten times what the ranges above take, twenty times the longest
// implant, and a thousandth of the size at which the 3D view's clipping
// range, spread over the implant's bounds, passes the objects in front of
// its camera (between 1e6 and 1e7 mm for the sample's).
inline constexpr float Largest = 1000.0f;

// Every size a user can type opens again.
static_assert(Diameter.High <= Largest && Length.High <= Largest && ConnectorHeight.High <= Largest);

// Whether the views draw an implant's diameter, length or connector height
// of `size`; false for NaN.
inline bool IsDrawn(float size) { return std::fabs(size) <= Largest; }

}  // namespace QlmImplantSizes
