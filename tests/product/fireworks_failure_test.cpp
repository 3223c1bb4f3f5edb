// Region failures during the burst: each costs only the action that failed.
#include <gtest/gtest.h>

#include <vector>

#include "fireworks_fixture.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace {

using testing_support::FireworkTest;
using testing_support::Pixels;
using testing_support::Spark;

// Makes chosen region calls fail while a burst is stepped, then checks the window's shape, its
// visibility and the number of live regions. Each test stages a single live spark, arms the
// failure, calls Step and disarms before reading the shape, because ShapeOf creates a region of
// its own and would use up or suffer an armed failure. Live region counts are taken before the
// step under test, so a leaked square or a region deleted too often shows as a difference.
class RegionFailure : public FireworkTest {
 protected:
  // The worked example's second call: four squares, one pixel each, all different.
  std::unique_ptr<fireworks::Firework> AtSecondExampleCall() {
    // Staged as if one call had already run: at fade step 3 the full channels have gone from 255
    // to 252, and time stands at 0.15.
    auto spark = Spark(9000, 6000, 31, 29.9, 0.15);
    spark.red = 0;
    spark.green = 252;
    spark.blue = 252;
    spark.fadeStep = 3;
    return Bursting({{4, spark}}, -3);
  }
  // At 15 twips per pixel the origin (9000, 6000) is pixel (600, 400), so the squares lie around
  // it.
  const Pixels kSquares = {{599, 399}, {599, 400}, {600, 400}, {600, 401}};
};

TEST_F(RegionFailure, SquareWhoseRegionCannotBeCreatedIsMissing) {
  // Creations are counted from the arming call; the four squares come in sample order.
  const std::vector<Pixels::value_type> missing = {{599, 399}, {599, 400}, {600, 400}, {600, 401}};
  for (int failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(testing::Message() << "creation " << failing << " fails");
    const auto firework = AtSecondExampleCall();
    const auto counts = gdi::CountLiveObjects();
    desktop.Gdi().FailRegionCreations(failing);
    ASSERT_TRUE(firework->Step());
    desktop.Gdi().FailRegionCreations(0, 0);
    Pixels expected = kSquares;
    // Creations count from 1 and the vector from 0: with failing = 3, missing[2] is {600, 400} and
    // the other three pixels stay.
    expected.erase(missing[failing - 1]);
    EXPECT_EQ(ShapeOf(*firework), expected);
    // The new window had no region before this step, so the one extra is its shape; the square
    // regions are gone again.
    EXPECT_EQ(gdi::CountLiveObjects().regions, counts.regions + 1);
    EXPECT_TRUE(WindowOf(*firework->burstWindow).visible);
  }
}

TEST_F(RegionFailure, OneSquareLeftKeepsTheFireworkAlive) {
  const auto firework = AtSecondExampleCall();
  desktop.Gdi().FailRegionCreations(1, 3);
  ASSERT_TRUE(firework->Step());
  desktop.Gdi().FailRegionCreations(0, 0);
  EXPECT_EQ(ShapeOf(*firework), (Pixels{{600, 401}}));
}

TEST_F(RegionFailure, CallWithoutAnyRegionEndsTheFirework) {
  const auto firework = AtSecondExampleCall();
  ASSERT_TRUE(firework->Step());
  // Counted after a good step, so the total includes the region the window holds.
  const auto counts = gdi::CountLiveObjects();
  // Exactly four squares per live spark: failing four leaves none.
  desktop.Gdi().FailRegionCreations(1, 4);
  EXPECT_FALSE(firework->Step());
  desktop.Gdi().FailRegionCreations(0, 0);
  EXPECT_FALSE(firework->burstWindow);
  // The spark has not faded out; having no region to show is what ended the firework.
  EXPECT_TRUE(firework->sparks[4].alive);
  EXPECT_EQ(BurstWindowsOnDesktop(), 0);
  // Only the window's old region is gone.
  EXPECT_EQ(gdi::CountLiveObjects().regions, counts.regions - 1);
}

TEST_F(RegionFailure, FailedWindowRegionChangeKeepsThePreviousShape) {
  auto spark = Spark(9000, 6000, 31, 30);
  spark.red = 0;
  spark.fadeStep = 3;
  const auto firework = Bursting({{4, spark}}, -3);
  ASSERT_TRUE(firework->Step());
  const Pixels firstShape = ShapeOf(*firework).value();
  EXPECT_EQ(firstShape, (Pixels{{599, 399}, {600, 400}}));
  const auto counts = gdi::CountLiveObjects();

  desktop.Gdi().FailWindowRegionChanges(1);
  EXPECT_TRUE(firework->Step());
  desktop.Gdi().FailWindowRegionChanges(0, 0);
  EXPECT_EQ(ShapeOf(*firework), firstShape);
  // The unplaced region was deleted.
  EXPECT_EQ(gdi::CountLiveObjects().regions, counts.regions);
  EXPECT_TRUE(WindowOf(*firework->burstWindow).visible);
  // Two calls of 0.15 each: the spark moves on even in the call whose shape was refused.
  EXPECT_NEAR(firework->sparks[4].time, 0.30, 1e-12);

  // The next call shapes the window again.
  EXPECT_TRUE(firework->Step());
  EXPECT_NE(ShapeOf(*firework), firstShape);
}

TEST_F(RegionFailure, AWindowWhoseFirstShapeFailedStaysHiddenUntilOneTakes) {
  auto spark = Spark(9000, 6000, 31, 30);
  spark.red = 0;
  spark.fadeStep = 3;
  const auto firework = Bursting({{4, spark}}, -3);
  // The window has no region yet, so an unchanged count after the failed step means the refused
  // region was deleted.
  const auto counts = gdi::CountLiveObjects();
  desktop.Gdi().FailWindowRegionChanges(1);
  EXPECT_TRUE(firework->Step());
  desktop.Gdi().FailWindowRegionChanges(0, 0);
  EXPECT_FALSE(WindowOf(*firework->burstWindow).visible);
  EXPECT_EQ(gdi::CountLiveObjects().regions, counts.regions);

  EXPECT_TRUE(firework->Step());
  EXPECT_TRUE(WindowOf(*firework->burstWindow).visible);
  EXPECT_TRUE(ShapeOf(*firework).has_value());
}

}  // namespace
