#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "fireworks_fixture.h"
#include "program_fixture.h"
#include "region_helpers.h"

namespace {

using testing_support::ProgramTest;

class FrameTick : public ProgramTest {
 protected:
  void SetUp() override {
    program.Start();
    afterStart = gdi::CountLiveObjects();
  }

  // A pixel of the mound's widest row, dx pixels right of the pad's left edge.
  std::pair<int, int> OnMound(int dx = 150) {
    const auto pad = WindowOf(Pad());
    return {pad.bounds.x + dx, pad.bounds.y + 9};
  }

  void Launch(int button = platform::kLeftButton, int dx = 150) {
    const auto [x, y] = OnMound(dx);
    desktop.PostPress(x, y, button);
    desktop.ProcessPendingEvents();
  }

  // Puts a firework straight into its burst, every spark dead: its next step ends it.
  static void Exhaust(fireworks::Firework& firework) {
    firework.ascentDone = true;
    for (auto& spark : firework.sparks) spark.alive = false;
  }

  static void StartBursting(fireworks::Firework& firework) {
    firework.ascentDone = true;
    firework.rocketY = firework.burstY;
  }

  std::vector<fireworks::Firework*> Fireworks() {
    std::vector<fireworks::Firework*> list;
    for (auto& firework : Pad().Fireworks()) list.push_back(firework.get());
    return list;
  }

  int BurstWindows() {
    int count = 0;
    for (const auto& window : desktop.Windows()) count += window.name == "frmRGNCommon";
    return count;
  }

