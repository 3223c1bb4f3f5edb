// The rocket's ascent: when it moves, when it is drawn, when the burst takes over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fireworks_fixture.h"
#include "rgn/layer_tag.h"
#include "toolkit/errors.h"

namespace {

using testing_support::FireworkTest;
using testing_support::ScriptedRandom;

enum class Outcome { kDrawn, kNothing, kBurst };

const char* NameOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDrawn:
      return "drawn";
    case Outcome::kNothing:
      return "nothing";
    case Outcome::kBurst:
      return "burst";
  }
  return "?";
}

struct Call {
  double rocketY;
  double rocketSpeed;
  bool ascentDone;
  int moveTick;
  Outcome outcome;
};

class Ascent : public FireworkTest {
 protected:
  // Calls Step `calls` times on a firework launched with the given burst height,
  // recording each call. Each call sees RocketShown cleared, as a tick does.
  std::vector<Call> Fly(double burstY, int calls) {
    firework = Launched(9000, burstY);
    std::vector<Call> flight;
    for (int i = 0; i < calls; ++i) {
      State().rocketShown = false;
      const int colorTick = firework->colourTick;
      const bool alive = firework->Step();
      const bool burst = firework->colourTick != colorTick;
      if (!burst) {
        EXPECT_TRUE(alive) << "call " << i + 1;
      }
      EXPECT_FALSE(burst && State().rocketShown) << "call " << i + 1;
      flight.push_back({firework->rocketY, firework->rocketSpeed, firework->ascentDone,
                        firework->moveTick,
                        burst                 ? Outcome::kBurst
                        : State().rocketShown ? Outcome::kDrawn
                                              : Outcome::kNothing});
      // Commit the frame, as the tick does, so each call's sprite can be read alone.
      if (State().rocketShown) State().regionKit.CommitLayer(State().rocketLayer);
    }
    return flight;
  }

  // The rocket sprites added since the last commit, as the layer's accumulated region.
  gdi::RECT PendingSprites() {
    gdi::RECT box{};
    gdi::GetRgnBox(rgn::ReadLayerTag(State().rocketLayer.Tag()).region, &box);
    return box;
  }

  std::unique_ptr<fireworks::Firework> firework;
};

struct Row {
  int call;
  double rocketY;
  double rocketSpeed;
  Outcome outcome;
};

void ExpectRows(const std::vector<Call>& flight, const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    const Call& call = flight.at(row.call - 1);
    SCOPED_TRACE(testing::Message() << "call " << row.call);
    EXPECT_NEAR(call.rocketY, row.rocketY, 0.005);
    EXPECT_NEAR(call.rocketSpeed, row.rocketSpeed, 0.005);
    EXPECT_EQ(NameOf(call.outcome), NameOf(row.outcome));
  }
}

TEST_F(Ascent, NormalFlightCallByCall) {
  const auto flight = Fly(9000, 261);
  ExpectRows(flight, {
                         {1, 11070.00, 51.75, Outcome::kDrawn},
                         {2, 11018.25, 51.35, Outcome::kDrawn},
                         {3, 11018.25, 51.35, Outcome::kDrawn},
                         {4, 10966.90, 50.95, Outcome::kDrawn},
                         {5, 10966.90, 50.95, Outcome::kDrawn},
                         {6, 10915.95, 50.55, Outcome::kDrawn},
                         {74, 9421.65, 36.95, Outcome::kDrawn},
                         {75, 9421.65, 36.95, Outcome::kDrawn},
                         {76, 9384.70, 36.55, Outcome::kNothing},
                         {85, 9240.90, 34.95, Outcome::kNothing},
                         {86, 9205.95, 34.55, Outcome::kBurst},
                         {260, 7696.50, -0.25, Outcome::kBurst},
                         {261, 7696.50, -0.25, Outcome::kBurst},
                     });
  EXPECT_FALSE(flight[258].ascentDone);
  EXPECT_TRUE(flight[259].ascentDone);
  // Call 261 skips the ascent step: the move counter no longer turns.
  EXPECT_EQ(flight[259].moveTick, 0);
  EXPECT_EQ(flight[260].moveTick, 0);
}

TEST_F(Ascent, ShortFlightBurstsWhereTheSpeedRunsOut) {
  const auto flight = Fly(10000, 136);
  ExpectRows(flight, {
                         {1, 11070.00, 26.75, Outcome::kDrawn},
                         {2, 11043.25, 26.35, Outcome::kDrawn},
                         {103, 10215.75, 6.35, Outcome::kDrawn},
                         {104, 10209.40, 5.95, Outcome::kNothing},
                         {133, 10162.50, 0.35, Outcome::kNothing},
                         {134, 10162.15, -0.05, Outcome::kNothing},
                         {135, 10162.15, -0.05, Outcome::kBurst},
                     });
  EXPECT_FALSE(flight[132].ascentDone);
  EXPECT_TRUE(flight[133].ascentDone);
  // The rocket never crossed the burst line at 10107.
  EXPECT_GT(flight[135].rocketY, 10107);
}

