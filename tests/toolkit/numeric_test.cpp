#include "toolkit/numeric.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "toolkit/errors.h"

namespace {

using toolkit::RoundToInt32;
using toolkit::IntDiv;

// As the program divides: with the processor's rounding mode read for the division.
std::int32_t DivideAsRead(const toolkit::IntDivisor& divisor, double a) {
  return toolkit::ProcessorRoundsToNearest() ? divisor.Divide<true>(a) : divisor.Divide<false>(a);
}

TEST(Numeric, ConversionRoundsHalvesToEven) {
  const std::pair<double, std::int32_t> cases[] = {
      {22.5, 22}, {23.5, 24}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {0.49999999999999994, 0},
      {2.5000001, 3}, {-20, -20}, {24255.0, 24255}, {2147483647.4, 2147483647},
      {-1e-300, 0}, {-0.0, 0}, {-0.7, -1}, {-10.5, -10}, {-11.5, -12},
      {-2147483648.5, -2147483648}, {-2147483648.0, -2147483648}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundToInt32(value), expected) << value;
}

TEST(Numeric, ConversionOutOfRangeIsAnOverflowError) {
  for (double value : {2147483647.5, -2147483648.6, 1e300, -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    try {
      RoundToInt32(value);
      ADD_FAILURE() << value;
    } catch (const toolkit::RuntimeError& error) {
      EXPECT_EQ(error.Number(), toolkit::kOverflow);
    }
  }
}

TEST(Numeric, CheckedSumsOverflowWhereTheirConversionWould) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  for (std::int64_t value : {kMin - 1, kMin, kMin + 1, std::int64_t{-1}, std::int64_t{0}, kMax - 1,
                             kMax, kMax + 1, kMax + kMax}) {
    const auto converted = [&] { return RoundToInt32(static_cast<double>(value)); };
    const auto checked = [&] { return toolkit::CheckedInt32(value); };
    const bool inRange = value >= kMin && value <= kMax;
    if (inRange) {
      EXPECT_EQ(checked(), converted()) << value;
    } else {
      EXPECT_THROW(checked(), toolkit::RuntimeError) << value;
      EXPECT_THROW(converted(), toolkit::RuntimeError) << value;
    }
  }
}

TEST(Numeric, IntegerDivisionTruncatesAfterRounding) {
  struct Case {
    double a, b;
    std::int32_t quotient;
  };
  const Case cases[] = {{44, 15, 2}, {45, 15, 3}, {7, 15, 0}, {-20, 15, -1}, {22.5, 15, 1},
                        {-14, 15, 0}, {-15, 15, -1}, {24255, 2, 12127}, {9002.3, 14.5, 643}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(DivideAsRead(toolkit::IntDivisor(c.b), c.a), c.quotient) << c.a << " \\ " << c.b;
  }
}

TEST(Numeric, DivisionByZeroAfterRoundingIsAnError) {
  try {
    IntDiv(10, 0.4);
    ADD_FAILURE();
  } catch (const toolkit::RuntimeError& error) {
    EXPECT_EQ(error.Number(), toolkit::kDivisionByZero);
  }
}

// The divisor's multiply-and-shift against the processor's division: every dividend a frame
// can meet for the divisors a screen's twips per pixel round to, and the full 32-bit range at
// its edges, at multiples of the divisor and at random for divisors of every size.
TEST(Numeric, DivisorConvertedOnceDividesExactly) {
  const auto check = [](std::int32_t a, std::int32_t b) {
    const std::int32_t expected = a / b;
    const std::int32_t got = DivideAsRead(toolkit::IntDivisor(b), a);
    if (got != expected) ADD_FAILURE() << a << " \\ " << b << " gave " << got;
    return got == expected;
  };
  for (std::int32_t b = 1; b <= 32; ++b) {
    const toolkit::IntDivisor divisor(b);
    for (std::int32_t a = -(1 << 18); a <= (1 << 18); ++a) {
      if (DivideAsRead(divisor, a) != a / b) {
        ADD_FAILURE() << a << " \\ " << b;
        break;
      }
    }
  }
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::int32_t divisors[] = {1, 2, 3, 7, 15, 641, 65535, 65536, 65537, 1 << 30,
                                   (1 << 30) + 1, kMax - 1, kMax, -1, -3, -15, -65536, kMin + 1,
                                   kMin};
  std::mt19937 random(13);
  std::uniform_int_distribution<std::int32_t> anywhere(kMin, kMax);
  for (std::int32_t b : divisors) {
    SCOPED_TRACE(b);
    for (std::int32_t a : {kMin + 1, kMin + 2, kMax, kMax - 1, -1, 0, 1, b}) check(a, b);
    if (b != -1) check(kMin, b);
    if (b != kMin) check(-b, b);
    // Just below, at and above the multiples of b nearest the ends of the range.
    for (std::int64_t q : {std::int64_t{kMax} / b, std::int64_t{kMin} / b}) {
      for (std::int64_t k = q - 2; k <= q + 2; ++k) {
        for (std::int64_t offset = -1; offset <= 1; ++offset) {
          const std::int64_t a = k * b + offset;
          if (a > kMin && a <= kMax) check(static_cast<std::int32_t>(a), b);
        }
      }
    }
    for (int i = 0; i < 20000; ++i) {
      const std::int32_t a = anywhere(random);
      if (a != kMin && !check(a, b)) break;
    }
  }
}

// Fractional dividends, halves among them, on both sides of zero and near the ends of the
// range: the divisor converted once rounds them as IntDiv does, in every rounding mode.
TEST(Numeric, DivisorConvertedOnceRoundsAsIntDiv) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> whole(-300000, 300000);
  std::uniform_int_distribution<int> eighths(0, 7);
  std::vector<double> dividends = {0.5,           1.5,         2.5,          -0.5,
                                   -1.5,          -0.0,        0.49999999999999994,
                                   2147483647.4,  2147483646.5, -2147483648.5, -2147483647.5};
  for (int i = 0; i < 20000; ++i) dividends.push_back(whole(random) + eighths(random) / 8.0);
  const int before = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (double b : {15.0, 7.0, 1.0, -15.0, 14.5}) {
      const toolkit::IntDivisor divisor(b);
      for (double a : dividends) {
        // As the program reads the mode, and by the integer steps, which any mode may take.
        const std::int32_t expected = IntDiv(a, b);
        if (DivideAsRead(divisor, a) != expected || divisor.Divide<false>(a) != expected) {
          ADD_FAILURE() << a << " \\ " << b << " in rounding mode " << mode;
          break;
        }
      }
    }
  }
  std::fesetround(before);
}

// The error a division raises, 0 for none.
template <typename Division>
int ErrorOf(Division division) {
  try {
    division();
  } catch (const toolkit::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

TEST(Numeric, DivisionErrorsAreTheSameWithTheDivisorConvertedOnce) {
  struct Case {
    double a, b;
    int error;
  };
  const Case cases[] = {{10, 0.4, toolkit::kDivisionByZero},
                        {10, 1e300, toolkit::kOverflow},
                        {1e300, 0, toolkit::kOverflow},
                        {-2147483648.0, -1, toolkit::kOverflow},
                        {std::numeric_limits<double>::quiet_NaN(), 15, toolkit::kOverflow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " \\ " << c.b);
    EXPECT_EQ(ErrorOf([&] { IntDiv(c.a, c.b); }), c.error);
    const toolkit::IntDivisor divisor(c.b);
    // Raised on every division, not only the first.
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(ErrorOf([&] { divisor.Divide<true>(c.a); }), c.error);
      EXPECT_EQ(ErrorOf([&] { divisor.Divide<false>(c.a); }), c.error);
    }
  }
}

}  // namespace
