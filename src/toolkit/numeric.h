// The toolkit's number conversions: to a 32-bit integer by rounding to nearest with ties
// to even, and integer division over such integers truncating toward zero. Inline: a frame
// of fireworks converts hundreds of numbers.
#pragma once

#include <cstdint>
#include <limits>

namespace toolkit {

namespace numeric_errors {
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseDivisionByZero();
}  // namespace numeric_errors

// Exactly the values that round into the 32-bit range; NaN is not among them.
inline bool ConvertibleToInt32(double value) {
  return value >= -2147483648.5 && value < 2147483647.5;
}

// Raises an overflow error outside the 32-bit range.
inline std::int32_t RoundToInt32(double value) {
  if (!ConvertibleToInt32(value)) numeric_errors::RaiseOverflow();
  // Explicit ties-to-even in integers, independent of the floating-point rounding mode.
  // value - whole is exact, and so is the step from the truncated value to the floor.
  std::int64_t whole = static_cast<std::int64_t>(value);
  const double truncated = static_cast<double>(whole);
  double fraction = value - truncated;
  if (value < truncated) {
    --whole;
    fraction += 1;
  }
  if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
  return static_cast<std::int32_t>(whole);
}

// a \ b for two converted operands.
inline std::int32_t Quotient(std::int32_t a, std::int32_t b) {
  if (b == 0) numeric_errors::RaiseDivisionByZero();
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1) numeric_errors::RaiseOverflow();
  return a / b;
}

// Both operands are converted with RoundToInt32 first; a zero divisor raises a division error.
inline std::int32_t IntDiv(double dividend, double divisor) {
  const std::int32_t a = RoundToInt32(dividend);
  return Quotient(a, RoundToInt32(divisor));
}

// A divisor converted once for many divisions: Divide(a) is IntDiv(a, divisor), with the
// same result and the same error, which it raises on every call, never at construction.
class IntDivisor {
 public:
  explicit IntDivisor(double divisor)
      : divisor_(ConvertibleToInt32(divisor) ? RoundToInt32(divisor) : 0),
        overflowed_(!ConvertibleToInt32(divisor)) {}

  std::int32_t Divide(double dividend) const {
    const std::int32_t a = RoundToInt32(dividend);
    if (overflowed_) numeric_errors::RaiseOverflow();
    if (divisor_ == 0) numeric_errors::RaiseDivisionByZero();
    if (a == std::numeric_limits<std::int32_t>::min() && divisor_ == -1)
      numeric_errors::RaiseOverflow();
    // Exact: for 32-bit operands the quotient's rounding error is below 1 / |divisor|, the
    // least distance from a fraction a / divisor to a whole number, so truncating the double
    // gives a / divisor. A double division is a fraction of an integer one's cost here.
    return static_cast<std::int32_t>(static_cast<double>(a) / divisorAsDouble_);
  }

 private:
  std::int32_t divisor_;
  double divisorAsDouble_ = divisor_;
  bool overflowed_;  // the divisor itself could not be converted
};

}  // namespace toolkit
