// The check of values that are not numbers over whole arrays: every place,
// in the blocks and in the tail after them, and the largest numbers, which
// are numbers.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/QlmNonNumbers.h"

template <typename T>
class QlmNonNumbersAnyIn : public testing::Test {};

using Types = testing::Types<float, double>;
TYPED_TEST_SUITE(QlmNonNumbersAnyIn, Types);

TYPED_TEST(QlmNonNumbersAnyIn, FindsOneAnywhereAndTakesTheLargestNumbers) {
  using Limits = std::numeric_limits<TypeParam>;
  // Two blocks of 16 and a tail of 5; every number the largest there is.
  std::vector<TypeParam> values(37);
  for (size_t i = 0; i < values.size(); ++i) values[i] = i % 2 ? Limits::max() : -Limits::max();
  EXPECT_FALSE(QlmNonNumbers::AnyIn(values.data(), values.size()));
  EXPECT_FALSE(QlmNonNumbers::AnyIn(values.data(), 0));
  for (TypeParam bad : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}) {
    for (size_t at : {0, 15, 16, 31, 32, 36}) {
      std::vector<TypeParam> damaged = values;
      damaged[at] = bad;
      EXPECT_TRUE(QlmNonNumbers::AnyIn(damaged.data(), damaged.size())) << bad << " at " << at;
      EXPECT_FALSE(QlmNonNumbers::AnyIn(damaged.data(), at)) << "before " << at;
    }
  }
}
