#include "editors/QlmLibraryIdentifier.h"

#include "libraries/CQlmLibraryFileBase.h"

namespace {

constexpr int Highest = 10000;
// Past this many draws a taken identifier is kept: the folder cannot hold
// that many libraries of a kind in practice.
constexpr int MostDraws = 100;

}  // namespace

namespace QlmLibraryIdentifier {

CString Draw(const CQlmLibraryFileBase& kind, std::mt19937& generator) {
  std::uniform_int_distribution<int> values(1, Highest);
  CString identifier;
  for (int draw = 0; draw < MostDraws; ++draw) {
    identifier = CString::Formatted("%5d", values(generator));
    if (!kind.IsIdentifierTaken(identifier)) break;
  }
  return identifier;
}

CString Draw(const CQlmLibraryFileBase& kind) {
  std::random_device source;
  std::mt19937 generator(source());
  return Draw(kind, generator);
}

}  // namespace QlmLibraryIdentifier
