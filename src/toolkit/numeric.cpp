#include "toolkit/numeric.h"

#include <cmath>
#include <limits>

#include "toolkit/errors.h"

namespace toolkit {

std::int32_t RoundToInt32(double value) {
  if (std::isnan(value)) throw RuntimeError(kOverflow, "Overflow");
  // Explicit ties-to-even, independent of the floating-point rounding mode.
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max()) {
    throw RuntimeError(kOverflow, "Overflow");
  }
  return static_cast<std::int32_t>(whole);
}

std::int32_t IntDiv(double dividend, double divisor) {
  const std::int32_t a = RoundToInt32(dividend);
  const std::int32_t b = RoundToInt32(divisor);
  if (b == 0) throw RuntimeError(kDivisionByZero, "Division by zero");
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1) {
    throw RuntimeError(kOverflow, "Overflow");
  }
  return a / b;
}

}  // namespace toolkit
