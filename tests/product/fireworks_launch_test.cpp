// The launch: the 30 sparks in four rings, the palette picks, the rocket parameters,
// the gravity and the hidden burst window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "fireworks/burst_palette.h"
#include "fireworks_fixture.h"
#include "toolkit/app.h"

namespace {

using fireworks::kBurstPalette;
using fireworks::Rgb;
using testing_support::FireworkTest;
using testing_support::ScriptedRandom;

using Launch = FireworkTest;

// Checks the state that Launch leaves in a firework before any Step. The expected layout is held
// in kRings, which two tests walk slot by slot, one with ordinary draws and one with scripted
// ones. Tests that need exact results install the scripted source before making the firework and
// count its draws, so a draw added, dropped or moved in Launch shows up. The distribution test
// keeps the program's own source and compares frequencies within a tolerance.
struct Ring {
  int firstSlot;
  std::vector<int> angles;
  double speed;
};

// Angles step by 360 / n + 1 degrees for a ring of n sparks: 91 for 4, 61 for 6, 46 for 8 and 31
// for 12. Each firstSlot is the sum of the ring sizes before it, and 18 + 12 gives the 30 sparks.
const std::vector<Ring> kRings = {
    {0, {0, 91, 182, 273}, 15},
    {4, {0, 61, 122, 183, 244, 305}, 20},
    {10, {0, 46, 92, 138, 184, 230, 276, 322}, 25},
    {18, {0, 31, 62, 93, 124, 155, 186, 217, 248, 279, 310, 341}, 30},
};

// The literals read blue, green, red from left to right: 0x80'5A'FF is red 255, green 90, blue
// 128.
TEST(BurstPaletteColours, AreTheFiveColoursWithRedInTheLowByte) {
  EXPECT_EQ(kBurstPalette[0], 0x80'5A'FFu);
  EXPECT_EQ(kBurstPalette[1], 0xFF'FF'00u);
  EXPECT_EQ(kBurstPalette[2], 0x00'FF'00u);
  EXPECT_EQ(kBurstPalette[3], 0x00'00'FFu);
  EXPECT_EQ(kBurstPalette[4], 0xFF'00'FFu);
}

// The cases sit on both sides of the steps: 0.1999 * 5 = 0.9995 gives 0, while 0.2 * 5 = 1 gives
// 1. A draw just below 1 still gives 4, the last index.
TEST(BurstPalettePick, TakesTheFloorOfFiveDraws) {
  const std::vector<std::pair<double, int>> cases = {
      {0.0, 0}, {0.1999, 0}, {0.2, 1}, {0.3999, 1}, {0.4, 2}, {0.6, 3}, {0.8, 4}, {0.9999999, 4}};
  for (const auto& [draw, index] : cases) {
    ScriptedRandom random;
    random.Script({draw});
    EXPECT_EQ(fireworks::PickBurstColour(random), kBurstPalette[index]) << "r = " << draw;
  }
}

TEST_F(Launch, SetsUpThirtySparksInFourRings) {
  const auto firework = Launched(4321.5f, 9000);
  ASSERT_EQ(firework->sparkCount, 30);
  ASSERT_EQ(firework->sparks.size(), 30u);
  for (const auto& ring : kRings) {
    const auto& first = firework->sparks[ring.firstSlot];
    for (std::size_t i = 0; i < ring.angles.size(); ++i) {
      const int slot = ring.firstSlot + static_cast<int>(i);
      const auto& spark = firework->sparks[slot];
      SCOPED_TRACE(testing::Message() << "slot " << slot);
      EXPECT_TRUE(spark.alive);
      EXPECT_EQ(spark.angle, ring.angles[i]);
      EXPECT_EQ(spark.speed, ring.speed);
      EXPECT_EQ(spark.originX, 4321.5);
      EXPECT_EQ(spark.originY, 9000);
      EXPECT_EQ(spark.posX, 0);
      EXPECT_EQ(spark.posY, 0);
      EXPECT_EQ(spark.time, 0);
      EXPECT_EQ(spark.size, 0);
      EXPECT_GE(spark.fadeStep, 2);
      EXPECT_LE(spark.fadeStep, 5);
      // One colour per ring, one of the palette's.
      EXPECT_EQ(spark.red, first.red);
      EXPECT_EQ(spark.green, first.green);
      EXPECT_EQ(spark.blue, first.blue);
    }
    EXPECT_NE(
        std::find(kBurstPalette.begin(), kBurstPalette.end(), Rgb(first.red, first.green, first.blue)),
        kBurstPalette.end());
  }
}

// Launch draws one colour per ring, then a fade step and a burst colour for each spark of that
// ring, and the gravity last: 4 + 30 * 2 + 2 = 66 draws. A burst colour is picked for every spark
// but only the last pick stays, so slot 29 alone draws 0.6 (index 3) and the others 0.8 (index 4).
TEST_F(Launch, DrawsRingColoursFadeStepsAndBurstColoursInOrder) {
  ScriptedRandom& random = UseScriptedRandom();
  const std::vector<double> ringDraws = {0.0, 0.2, 0.4, 0.99};
  const std::vector<double> fadeDraws = {0.0, 0.25, 0.5, 0.75};  // FadeStep 2, 3, 4, 5
  std::vector<double> script;
  int slot = 0;
  for (const auto& ring : kRings) {
    // The ring's index comes from its address, so the loop must bind by reference; a copy would
    // not lie inside kRings.
    script.push_back(ringDraws[&ring - kRings.data()]);
    for (std::size_t i = 0; i < ring.angles.size(); ++i, ++slot) {
      script.push_back(fadeDraws[slot % 4]);
      script.push_back(slot == 29 ? 0.6 : 0.8);  // the last burst colour pick is red
    }
  }
  script.push_back(0.7);  // gravity on
  script.push_back(0.5);  // -floor(3.5)
  random.Script(script);

  const int reseedsBefore = random.Reseeds();
  const auto firework = Launched(9000, 9000);

  EXPECT_EQ(random.Draws(), 66);
  EXPECT_EQ(random.Unused(), 0u);
  // Once at the start and once before every spark.
  EXPECT_EQ(random.Reseeds() - reseedsBefore, 31);
  // Floors of five times ringDraws: 0, 1, 2 and, from 0.99 * 5 = 4.95, 4.
  const std::vector<int> ringColour = {0, 1, 2, 4};
  for (const auto& ring : kRings) {
    const gdi::COLORREF colour = kBurstPalette[ringColour[&ring - kRings.data()]];
    for (std::size_t i = 0; i < ring.angles.size(); ++i) {
      const int s = ring.firstSlot + static_cast<int>(i);
      const auto& spark = firework->sparks[s];
      EXPECT_EQ(Rgb(spark.red, spark.green, spark.blue), colour) << "slot " << s;
      EXPECT_EQ(spark.fadeStep, 2 + s % 4) << "slot " << s;
    }
  }
  EXPECT_EQ(firework->burstColour, kBurstPalette[3]);
  EXPECT_EQ(firework->burstWindow->BackColor(), kBurstPalette[3]);
  EXPECT_EQ(firework->gravity, -3);
  EXPECT_EQ(firework->colourTick, 0);
}

TEST_F(Launch, GravityComesFromOneOrTwoDraws) {
  struct Case {
    std::vector<double> draws;
    double gravity;
  };
  // A first draw below 0.6 means no gravity and no second draw. Otherwise the result is -floor(2 +
  // 3 * draw): 0.3333 gives 2.9999 and so -2, 0.3334 gives 3.0002 and so -3.
  const std::vector<Case> cases = {
      {{0.0}, 0},          {{0.5999}, 0},       {{0.6, 0.0}, -2},    {{0.6, 0.3333}, -2},
      {{0.6, 0.3334}, -3}, {{0.9, 0.6666}, -3}, {{0.9, 0.6667}, -4}, {{0.9999, 0.9999}, -4},
  };
  ScriptedRandom& random = UseScriptedRandom();
  for (const auto& c : cases) {
    // Filler for the 4 ring colours and 60 spark draws that come before the gravity. All cases
    // share one source, so each launch must use up its script exactly or the next case would start
    // on leftover draws.
    random.Script(std::vector<double>(64, 0.5));
    random.Script(c.draws);
    const int before = random.Draws();
    const auto firework = Launched(9000, 9000);
    EXPECT_EQ(firework->gravity, c.gravity) << "first draw " << c.draws[0];
    EXPECT_EQ(random.Draws() - before, 64 + static_cast<int>(c.draws.size()));
  }
}

// Relaunching one firework must draw everything afresh. Each launch gives one gravity but four
// ring colours, hence the divisor of 4 * kLaunches for colours.
TEST_F(Launch, GravityAndColoursFollowTheirDistributions) {
  constexpr int kLaunches = 2000;
  std::map<double, int> gravities;
  std::map<gdi::COLORREF, int> ringColours;
  const auto firework = NewFirework();
  for (int i = 0; i < kLaunches; ++i) {
    firework->Launch(9000, 9000);
    ++gravities[firework->gravity];
    for (int slot : {0, 4, 10, 18}) {
      const auto& spark = firework->sparks[slot];
      ++ringColours[Rgb(spark.red, spark.green, spark.blue)];
    }
  }
  // The size is checked before the lookups below, since operator[] on a map adds any key it does
  // not find.
  ASSERT_EQ(gravities.size(), 4u);
  EXPECT_NEAR(gravities[0] / double(kLaunches), 0.6, 0.05);
  for (double g : {-2.0, -3.0, -4.0})
    EXPECT_NEAR(gravities[g] / double(kLaunches), 0.4 / 3, 0.035) << "gravity " << g;
  ASSERT_EQ(ringColours.size(), 5u);
  for (const gdi::COLORREF colour : kBurstPalette)
    EXPECT_NEAR(ringColours[colour] / (4.0 * kLaunches), 0.2, 0.03) << std::hex << colour;
}

TEST_F(Launch, SetsTheRocketFromTheWorkAreaHeight) {
  struct Case {
    double burstY, rocketSpeed, burstLead;
  };
  // The lead is a tenth of the climb from 11070 and the speed a quarter of the lead: for 9000 the
  // climb is 2070, giving 207 and 51.75. A burst point below the work area, such as 11500, turns
  // both negative.
  const std::vector<Case> cases = {
      {9000, 51.75, 207}, {10000, 26.75, 107}, {11070, 0, 0}, {11500, -10.75, -43}};
  for (const auto& c : cases) {
    const auto firework = Launched(600, c.burstY);
    SCOPED_TRACE(testing::Message() << "BurstY " << c.burstY);
    EXPECT_EQ(firework->launchX, 600);
    EXPECT_EQ(firework->burstY, c.burstY);
    EXPECT_EQ(firework->rocketY, 11070);
    EXPECT_DOUBLE_EQ(firework->rocketSpeed, c.rocketSpeed);
    EXPECT_DOUBLE_EQ(firework->burstLead, c.burstLead);
    EXPECT_FALSE(firework->ascentDone);
    EXPECT_EQ(firework->moveTick, 0);
  }
}

TEST_F(Launch, CreatesTheBurstWindowHiddenOverTheWorkArea) {
  const int formsBefore = static_cast<int>(State().app.LoadedForms().size());
  const auto firework = Launched(9000, 9000);
  ASSERT_TRUE(firework->burstWindow);
  auto& window = *firework->burstWindow;
  EXPECT_EQ(window.Name(), "frmRGNCommon");
  EXPECT_EQ(window.Caption(), "Form2");
  EXPECT_TRUE(window.AutoRedraw());
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_EQ(static_cast<int>(State().app.LoadedForms().size()), formsBefore + 1);
  EXPECT_EQ(window.Left(), 0);
  EXPECT_EQ(window.Top(), 0);
  EXPECT_EQ(window.Width(), 19200);
  EXPECT_EQ(window.Height(), 11070);
  EXPECT_EQ(window.BackColor(), firework->burstColour);

  // The desktop's own view is in pixels: 19200 / 15 = 1280 and 11070 / 15 = 738. The window has no
  // region yet, as Launch only creates it and the burst steps shape it.
  const auto info = WindowOf(window);
  EXPECT_FALSE(info.visible);
  EXPECT_EQ(info.bounds.x, 0);
  EXPECT_EQ(info.bounds.y, 0);
  EXPECT_EQ(info.bounds.width, 1280);
  EXPECT_EQ(info.bounds.height, 738);
  EXPECT_EQ(info.background, firework->burstColour);
  EXPECT_FALSE(info.region.has_value());
}

}  // namespace
