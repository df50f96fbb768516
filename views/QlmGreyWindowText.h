#pragma once
// The text that status pane 2 shows for the grey window of the CT views.
#include "platform/CString.h"

namespace QlmGreyWindowText {

// "min: 900  max: 3995": the lower and upper end, rounded to whole grey values.
CString Of(double minimum, double maximum);

}  // namespace QlmGreyWindowText
