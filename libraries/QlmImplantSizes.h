#pragma once
// The sizes an implant can have, in millimetres: the value boxes of a
// placed implant and the implant library editor take values inside these
// ranges, and the tool bar's fields keep theirs between the same bounds.
#include "platform/QlmNumberRange.h"

namespace QlmImplantSizes {

inline constexpr QlmNumberRange Diameter{0.1f, 10.0f, false, false};
inline constexpr QlmNumberRange Length{1.0f, 100.0f, false, false};
inline constexpr QlmNumberRange ConnectorHeight{0.1f, 100.0f, true, false};

}  // namespace QlmImplantSizes