  gdi::LiveObjects afterStart;
};

TEST_F(FrameTick, LeftAndMiddlePressesLaunchAndTheRightOneNever) {
  Launch(platform::kLeftButton, 40);
  Launch(platform::kMiddleButton, 260);
  ASSERT_EQ(Pad().Fireworks().size(), 2u);
  EXPECT_TRUE(Pad().FrameTimer().Enabled());
  // The pad's left edge in twips plus the press's position on it.
  EXPECT_DOUBLE_EQ(Fireworks()[0]->launchX, 12127 + 40 * 15);
  EXPECT_DOUBLE_EQ(Fireworks()[1]->launchX, 12127 + 260 * 15);
  for (auto* firework : Fireworks()) {
    // 100 to 227 pixels above the bottom of the screen, in whole pixels.
    const double above = (16200 - firework->burstY) / 15;
    EXPECT_GE(above, 100);
    EXPECT_LE(above, 227);
    EXPECT_EQ(above, std::floor(above));
  }
}

TEST_F(FrameTick, TheBurstHeightSpansItsBandFromTheLowestDrawToTheHighest) {
  auto scripted = std::make_unique<testing_support::ScriptedRandom>();
  testing_support::ScriptedRandom& random = *scripted;
  State().random = std::move(scripted);
  // floor(128 r) pixels above the lowest height, 100 pixels above the bottom of the screen.
  const std::vector<std::pair<double, int>> draws = {
      {0.0, 100}, {0.5, 164}, {std::nextafter(1.0, 0.0), 227}};
  for (const auto& [draw, above] : draws) {
    random.Script({draw});
    Launch();
    EXPECT_DOUBLE_EQ(Fireworks().back()->burstY, 16200 - above * 15) << "r = " << draw;
  }
}

TEST_F(FrameTick, OneLaunchRunsUntilItsFireworkEndsThenEverythingIsAsAtStart) {
  Launch();
  bool layerSeen = false, burstSeen = false;
  std::vector<gdi::RECT> lastShape;
  int shapeChanges = 0;
  for (int ms = 40; ms <= 20000 && !Pad().Fireworks().empty(); ms += 40) {
    desktop.RunUntil(ms);
    layerSeen |= State().rocketLayer.Visible();
    for (const auto& window : desktop.Windows()) {
      if (window.name != "frmRGNCommon" || !window.visible) continue;
      burstSeen = true;
      if (window.region && *window.region != lastShape) {
        ++shapeChanges;
        lastShape = *window.region;
      }
    }
  }
  EXPECT_TRUE(layerSeen);
  EXPECT_TRUE(burstSeen);
  EXPECT_GT(shapeChanges, 40);
  EXPECT_TRUE(Pad().Fireworks().empty());
  EXPECT_EQ(BurstWindows(), 0);
  EXPECT_FALSE(State().rocketLayer.Visible());
  EXPECT_FALSE(Pad().FrameTimer().Enabled());
  const auto now = gdi::CountLiveObjects();
  EXPECT_EQ(now.brushes, afterStart.brushes);
  // The rocket layer keeps its last shape and, once drawn on, its two surfaces.
  EXPECT_EQ(now.regions, afterStart.regions + 1);
  EXPECT_EQ(now.surfaces, afterStart.surfaces + 3);
}

TEST_F(FrameTick, FireworksEndingTogetherAreAllRemovedAndTheOneBehindIsStepped) {
  for (int i = 0; i < 3; ++i) Launch();
  auto list = Fireworks();
  Exhaust(*list[0]);
  Exhaust(*list[1]);
  StartBursting(*list[2]);
  const int colourTick = list[2]->colourTick;
  Pad().Tick();
  ASSERT_EQ(Pad().Fireworks().size(), 1u);
  EXPECT_EQ(Pad().Fireworks().front().get(), list[2]);
  EXPECT_EQ(list[2]->colourTick, colourTick + 30);
  EXPECT_EQ(BurstWindows(), 1);
  EXPECT_TRUE(Pad().FrameTimer().Enabled());
}

TEST_F(FrameTick, ALaunchDuringATickIsSteppedFromTheNextTickOn) {
  Launch();
  StartBursting(*Fireworks()[0]);
  const auto [x, y] = OnMound(60);
  desktop.PostPress(x, y, platform::kLeftButton);  // handled by the burst step's events
  Pad().Tick();
  ASSERT_EQ(Pad().Fireworks().size(), 2u);
  auto* late = Fireworks()[1];
  EXPECT_EQ(late->moveTick, 0);
  EXPECT_DOUBLE_EQ(late->rocketY, State().app.Screen().WorkAreaHeight());
  EXPECT_TRUE(Pad().FrameTimer().Enabled());
  Pad().Tick();
  EXPECT_EQ(late->moveTick, 1);
}

TEST_F(FrameTick, AStartRequestedDuringATickTakesEffectWhenItEnds) {
  Launch();
  Exhaust(*Fireworks()[0]);
  // The only firework ends in this tick; the menu closing during it asks for the timer.
  const auto [x, y] = OnMound();
  desktop.PostPress(x, y, platform::kRightButton);
  desktop.ScheduleKey(desktop.NowMs() + 5, "Escape");
  EXPECT_FALSE(Pad().TickInProgress());
  Pad().Tick();
  EXPECT_TRUE(Pad().Fireworks().empty());
  EXPECT_EQ(desktop.Menus().size(), 1u);
  EXPECT_TRUE(Pad().FrameTimer().Enabled());
  // The idle tick that follows finds nothing and stops it.
  desktop.RunUntil(desktop.NowMs() + 40);
  EXPECT_FALSE(Pad().FrameTimer().Enabled());
}

TEST_F(FrameTick, AnErrorInAFireworksStepCountsAsAlive) {
  Launch();
  auto* firework = Fireworks()[0];
  firework->rocketY = 1e300;  // drawing it overflows the conversion to pixels
  Pad().Tick();
  EXPECT_EQ(Pad().Fireworks().size(), 1u);
  EXPECT_TRUE(Pad().FrameTimer().Enabled());
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST_F(FrameTick, ATickWithoutRocketsHidesTheLayerAndOneWithRocketsCommitsFirst) {
  Launch();
  Pad().Tick();
  EXPECT_TRUE(State().rocketLayer.Visible());
  EXPECT_EQ(State().rocketLayer.Tag(), "0,1");
  ASSERT_TRUE(WindowOf(State().rocketLayer).region.has_value());
  EXPECT_EQ(testing_support::PixelCount(*WindowOf(State().rocketLayer).region), 4);
  StartBursting(*Fireworks()[0]);
  Pad().Tick();
  EXPECT_FALSE(State().rocketLayer.Visible());
}

// What a person sees the moment the layer appears: a real desktop draws it then.
TEST_F(FrameTick, TheRocketLayerAppearsAlreadyInTheShapeItsTickGivesIt) {
  constexpr std::uint32_t kDesktopColour = 0x1B2333;
  const gdi::HWND layer = State().rocketLayer.hwnd();
  std::vector<std::optional<std::vector<gdi::RECT>>> shownShapes;
  std::vector<headless::Image> shownScreens;
  desktop.SetShownObserver([&](gdi::HWND window) {
    if (window != layer) return;
    shownShapes.push_back(desktop.Window(window)->region);
    shownScreens.push_back(desktop.Composite(kDesktopColour));
  });
  // At the first rocket, when the layer has no shape yet, and at a rocket elsewhere after
  // the layer was hidden with the last one's shape.
  for (const int dx : {150, 60}) {
    SCOPED_TRACE(testing::Message() << "launched " << dx << " pixels into the pad");
    const std::size_t before = shownShapes.size();
    Launch(platform::kLeftButton, dx);
    Pad().Tick();
    ASSERT_EQ(shownShapes.size(), before + 1);
    ASSERT_TRUE(shownShapes.back().has_value());
    EXPECT_EQ(*shownShapes.back(), WindowOf(State().rocketLayer).region);
    EXPECT_EQ(testing_support::PixelCount(*shownShapes.back()), 4);
    EXPECT_TRUE(shownScreens.back() == desktop.Composite(kDesktopColour));
    for (auto* firework : Fireworks()) StartBursting(*firework);
    Pad().Tick();
    ASSERT_FALSE(State().rocketLayer.Visible());
  }
  desktop.SetShownObserver({});
}

TEST_F(FrameTick, ATickOfRocketsAloneHandlesWaitingInputWhenItCommitsTheLayer) {
  Launch();
  const auto [x, y] = OnMound(60);
  desktop.PostPress(x, y, platform::kLeftButton);
  Pad().Tick();
  ASSERT_EQ(Pad().Fireworks().size(), 2u);
  EXPECT_EQ(Fireworks()[1]->moveTick, 0);  // launched during the tick: stepped from the next
}

TEST_F(FrameTick, UnloadingThePadEndsEveryFirework) {
  Launch();
  Launch();
  StartBursting(*Fireworks()[1]);
  Pad().Tick();
  EXPECT_EQ(BurstWindows(), 2);
  Pad().Unload();
  EXPECT_TRUE(Pad().Fireworks().empty());
  EXPECT_EQ(BurstWindows(), 0);
}

}  // namespace
