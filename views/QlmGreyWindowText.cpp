/*
 * Formats both ends with %.f, which rounds each to a whole number.
 */
#include "views/QlmGreyWindowText.h"

CString QlmGreyWindowText::Of(double minimum, double maximum) {
  return CString::Formatted("min: %.f  max: %.f", minimum, maximum);
}
