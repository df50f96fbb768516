#pragma once
// How the slice codec's functions fail: the reason, when asked for, and false.
#include <string>

namespace QlmCodecFailure {

inline bool Fail(std::string* error, const std::string& reason) {
  if (error) {
    *error = reason;
  }
  return false;
}

}  // namespace QlmCodecFailure
