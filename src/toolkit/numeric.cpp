/*
 * Prepares a divisor so that later divisions need only a multiplication and a shift, and handles
 * the dividends the inline path leaves out: those negative, out of range or NaN, and all of them
 * when the divisor is not above zero.
 */
#include "toolkit/numeric.h"

#include "toolkit/errors.h"

namespace toolkit {

IntDivisor::IntDivisor(double divisor)
    : divisor_(ConvertibleToInt32(divisor) ? RoundToInt32(divisor) : 0),
      overflowed_(!ConvertibleToInt32(divisor)) {
  if (divisor_ == 0) return;
  const std::uint64_t magnitude = divisor_ < 0 ? 0 - static_cast<std::uint64_t>(divisor_)
                                               : static_cast<std::uint64_t>(divisor_);
  // l = ceil(log2 |divisor|), at most 31.
  int l = 0;
  while ((std::uint64_t{1} << l) < magnitude) ++l;
  // For a divisor of 10, l is 4, shift_ 36 and multiplier_ 6871947674; a dividend of 99 then gives
  // 680322819726 >> 36 = 9.
  shift_ = 32 + l;
  multiplier_ = (std::uint64_t{1} << shift_) / magnitude + 1;
}

std::int32_t IntDivisor::DivideAnyOther(double dividend) const {
  // Converted first, so that a bad dividend is reported ahead of a bad divisor, as in IntDiv.
  const std::int32_t a = RoundToInt32(dividend);
  if (overflowed_) numeric_errors::RaiseOverflow();
  if (divisor_ == 0) numeric_errors::RaiseDivisionByZero();
  if (a == std::numeric_limits<std::int32_t>::min() && divisor_ == -1)
    numeric_errors::RaiseOverflow();
  const auto quotient = static_cast<std::int64_t>(
      Magnitude(a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a)));
  // The sign follows C++'s truncation toward zero.
  const bool negative = (a < 0) != (divisor_ < 0);
  return static_cast<std::int32_t>(negative ? -quotient : quotient);
}

namespace numeric_errors {

void RaiseOverflow() { throw RuntimeError(kOverflow, "Overflow"); }

void RaiseDivisionByZero() { throw RuntimeError(kDivisionByZero, "Division by zero"); }

}  // namespace numeric_errors
}  // namespace toolkit
