// The burst step: how sparks move, fade and slow, the trail squares that shape the burst
// window, its colour, and the colour clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fireworks/burst_palette.h"
#include "fireworks/trail_squares.h"
#include "fireworks_fixture.h"
#include "platform/gdi.h"

namespace {

using fireworks::kBurstPalette;
using fireworks::kWhite;
using fireworks::SparkRecord;
using testing_support::FireworkTest;
using testing_support::Pixels;
using testing_support::ScriptedRandom;
using testing_support::Spark;

using Burst = FireworkTest;

// The worked example: Angle 31, Gravity -3, launch Speed 30, channels 0, 255, 255.
SparkRecord ExampleSpark() {
  SparkRecord spark = Spark(9000, 6000, 31, 30);
  spark.red = 0;
  spark.fadeStep = 3;
  return spark;
}

TEST_F(Burst, WorkedExampleTwoCalls) {
  const auto firework = Bursting({{0, ExampleSpark()}}, -3);
  struct Expected {
    double posX, posY, time;
    int channel;
    double speed;
    Pixels shape;
  };
  const std::vector<Expected> calls = {
      {9000, 6000, 0.15, 252, 29.9, {{599, 399}, {600, 400}}},
      {9002.308891, 6003.878779, 0.30, 249, 29.8, {{599, 399}, {599, 400}, {600, 400}, {600, 401}}},
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "call " << i + 1);
    const auto& expected = calls[i];
    ASSERT_TRUE(firework->Step());
    const auto& spark = firework->sparks[0];
    EXPECT_NEAR(spark.posX, expected.posX, 5e-7);
    EXPECT_NEAR(spark.posY, expected.posY, 5e-7);
    EXPECT_NEAR(spark.time, expected.time, 1e-12);
    EXPECT_EQ(spark.red, 0);
    EXPECT_EQ(spark.green, expected.channel);
    EXPECT_EQ(spark.blue, expected.channel);
    EXPECT_NEAR(spark.speed, expected.speed, 1e-12);
    EXPECT_TRUE(spark.alive);
    // Each call's shape replaces the last one.
    EXPECT_EQ(ShapeOf(*firework), expected.shape);
  }

  // What a person sees: exactly those pixels, in the window's colour.
  const std::uint32_t desktopRgb = 0x123456;
  const auto screen = desktop.Composite(desktopRgb);
  const std::uint32_t colour = gdi::RgbFromColorref(firework->burstWindow->BackColor());
  for (int y = 397; y < 404; ++y)
    for (int x = 597; x < 603; ++x)
      EXPECT_EQ(screen.At(x, y), calls[1].shape.contains({x, y}) ? colour : desktopRgb)
          << x << ", " << y;
}

TEST(TrailSquare, RoundsTiesToEvenAndTruncatesTowardZero) {
  struct Case {
    double x, y, k;
    int size;
    gdi::RECT square;
  };
  const std::vector<Case> cases = {
      // The samples of the worked example.
      {9002.301169, 6003.865919, -1, 0, {599, 399, 600, 400}},
      {9004.586894, 6007.773619, -0.7, 0, {599, 399, 600, 400}},
      {9006.857175, 6011.723100, -0.39999999999999997, 0, {600, 400, 601, 401}},
      {9009.112012, 6015.714361, -0.09999999999999998, 0, {600, 400, 601, 401}},
      {9006.857175, 6011.723100, -0.7, 0, {599, 400, 600, 401}},
      {9011.351405, 6019.747403, -0.09999999999999998, 0, {600, 401, 601, 402}},
      // Negative numerators truncate toward zero: -14 to -1 give an empty square.
      {-14, 0, 0, 0, {0, 0, 0, 1}},
      {-1, 0, 0, 0, {0, 0, 0, 1}},
      {-15, 0, 0, 0, {-1, 0, 0, 1}},
      {0, 0, 0, 0, {0, 0, 1, 1}},
      // Halves go to the even neighbour: 29.5 -> 30, 44.5 -> 44, 59.5 -> 60; -0.5 -> 0 and
      // 14.5 -> 14 make an empty square.
      {29.5, 44.5, 0, 0, {2, 2, 2, 4}},
      {1, 1, -0.1, 0, {0, 0, 0, 0}},
      // Size widens the square.
      {150, 300, 0, 2, {10, 20, 13, 23}},
  };
  const fireworks::PixelGrid grid(15, 15);
  ASSERT_TRUE(toolkit::ProcessorRoundsToNearest());
  for (const auto& c : cases) {
    const double left = c.x + c.k * 15, top = c.y + c.k * 15;
    EXPECT_EQ(fireworks::TrailSquare<true>(left, top, c.size, grid), c.square)
        << "x " << c.x << ", y " << c.y << ", k " << c.k;
    // The integer steps that other rounding modes take give the same squares.
    EXPECT_EQ(fireworks::TrailSquare<false>(left, top, c.size, grid), c.square)
        << "x " << c.x << ", y " << c.y << ", k " << c.k << ", by integer steps";
  }
}

