#pragma once
// Conversions of whole arrays between the stored doubles and the floats of
// the meshes. They run over blocks of a fixed size, so that the compiler
// uses vector instructions for them even at -O2.
#include <cstddef>
#include <cstdint>

namespace QlmBlockConversions {

// Values of a fixed-size block.
inline constexpr size_t Lanes = 16;

// What narrowed values hold, from the best to the worst: all drawn, one of
// a magnitude beyond the bound the narrowing was given, one that is not a
// number (a double that no float holds becomes an infinity).
enum class Values : uint8_t { Drawn, Beyond, NotANumber };

void Narrow(const double* in, float* out, size_t count);
void Widen(const float* in, double* out, size_t count);
// Narrow, telling the worst of the floats written against `largest`, in the
// same pass over the values.
Values NarrowWithin(const double* in, float* out, size_t count, float largest);

}  // namespace QlmBlockConversions
