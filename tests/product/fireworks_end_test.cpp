// A firework's end: its last call, Close, destruction, and what is left afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "fireworks_fixture.h"
#include "toolkit/app.h"

namespace {

using testing_support::FireworkTest;
using testing_support::Spark;

using End = FireworkTest;

bool SameCounts(const gdi::LiveObjects& a, const gdi::LiveObjects& b) {
  return a.regions == b.regions && a.brushes == b.brushes && a.surfaces == b.surfaces;
}

TEST_F(End, FireworkEndsInTheCallWhereTheLastChannelRunsOut) {
  // Every palette colour has a channel of 255: a spark dies in call ceil(255 / FadeStep).
  const std::vector<std::pair<int, int>> cases = {{2, 128}, {3, 85}, {4, 64}, {5, 51}};
  for (const auto& [fadeStep, lastCall] : cases) {
    SCOPED_TRACE(testing::Message() << "FadeStep " << fadeStep);
    const auto counts = gdi::CountLiveObjects();
    const auto formsBefore = State().app.LoadedForms().size();
    const auto firework = Launched(9000, 6000);
    firework->ascentDone = true;
    firework->gravity = 0;
    for (auto& spark : firework->sparks) spark.fadeStep = fadeStep;

    for (int call = 1; call < lastCall; ++call) {
      ASSERT_TRUE(firework->Step()) << "call " << call;
    }
    EXPECT_FALSE(ShapeOf(*firework).value().empty());
    EXPECT_EQ(BurstWindowsOnDesktop(), 1);

    EXPECT_FALSE(firework->Step());
    EXPECT_FALSE(firework->burstWindow);
    EXPECT_EQ(BurstWindowsOnDesktop(), 0);
    EXPECT_EQ(State().app.LoadedForms().size(), formsBefore);
    for (const auto& spark : firework->sparks) EXPECT_FALSE(spark.alive);
    EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));

    // Called again it ends again and shows nothing.
    EXPECT_FALSE(firework->Step());
    EXPECT_EQ(BurstWindowsOnDesktop(), 0);
    EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));
  }
}

TEST_F(End, LastSparkDyingEndsTheFireworkWithoutARegion) {
  auto fading = Spark(9000, 6000, 0, 20);
  fading.red = 4;  // two calls at FadeStep 2
  fading.green = 0;
  fading.blue = 0;
  const auto firework = Bursting({{7, fading}});
  ASSERT_TRUE(firework->Step());
  const auto counts = gdi::CountLiveObjects();
  EXPECT_FALSE(firework->Step());
  EXPECT_FALSE(firework->burstWindow);
  // The window's region went with it; no new one was made.
  EXPECT_EQ(gdi::CountLiveObjects().regions, counts.regions - 1);
}

TEST_F(End, WholeFlightLeavesNothingBehind) {
  const auto counts = gdi::CountLiveObjects();
  const auto formsBefore = State().app.LoadedForms().size();
  {
    // Bursts at once, so no rocket sprite is left in the layer.
    const auto firework = Launched(9000, 11100);
    int calls = 0;
    while (firework->Step()) ASSERT_LE(++calls, 128);
  }
  EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));
  EXPECT_EQ(State().app.LoadedForms().size(), formsBefore);
  EXPECT_EQ(BurstWindowsOnDesktop(), 0);
}

TEST_F(End, EndTwiceThenDestroyDoesNothingMore) {
  const auto counts = gdi::CountLiveObjects();
  auto firework = Launched(9000, 11100);
  ASSERT_TRUE(firework->Step());
  EXPECT_EQ(BurstWindowsOnDesktop(), 1);
  firework->Close();
  EXPECT_FALSE(firework->burstWindow);
  EXPECT_EQ(BurstWindowsOnDesktop(), 0);
  EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));
  EXPECT_NO_THROW(firework->Close());
  EXPECT_NO_THROW(firework.reset());
  EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));
}

TEST_F(End, EndBeforeAnyLaunchDoesNothing) {
  auto firework = NewFirework();
  EXPECT_NO_THROW(firework->Close());
  EXPECT_FALSE(firework->burstWindow);
}

TEST_F(End, DestroyingARisingFireworkClosesItsHiddenWindow) {
  const auto formsBefore = State().app.LoadedForms().size();
  auto firework = Launched(9000, 9000);
  for (int call = 0; call < 10; ++call) ASSERT_TRUE(firework->Step());
  EXPECT_EQ(BurstWindowsOnDesktop(), 1);
  EXPECT_FALSE(WindowOf(*firework->burstWindow).visible);
  firework.reset();
  EXPECT_EQ(BurstWindowsOnDesktop(), 0);
  EXPECT_EQ(State().app.LoadedForms().size(), formsBefore);
}

TEST_F(End, BurstAfterEndSkipsTheWindowAndLeaksNothing) {
  // The launch pad ends every firework on unload; a step after that finds live sparks
  // but no window. Every window action fails on its own and is skipped.
  const auto firework = Launched(9000, 11100);
  ASSERT_TRUE(firework->Step());
  firework->Close();
  const auto counts = gdi::CountLiveObjects();
  EXPECT_TRUE(firework->Step());
  EXPECT_EQ(firework->colourTick, 60);
  EXPECT_TRUE(SameCounts(gdi::CountLiveObjects(), counts));
  EXPECT_EQ(BurstWindowsOnDesktop(), 0);
}

}  // namespace