TEST_F(Burst, SampleSpeedStopsAtZeroAndLeavesTheSparkWhereItIs) {
  // After this call's update the record holds speed 0.15: the samples use 0.05, then 0.
  SparkRecord spark = Spark(9000, 6000, 90, 0.15, 1000);
  std::vector<gdi::RECT> squares;
  fireworks::AddTrailSquares(spark, fireworks::DirectionOf(90), 0, fireworks::PixelGrid(15, 15),
                             squares);
  const gdi::HRGN shape = gdi::CreateRectsRgn(squares.data(), squares.size());
  ASSERT_NE(shape, gdi::kNoRegion);
  // With a negative sample speed the second sample would lie 50 twips to the left.
  EXPECT_EQ(PixelsOf(testing_support::RectsOf(shape)), (Pixels{{599, 399}, {602, 399}}));
  gdi::DeleteObject(shape);
}

TEST_F(Burst, RecordSpeedBelowZeroBecomesOneTenth) {
  const std::vector<std::pair<double, double>> cases = {
      {0.05, 0.1}, {0, 0.1}, {0.1, 0}, {0.15, 0.05}, {30, 29.9}};
  for (const auto& [before, after] : cases) {
    const auto firework = Bursting({{4, Spark(9000, 6000, 0, before)}});
    ASSERT_TRUE(firework->Step());
    EXPECT_NEAR(firework->sparks[4].speed, after, 1e-12) << "speed " << before;
  }
}

