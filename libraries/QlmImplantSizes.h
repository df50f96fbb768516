#pragma once
// The sizes an implant can have, in millimetres: the value boxes of a
// placed implant and the implant library editor take values inside these
// ranges, and the tool bar's fields keep theirs between the same bounds.
// The views draw any size of either sign up to Largest, a diameter above 0:
// a project's implant, or a library item, of a size beyond that (an
// implant's, its guide ring's, a mesh's extent) is left out when its file
// is read.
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

// A library item's length, its guide ring's height and diameters: above 0,
// as no view draws a part of no length or width, or one turned inside out;
// the ring's distance from the platform: from 0. Up to Largest.
inline constexpr QlmNumberRange DrawnSize{0.0f, Largest, false, true};
inline constexpr QlmNumberRange DrawnRingDistance{0.0f, Largest, true, true};

// Whether the views draw a length, a height, a ring's distance or diameter,
// or a mesh's coordinate of `size`; false for NaN.
inline bool IsDrawn(float size) { return std::fabs(size) <= Largest; }

// Whether the views draw an implant of diameter `diameter`: a cylinder of
// no width shows nothing, one below 0 is turned inside out.
inline bool IsDrawnDiameter(float diameter) { return diameter > 0.0f && diameter <= Largest; }

}  // namespace QlmImplantSizes
