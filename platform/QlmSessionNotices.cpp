/*
 * Remembers each notice asked about in a set that lives until the process ends.
 */
#include "platform/QlmSessionNotices.h"

#include <set>

namespace QlmSessionNotices {

bool FirstTime(const std::string& notice) {
  static std::set<std::string> given;
  return given.insert(notice).second;
}

}  // namespace QlmSessionNotices
