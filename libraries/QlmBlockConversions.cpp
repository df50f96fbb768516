/*
 * Narrows stored doubles to floats and widens floats back to doubles. NarrowWithin also grades the
 * floats it writes as drawn, beyond a bound, or not a number. Narrow and Widen both go through
 * Convert, which converts whole groups of Lanes values and then a scalar tail. On each call
 * NarrowWithin takes the AVX2 path when QlmVectorUnit reports it, else the portable one. The AVX2
 * path hands its leftover values to the portable one and keeps the worse of the two grades, which
 * relies on Values being ordered from best to worst.
 */
#include "libraries/QlmBlockConversions.h"

#include "platform/QlmVectorUnit.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace QlmBlockConversions {
namespace {

template <class From, class To>
void Convert(const From* in, To* out, size_t count) {
  size_t i = 0;
  // Each whole group runs an inner loop with a constant trip count; with count 37 and Lanes 16, i
  // stops at 32 and the tail loop converts the last 5.
  for (; i + Lanes <= count; i += Lanes) {
    for (size_t k = 0; k < Lanes; ++k) out[i + k] = static_cast<To>(in[i + k]);
  }
  for (; i < count; ++i) out[i] = static_cast<To>(in[i]);
}

}  // namespace

void Narrow(const double* in, float* out, size_t count) { Convert(in, out, count); }

void Widen(const float* in, double* out, size_t count) { Convert(in, out, count); }

namespace {

// Not a number outranks beyond, so a block holding both reports NotANumber.
Values Worst(bool notANumber, bool beyond) {
  return notANumber ? Values::NotANumber : beyond ? Values::Beyond : Values::Drawn;
}

Values NarrowWithinPortable(const double* in, float* out, size_t count, float largest) {
  // Each lane sums its values' x - x, 0 for a number and NaN for the others,
  // and keeps its largest magnitude (a NaN leaves it as it was).
  float differences[Lanes] = {};
  float magnitudes[Lanes] = {};
  size_t i = 0;
  for (; i + Lanes <= count; i += Lanes) {
    for (size_t k = 0; k < Lanes; ++k) {
      const float value = static_cast<float>(in[i + k]);
      out[i + k] = value;
      differences[k] += value - value;
      const float magnitude = std::fabs(value);
      magnitudes[k] = magnitudes[k] < magnitude ? magnitude : magnitudes[k];
    }
  }
  bool notANumber = false;
  bool beyond = false;
  // The tail has fewer than Lanes values, so each float is tested on its own.
  for (; i < count; ++i) {
    const float value = static_cast<float>(in[i]);
    out[i] = value;
    notANumber |= !std::isfinite(value);
    beyond |= std::fabs(value) > largest;
  }
  // A single NaN summed into a lane leaves that lane's difference non-finite, and any lane maximum
  // above `largest` marks the block Beyond.
  for (size_t k = 0; k < Lanes; ++k) {
    notANumber |= !std::isfinite(differences[k]);
    beyond |= magnitudes[k] > largest;
  }
  return Worst(notANumber, beyond);
}

// The same eight values at a time, the rest as above.
__attribute__((target("avx2"))) Values NarrowWithinAvx2(const double* in, float* out, size_t count, float largest) {
  // Clearing the sign bit of each float gives its magnitude.
  const __m256 signless = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256 differences = _mm256_setzero_ps();
  __m256 magnitudes = _mm256_setzero_ps();
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    // Each load converts four doubles; in[i + 4] to in[i + 7] go in the upper half, so `out` keeps
    // the order of `in`.
    const __m256 values = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_loadu_pd(in + i + 4)),
                                          _mm256_cvtpd_ps(_mm256_loadu_pd(in + i)));
    _mm256_storeu_ps(out + i, values);
    differences = _mm256_add_ps(differences, _mm256_sub_ps(values, values));
    magnitudes = _mm256_max_ps(magnitudes, _mm256_and_ps(values, signless));
  }
  float lanes[2][8];
  _mm256_storeu_ps(lanes[0], differences);
  _mm256_storeu_ps(lanes[1], magnitudes);
  bool notANumber = false;
  bool beyond = false;
  for (int k = 0; k < 8; ++k) {
    notANumber |= !std::isfinite(lanes[0][k]);
    beyond |= lanes[1][k] > largest;
  }
  // Fewer than eight values remain, which is below Lanes, so the portable path uses only its
  // scalar tail for them.
  const Values rest = NarrowWithinPortable(in + i, out + i, count - i, largest);
  // std::max on the enum picks the worse grade, since NotANumber > Beyond > Drawn.
  return std::max(rest, Worst(notANumber, beyond));
}

}  // namespace

Values NarrowWithin(const double* in, float* out, size_t count, float largest) {
  return QlmVectorUnit::HasAvx2() ? NarrowWithinAvx2(in, out, count, largest)
                                  : NarrowWithinPortable(in, out, count, largest);
}

}  // namespace QlmBlockConversions
