#pragma once
// The sizes an implant can have, in millimetres: the value boxes of a
// placed implant and the implant library editor take values inside these
// ranges, and the tool bar's fields keep theirs between the same bounds.
// The views draw the sizes of DrawnSize and a mesh's extent up to Largest
// either way: a project's implant, or a library item, of a size beyond that
// is left out when its file is read.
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

// An implant's or library item's diameter, length and connector height, its
// guide ring's height and diameters, a nerve's diameter: above 0, as no view
// draws a part of no length or width, or one turned inside out; the ring's
// distance from the platform: from 0. Up to Largest.
inline constexpr QlmNumberRange DrawnSize{0.0f, Largest, false, true};
inline constexpr QlmNumberRange DrawnRingDistance{0.0f, Largest, true, true};

}  // namespace QlmImplantSizes