TEST_F(Burst, OffScreenTestComparesTheFarEdgesInSinglePrecision) {
  struct Case {
    double x, y;
    bool onScreen;
  };
  const std::vector<Case> cases = {
      {0, 0, true},
      {19200, 12000, true},
      // These round to 19200 and 12000 in single precision.
      {19200.0004, 6000, true},
      {9000, 12000.0004, true},
      {19200.01, 6000, false},
      {9000, 12000.01, false},
      {-0.0001, 6000, false},
      {9000, -0.0001, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    // Time 0: the record position is the origin itself.
    const auto firework = Bursting({{4, Spark(9000, 6000, 0, 20)}, {5, Spark(c.x, c.y, 0, 20)}});
    ASSERT_TRUE(firework->Step());
    const auto& spark = firework->sparks[5];
    EXPECT_EQ(spark.alive, c.onScreen);
    EXPECT_EQ(spark.red, 253);  // faded either way
    EXPECT_NEAR(spark.speed, c.onScreen ? 19.9 : 20, 1e-12);
  }
}

TEST_F(Burst, SparkLeavingTheScreenStillSetsTheColourButGetsNoSquares) {
  ScriptedRandom& random = UseScriptedRandom();
  const auto firework = Bursting({{4, Spark(9000, 6000, 0, 20)}, {18, Spark(30000, 6000, 0, 30)}});
  // Flash rolls at slots 0, 4, 10, 18: only the outer ring flashes.
  random.Script({0.5, 0.5, 0.5, 0.15});
  ASSERT_TRUE(firework->Step());
  EXPECT_FALSE(firework->sparks[18].alive);
  EXPECT_EQ(firework->sparks[18].red, 253);
  EXPECT_EQ(firework->sparks[18].speed, 30);
  EXPECT_EQ(firework->burstWindow->BackColor(), kWhite);
  const Pixels shape = ShapeOf(*firework).value();
  EXPECT_FALSE(shape.empty());
  for (const auto& [x, y] : shape) EXPECT_LT(x, 700);
}

TEST_F(Burst, SparkThatFadesOutSetsNoColourAndGetsNoSquares) {
  ScriptedRandom& random = UseScriptedRandom();
  SparkRecord fading = Spark(15000, 6000, 0, 30);
  fading.red = 3;
  fading.green = 1;
  fading.blue = 0;
  fading.fadeStep = 3;
  const auto firework = Bursting({{4, Spark(9000, 6000, 0, 20)}, {18, fading}});
  firework->burstColour = kBurstPalette[1];
  random.Script({0.5, 0.5, 0.5, 0.15});
  ASSERT_TRUE(firework->Step());
  EXPECT_FALSE(firework->sparks[18].alive);
  EXPECT_EQ(firework->sparks[18].green, 0);
  EXPECT_EQ(firework->burstWindow->BackColor(), kBurstPalette[1]);
  const Pixels shape = ShapeOf(*firework).value();
  EXPECT_FALSE(shape.empty());
  for (const auto& [x, y] : shape) EXPECT_LT(x, 700);
}

TEST_F(Burst, AFadePastTheIntegerRangeLeavesThatChannelAndFadesTheOthers) {
  SparkRecord spark = Spark(9000, 6000, 0, 30);
  spark.red = -2147483647;  // a staged record: minus the step is below the 32-bit range
  spark.green = 10;
  spark.blue = 1;
  spark.fadeStep = 3;
  const auto firework = Bursting({{0, spark}});
  ASSERT_TRUE(firework->Step());
  EXPECT_EQ(firework->sparks[0].red, -2147483647);
  EXPECT_EQ(firework->sparks[0].green, 7);
  EXPECT_EQ(firework->sparks[0].blue, 0);
  EXPECT_TRUE(firework->sparks[0].alive);
}

TEST_F(Burst, EmptySquaresStillMakeTheShape) {
  // At x 1 twip every square rounds to an empty one, yet the spark is on the screen.
  const auto firework = Bursting({{4, Spark(1, 6000, 0, 0.2)}});
  ASSERT_TRUE(firework->Step());
  EXPECT_TRUE(firework->sparks[4].alive);
  EXPECT_EQ(ShapeOf(*firework), Pixels{});
  EXPECT_TRUE(WindowOf(*firework->burstWindow).visible);
}

TEST_F(Burst, WindowIsShownByTheFirstBurstCallWithItsShape) {
  const auto firework = Launched(9000, 11100);
  EXPECT_FALSE(WindowOf(*firework->burstWindow).visible);
  ASSERT_TRUE(firework->Step());
  const auto info = WindowOf(*firework->burstWindow);
  EXPECT_TRUE(info.visible);
  ASSERT_TRUE(info.region.has_value());
  // First call: every sample of every spark lies within a pixel or two of the centre.
  const Pixels shape = PixelsOf(*info.region);
  EXPECT_FALSE(shape.empty());
  for (const auto& [x, y] : shape) {
    EXPECT_NEAR(x, 600, 2);
    EXPECT_NEAR(y, 740, 2);
  }
}

TEST_F(Burst, FlashOfTheLastColouredSlotDecidesTheColour) {
  struct Case {
    const char* name;
    std::vector<double> rolls;      // slots 0, 4, 10, 18; r in [0.1, 0.2) flashes
    std::pair<int, int> liveSlots;  // first and last
    bool white;
  };
  const std::vector<Case> cases = {
      {"no flash", {0.2, 0.2, 0.2, 0.0999}, {0, 29}, false},
      {"inner rings flash", {0.1, 0.1, 0.1, 0.2}, {0, 29}, false},
      {"outer ring flashes", {0.2, 0.2, 0.2, 0.1999}, {0, 29}, true},
      {"only ring 0 left, flashing", {0.1, 0.2, 0.2, 0.2}, {0, 3}, true},
      {"ring 1 has its own flag from its first slot", {0.1, 0.2, 0.2, 0.2}, {4, 4}, false},
      {"ring 1 flashes alone", {0.2, 0.1, 0.2, 0.2}, {4, 9}, true},
      {"ring 3 flag without a spark", {0.2, 0.2, 0.2, 0.1}, {0, 9}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom& random = UseScriptedRandom();
    const auto firework = Launched(9000, 6000);
    firework->ascentDone = true;
    firework->burstColour = kBurstPalette[0];
    for (int slot = 0; slot < 30; ++slot)
      firework->sparks[slot].alive = slot >= c.liveSlots.first && slot <= c.liveSlots.second;
    random.Script(c.rolls);
    ASSERT_TRUE(firework->Step());
    // Rolled at every ring's first slot, live or dead.
    EXPECT_EQ(random.Unused(), 0u);
    EXPECT_EQ(firework->burstWindow->BackColor(), c.white ? kWhite : kBurstPalette[0]);
    EXPECT_EQ(WindowOf(*firework->burstWindow).background, c.white ? kWhite : kBurstPalette[0]);
    // The flash never changes the firework's own colour.
    EXPECT_EQ(firework->burstColour, kBurstPalette[0]);
  }
}

TEST_F(Burst, ColourIsRepickedInTheThirtyFourthCallAtSlotNine) {
  ScriptedRandom& random = UseScriptedRandom();
  const auto firework = Launched(9000, 6000);
  firework->ascentDone = true;
  firework->gravity = 0;
  firework->burstColour = kBurstPalette[2];
  for (int call = 1; call <= 33; ++call) ASSERT_TRUE(firework->Step());
  EXPECT_EQ(firework->colourTick, 990);
  EXPECT_EQ(firework->burstColour, kBurstPalette[2]);

  // Draws of call 34: slot 0, slot 4, the re-pick at slot 9, slot 10, slot 18.
  random.Script({0.5, 0.5, 0.85, 0.5, 0.5});
  const int before = random.Draws();
  ASSERT_TRUE(firework->Step());
  EXPECT_EQ(random.Draws() - before, 5);
  EXPECT_EQ(firework->colourTick, 1020);
  EXPECT_EQ(firework->burstColour, kBurstPalette[4]);
  EXPECT_EQ(firework->burstWindow->BackColor(), kBurstPalette[4]);

  // The clock runs on past 1000: no second re-pick.
  const int after = random.Draws();
  for (int call = 35; call <= 45; ++call) ASSERT_TRUE(firework->Step());
  EXPECT_EQ(random.Draws() - after, 11 * 4);
  EXPECT_EQ(firework->burstColour, kBurstPalette[4]);
}

TEST_F(Burst, ColourClockReachingExactlyOneThousandRepicks) {
  struct Case {
    int colorTick;   // before the call
    int repickDraw;  // which draw of the call is the re-pick; 0 for none
  };
  // The clock reaches 1000 at slot 999 - ColorTick, before that slot's flash roll.
  const std::vector<Case> cases = {
      {999, 1},  // slot 0
      {995, 2},  // slot 4
      {990, 3},  // slot 9
      {989, 3},  // slot 10
      {988, 4},  // slot 11
      {981, 4},  // slot 18
      {980, 5},  // slot 19
      {970, 5},  // slot 29
      {969, 0},  // 999 after the last slot
      {1000, 0}, {1500, 0},
  };
  // Distinct draws, none flashing: the re-pick taking draw n picks palette colour n - 1.
  const std::vector<double> draws = {0.05, 0.25, 0.45, 0.65, 0.85};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ColorTick " << c.colorTick);
    ScriptedRandom& random = UseScriptedRandom();
    const auto firework = Launched(9000, 6000);
    firework->ascentDone = true;
    firework->colourTick = c.colorTick;
    firework->burstColour = kWhite;
    random.Script(draws);
    const int before = random.Draws();
    ASSERT_TRUE(firework->Step());
    EXPECT_EQ(random.Draws() - before, c.repickDraw ? 5 : 4);
    EXPECT_EQ(firework->colourTick, c.colorTick + 30);
    EXPECT_EQ(firework->burstColour, c.repickDraw ? kBurstPalette[c.repickDraw - 1] : kWhite);
  }
}

TEST_F(Burst, GravityPullsSparksDown) {
  const std::vector<std::pair<double, double>> cases = {{0, 6000}, {-2, 6002.25}, {-4, 6004.5}};
  for (const auto& [gravity, posY] : cases) {
    // A spark at rest at time 1.5: only gravity moves it.
    const auto firework = Bursting({{4, Spark(9000, 6000, 0, 0, 1.5)}}, gravity);
    ASSERT_TRUE(firework->Step());
    EXPECT_NEAR(firework->sparks[4].posY, posY, 1e-9) << "gravity " << gravity;
  }
}

TEST_F(Burst, AngleDivisorIsOneEightyOverThreePointOneFour) {
  // Angle 90 gives 1.57 radians, so a sideways spark drifts down by cos(1.57) per twip.
  const auto firework = Bursting({{4, Spark(9000, 6000, 90, 100, 10)}});
  ASSERT_TRUE(firework->Step());
  EXPECT_NEAR(firework->sparks[4].posY - 6000, 1000 * std::cos(1.57), 1e-9);
  EXPECT_NEAR(firework->sparks[4].posX - 9000, 1000 * std::sin(1.57), 1e-9);
}

}  // namespace
