/*
 * Opened once by a function-local static; a failed open is not retried.
 */
#include "views/QlmSharedDisplay.h"

#include <X11/Xlib.h>

namespace QlmSharedDisplay {

void* Get() {
  static Display* const display = XOpenDisplay(nullptr);
  return display;
}

}  // namespace QlmSharedDisplay
