// The toolkit's number conversions: to a 32-bit integer by rounding to nearest with ties
// to even, and integer division over such integers truncating toward zero.
#pragma once

#include <cstdint>

namespace toolkit {

// Raises an overflow error outside the 32-bit range.
std::int32_t RoundToInt32(double value);

// Both operands are converted with RoundToInt32 first; a zero divisor raises a division error.
std::int32_t IntDiv(double dividend, double divisor);

}  // namespace toolkit
