#pragma once
// A new library identifier: an integer drawn uniformly from 1 to 10000 and
// formatted "%5d" ("  537", "10000"). Items are matched across projects by
// library identifier and name, so a draw that a file of the kind in the
// library folder carries is drawn again, a bounded number of times.
#include <random>

#include "platform/CString.h"

class CQlmLibraryFileBase;

namespace QlmLibraryIdentifier {

// Draws from `generator`.
CString Draw(const CQlmLibraryFileBase& kind, std::mt19937& generator);
// Draws from a fresh generator seeded by the system's random source.
CString Draw(const CQlmLibraryFileBase& kind);

}  // namespace QlmLibraryIdentifier
