#include "toolkit/numeric.h"

#include <gtest/gtest.h>

#include <limits>

#include "toolkit/errors.h"

namespace {

using toolkit::RoundToInt32;
using toolkit::IntDiv;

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

TEST(Numeric, IntegerDivisionTruncatesAfterRounding) {
  struct Case {
    double a, b;
    std::int32_t quotient;
  };
  const Case cases[] = {{44, 15, 2}, {45, 15, 3}, {7, 15, 0}, {-20, 15, -1}, {22.5, 15, 1},
                        {-14, 15, 0}, {-15, 15, -1}, {24255, 2, 12127}, {9002.3, 14.5, 643}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(toolkit::IntDivisor(c.b).Divide(c.a), c.quotient) << c.a << " \\ " << c.b;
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
    for (int call = 0; call < 2; ++call) EXPECT_EQ(ErrorOf([&] { divisor.Divide(c.a); }), c.error);
  }
}

}  // namespace
