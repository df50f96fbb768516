#pragma once
// Runs the portable paths of the passes written for AVX2 (QlmVectorUnit) for
// as long as it lives, or the AVX2 ones where the processor has them; gives
// the setting back when it goes. Cases run on both paths take Paths() as a
// parameter.
#include <gtest/gtest.h>

#include <ostream>

class QlmPortablePaths {
public:
  enum class Path { Vector, Portable };

  explicit QlmPortablePaths(Path path);
  ~QlmPortablePaths();
  QlmPortablePaths(const QlmPortablePaths&) = delete;
  QlmPortablePaths& operator=(const QlmPortablePaths&) = delete;

  // Both paths, for a parametrised case.
  static auto Paths() { return ::testing::Values(Path::Vector, Path::Portable); }

private:
  bool Saved;
};

inline std::ostream& operator<<(std::ostream& os, QlmPortablePaths::Path path) {
  return os << (path == QlmPortablePaths::Path::Vector ? "Vector" : "Portable");
}
