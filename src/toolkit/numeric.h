// The toolkit's number conversions: to a 32-bit integer by rounding to nearest with ties
// to even, and integer division over such integers truncating toward zero. Inline: a frame
// of fireworks converts hundreds of numbers.
#pragma once

#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // Without branches: which side of one half a fraction falls on is a coin toss for the
  // positions a frame converts.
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

// A sum or difference of 32-bit integers as RoundToInt32 would convert it: itself, or an
// overflow error outside the 32-bit range.
inline std::int32_t CheckedInt32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    numeric_errors::RaiseOverflow();
  return static_cast<std::int32_t>(value);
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

// Whether the processor's own conversion now rounds ties to even, as in the default
// rounding mode. Reading the mode costs about as much as a division, so it is read once for
// a batch of divisions that nothing changes it between.
inline bool ProcessorRoundsToNearest() {
#if defined(__SSE2__)
  constexpr unsigned kRoundingModeBits = 0x6000;  // of MXCSR; 0 for to nearest
  return (_mm_getcsr() & kRoundingModeBits) == 0;
#else
  return false;
#endif
}

// A divisor converted once for many divisions: Divide(a) is IntDiv(a, divisor), with the
// same result and the same error, which it raises on every call, never at construction.
class IntDivisor {
 public:
  explicit IntDivisor(double divisor);

  // kRoundsToNearest: ProcessorRoundsToNearest() as read for the batch.
  template <bool kRoundsToNearest>
  std::int32_t Divide(double dividend) const {
    // The usual case, a dividend in range at or above zero and a divisor above zero, raises
    // no error, and rounds as RoundToInt32 does without the step to the floor.
    if (dividend >= 0 && dividend < usualBelow_) {
#if defined(__SSE2__)
      // Then the processor's own conversion rounds as wanted, in one instruction; in any
      // other mode the integer steps below do.
      if constexpr (kRoundsToNearest) {
        return static_cast<std::int32_t>(
            Magnitude(static_cast<std::uint64_t>(_mm_cvtsd_si64(_mm_set_sd(dividend)))));
      }
#endif
      std::int64_t whole = static_cast<std::int64_t>(dividend);
      const double fraction = dividend - static_cast<double>(whole);
      if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
      return static_cast<std::int32_t>(Magnitude(static_cast<std::uint64_t>(whole)));
    }
    return DivideAnyOther(dividend);
  }

 private:
  // Every other case, with its errors; out of line, so that the usual one inlines small.
  std::int32_t DivideAnyOther(double dividend) const;

  // |a| / |divisor| as a multiplication and a shift (Granlund and Montgomery): with
  // 2^(32+l) < multiplier * |divisor| <= 2^(32+l) + 2^l it is exact for every |a| below
  // 2^32, and |a| * multiplier stays below 2^64 for |a| up to 2^31.
  std::uint64_t Magnitude(std::uint64_t a) const { return (a * multiplier_) >> shift_; }

  std::int32_t divisor_;
  bool overflowed_;  // the divisor itself could not be converted
  // Dividends from zero up to below this take the usual case: the end of the 32-bit range,
  // or zero, so that none does, for a divisor not above zero.
  double usualBelow_ = divisor_ > 0 ? 2147483647.5 : 0;
  std::uint64_t multiplier_ = 0;
  int shift_ = 0;
};

}  // namespace toolkit
