// The pad follows the screen: whenever the system says the screen, its work area or its
// scale changed, the pad goes where a start on the new screen puts it, at the next event
// pass; fireworks in flight finish where they are.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

#include "program_fixture.h"

namespace {

using testing_support::ProgramTest;

struct NewScreen {
  std::string name;
  int width, height, workAreaHeight;
  platform::DeviceScale scale;
};

void PrintTo(const NewScreen& screen, std::ostream* out) { *out << screen.name; }

class LaunchPadFollowsTheScreen : public ProgramTest,
                                  public ::testing::WithParamInterface<NewScreen> {};

TEST_P(LaunchPadFollowsTheScreen, ToWhereAStartOnTheNewScreenPutsIt) {
  const NewScreen& to = GetParam();
  program.Start();
  const headless::PixelRect before = WindowOf(Pad()).bounds;

  headless::HeadlessDesktop fresh(
      {.screenWidth = to.width, .screenHeight = to.height, .workAreaHeight = to.workAreaHeight,
       .scale = to.scale});
  program::Program freshProgram(fresh);
  freshProgram.Start();
  const headless::PixelRect wanted = fresh.Window(freshProgram.State().launchPad.hwnd())->bounds;

  desktop.ChangeScreen(to.width, to.height, to.workAreaHeight, to.scale);
  EXPECT_EQ(WindowOf(Pad()).bounds.y, before.y) << "moved before the next event pass";
  desktop.ProcessPendingEvents();
  const headless::PixelRect after = WindowOf(Pad()).bounds;
  EXPECT_EQ(std::tie(after.x, after.y, after.width, after.height),
            std::tie(wanted.x, wanted.y, wanted.width, wanted.height));
  EXPECT_FLOAT_EQ(Pad().Top(), freshProgram.State().launchPad.Top());
  EXPECT_TRUE(WindowOf(Pad()).visible);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LaunchPadFollowsTheScreen,
    ::testing::Values(NewScreen{"SmallerScreen", 1280, 720, 680, {}},
                      NewScreen{"TallerPanel", 1920, 1080, 1000, {}},
                      NewScreen{"NoPanel", 1920, 1080, 1080, {}},
                      NewScreen{"LargerScreen", 2560, 1440, 1400, {}},
                      NewScreen{"ScaledToThreeQuarters", 1097, 617, 594, {7, 4}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, AFireworkInFlightFinishesWhereItIsWhenTheScreenChanges) {
  program.Start();
  const headless::PixelRect pad = WindowOf(Pad()).bounds;
  desktop.SchedulePress(100, pad.x + 150, pad.y + 9, platform::kLeftButton);
  desktop.RunUntil(2000);
  ASSERT_EQ(Pad().Fireworks().size(), 1u);
  const double launchX = Pad().Fireworks().front()->launchX;
  const double burstY = Pad().Fireworks().front()->burstY;

  desktop.ChangeScreen(1280, 720, 680, {});
  desktop.RunUntil(2400);
  EXPECT_NE(WindowOf(Pad()).bounds.y, pad.y);
  ASSERT_EQ(Pad().Fireworks().size(), 1u);
  EXPECT_EQ(Pad().Fireworks().front()->launchX, launchX);
  EXPECT_EQ(Pad().Fireworks().front()->burstY, burstY);
  desktop.RunUntil(30000);
  EXPECT_TRUE(Pad().Fireworks().empty()) << "the firework did not finish";
  EXPECT_FALSE(Pad().FrameTimer().Enabled());
}

// On a screen grown under it, the rocket layer covers the new work area, so a rocket
// launched from the moved pad is seen, during a show and after one.
class LaunchPadOnAGrowingScreen : public ProgramTest {
 protected:
  LaunchPadOnAGrowingScreen()
      : ProgramTest({.screenWidth = 1280, .screenHeight = 720, .workAreaHeight = 680}) {}

  // A press on the pad's column 150, and whether the rocket then shows on the screen.
  bool LaunchIsSeen(std::int64_t atMs) {
    desktop.ProcessPendingEvents();  // the pad moves
    const headless::PixelRect pad = WindowOf(Pad()).bounds;
    desktop.SchedulePress(atMs, pad.x + 150, pad.y + 9, platform::kLeftButton);
    desktop.RunUntil(atMs + 400);
    const headless::WindowInfo layer = WindowOf(State().rocketLayer);
    const headless::Image screen = desktop.Composite(0);
    int lit = 0;
    for (int y = 0; y < pad.y; ++y) {
      for (int x = pad.x + 140; x < pad.x + 160; ++x) lit += screen.At(x, y) != 0;
    }
    return layer.visible && layer.bounds.width == 1920 && layer.bounds.height == 1040 && lit > 0;
  }
};

TEST_F(LaunchPadOnAGrowingScreen, ARocketFromTheMovedPadIsSeenDuringAndAfterAShow) {
  program.Start();
  desktop.SchedulePress(100, WindowOf(Pad()).bounds.x + 150, WindowOf(Pad()).bounds.y + 9,
                        platform::kLeftButton);
  desktop.RunUntil(500);
  desktop.ChangeScreen(1920, 1080, 1040, {});
  EXPECT_TRUE(LaunchIsSeen(600)) << "during the show";
  desktop.RunUntil(40000);
  ASSERT_TRUE(Pad().Fireworks().empty());
  desktop.ChangeScreen(1280, 720, 680, {});
  desktop.RunUntil(40100);
  desktop.ChangeScreen(1920, 1080, 1040, {});
  EXPECT_TRUE(LaunchIsSeen(40200)) << "after the show";
}

TEST_F(ProgramTest, AnImpossibleScreenChangesNothing) {
  program.Start();
  EXPECT_THROW(desktop.ChangeScreen(1280, 720, 721, {}), std::invalid_argument);
  EXPECT_EQ(desktop.Screen().height, 1080);
}

}  // namespace