TEST_F(Ascent, PhasesFollowInOrder) {
  struct Case {
    double burstY;
    int lastDrawn;  // 0: never drawn
    int firstBurst;
  };
  const std::vector<Case> cases = {
      {9000, 75, 86},
      {10000, 103, 135},
      // A speed of exactly 0 does not end the ascent: drawn twice at the start height.
      {11070, 2, 3},
      // A burst height below the start bursts at once.
      {11100, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "BurstY " << c.burstY);
    const auto flight = Fly(c.burstY, c.firstBurst + 3);
    for (int call = 1; call <= static_cast<int>(flight.size()); ++call) {
      const Outcome expected = call <= c.lastDrawn   ? Outcome::kDrawn
                               : call < c.firstBurst ? Outcome::kNothing
                                                     : Outcome::kBurst;
      EXPECT_EQ(NameOf(flight[call - 1].outcome), NameOf(expected)) << "call " << call;
    }
  }
}

TEST_F(Ascent, StartHeightFlightDrawsAtTheStartThenBursts) {
  const auto flight = Fly(11070, 3);
  EXPECT_EQ(flight[0].rocketY, 11070);
  EXPECT_EQ(flight[0].rocketSpeed, 0);
  EXPECT_FALSE(flight[0].ascentDone);
  EXPECT_EQ(flight[1].rocketY, 11070);
  EXPECT_DOUBLE_EQ(flight[1].rocketSpeed, -0.4);
  EXPECT_TRUE(flight[1].ascentDone);
}

TEST_F(Ascent, BurstBelowTheStartLeavesRocketShownAsItWas) {
  for (const bool shown : {false, true}) {
    firework = Launched(9000, 11100);
    State().rocketShown = shown;
    EXPECT_TRUE(firework->Step());
    EXPECT_EQ(State().rocketShown, shown);
    EXPECT_TRUE(firework->ascentDone);
    EXPECT_EQ(firework->colourTick, 30);
    EXPECT_EQ(rgn::ReadLayerTag(State().rocketLayer.Tag()).region, gdi::kNoRegion);
  }
}

TEST_F(Ascent, RocketIsDrawnAtTheLaunchXOrOnePixelLeft) {
  ScriptedRandom& random = UseScriptedRandom();
  firework = Launched(9000, 9000);
  // floor(2r - 1): -1 below one half, 0 from one half on.
  const std::vector<std::pair<double, int>> jitters = {
      {0.5, 0}, {0.0, -1}, {0.4999, -1}, {0.9999, 0}};
  std::vector<gdi::RECT> sprites;
  for (const auto& [draw, shift] : jitters) {
    random.Script({draw});
    // Each time a first call: the rocket does not move and sits at WorkAreaHeight.
    firework->rocketY = 11070;
    firework->moveTick = 0;
    EXPECT_TRUE(firework->Step());
    sprites.push_back(PendingSprites());
    State().regionKit.CommitLayer(State().rocketLayer);
  }
  EXPECT_EQ(random.Unused(), 0u);
  // LaunchX 9000 twips is pixel 600; the streak is column 1 of the rocket's picture.
  for (std::size_t i = 0; i < jitters.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "r = " << jitters[i].first);
    EXPECT_EQ(sprites[i].left, 600 + 1 + jitters[i].second);
    EXPECT_EQ(sprites[i].right, sprites[i].left + 1);
    EXPECT_EQ(sprites[i].top, sprites[0].top);
  }
  // At WorkAreaHeight the sprite lies below the layer's bottom edge, unseen.
  EXPECT_GE(sprites[0].top, 738);
}

TEST_F(Ascent, FireworksRisingTogetherEachAddTheirSprite) {
  const auto left = Launched(3000, 9000);
  const auto right = Launched(15000, 9000);
  State().rocketShown = false;
  EXPECT_TRUE(left->Step());
  EXPECT_TRUE(right->Step());
  EXPECT_TRUE(State().rocketShown);
  const gdi::RECT box = PendingSprites();
  // Launched at pixels 200 and 1000: one region spans both sprites.
  EXPECT_LT(box.left, 210);
  EXPECT_GT(box.right, 990);
  EXPECT_LT(box.right - box.left, 810);
}

TEST_F(Ascent, OnlyBurstCallsProcessWindowEvents) {
  firework = Launched(9000, 9000);
  // A press on the mound's widest row: handling it launches a firework.
  desktop.PostPress(static_cast<int>(Pad().Left() / 15) + 150,
                    static_cast<int>(Pad().Top() / 15) + 9, platform::kLeftButton);
  for (int call = 1; call <= 85; ++call) {
    ASSERT_TRUE(firework->Step());
    ASSERT_TRUE(Pad().Fireworks().empty()) << "call " << call;
  }
  ASSERT_TRUE(firework->Step());
  EXPECT_GT(firework->colourTick, 0);
  EXPECT_EQ(Pad().Fireworks().size(), 1u);
}

TEST_F(Ascent, AFailureReachesTheCaller) {
  ScriptedRandom& random = UseScriptedRandom();
  firework = Launched(9000, 9000);
  random.FailFromNow();
  State().rocketShown = false;
  EXPECT_THROW(firework->Step(), toolkit::RuntimeError);
  EXPECT_FALSE(State().rocketShown);
}

}  // namespace
