#pragma once
// What the user has been told in this run of the program: a notice that a
// start-up, a project open or a library reload would give again (a damaged
// library file, a library listed once of two files) is given once a session.
#include <string>

namespace QlmSessionNotices {

// True the first time `notice` is asked about in this process, false after.
bool FirstTime(const std::string& notice);

}  // namespace QlmSessionNotices
