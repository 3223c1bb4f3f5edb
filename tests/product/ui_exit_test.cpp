/*
 * Ends the started program by menu, by a close request to one of its windows, by a stop request or
 * from code, and checks what is left of its windows, fireworks and GDI objects. The headless
 * desktop reports the end of the process as a ProcessEnded exception, so the program's state can
 * still be examined afterwards. The main suite gets fireworks into flight, runs to a fixed moment,
 * triggers one ending and runs on; the other two end the program inside a tick and before the menu
 * holder was loaded.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "toolkit/app.h"
#include "ui/orderly_exit.h"
#include "ui_fixture.h"

namespace {

using testing_support::UiTest;

enum class Way {
  kExitCommand,
  kLaunchPadClosed,
  kMenuHolderClosed,
  kRocketLayerClosed,
  kBurstWindowClosed,
  kStopRequested
};

struct Ending {
  const char* name;
  Way way;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class OrderlyExit : public UiTest, public ::testing::WithParamInterface<Ending> {
 protected:
  static constexpr std::int64_t kExitMs = 5000;

  // The launches are 800 ms and 100 pixels apart, so the fireworks differ in age when the exit
  // comes.
  void LaunchSeveral() {
    Press(100, OnMound(-100), platform::kLeftButton);
    Press(900, OnMound(0), platform::kLeftButton);
    Press(1700, OnMound(100), platform::kLeftButton);
  }

  int VisibleBurstWindows() {
    int count = 0;
    for (const auto& w : desktop.Windows()) count += w.visible && w.name == "frmRGNCommon";
    return count;
  }
};

TEST_P(OrderlyExit, ClosesEveryWindowReleasesEverythingAndEndsWithStatusZero) {
  LaunchSeveral();
  const Way way = GetParam().way;
  if (way == Way::kMenuHolderClosed) {
    // The holder is loaded by a right press; the system then closes it, as on logoff.
    Press(kExitMs - 400, OnMound(), platform::kRightButton);
    // Escape closes the menu 300 ms before the exit but leaves the holder loaded, so Menu() has a
    // window to close.
    desktop.ScheduleKey(kExitMs - 300, "Escape");
  }
  desktop.RunUntil(kExitMs);
  // These two are preconditions: with nothing in flight, the empty lists and zero counts below
  // would prove little.
  ASSERT_GE(VisibleBurstWindows(), 1) << "fireworks are in flight";
  ASSERT_FALSE(Pad().Fireworks().empty());

  // These calls only queue a request or a press; it takes effect when RunToEnd moves the clock.
  switch (way) {
    case Way::kExitCommand:
      ChooseFromMenu(kExitMs + 100, kExitMs + 200, kMenuExit);
      break;
    case Way::kLaunchPadClosed:
      desktop.PostCloseRequest(Pad().hwnd());
      break;
    case Way::kMenuHolderClosed:
      desktop.PostCloseRequest(Menu().hwnd());
      break;
    case Way::kRocketLayerClosed:
      desktop.PostCloseRequest(State().rocketLayer.hwnd());
      break;
    case Way::kBurstWindowClosed:
      desktop.PostCloseRequest(Pad().Fireworks().front()->burstWindow->hwnd());
      break;
    case Way::kStopRequested:
      desktop.PostStopRequest();
      break;
  }
  // A program still running after these 10 seconds gives nullopt, which does not equal 0.
  EXPECT_EQ(RunToEnd(kExitMs + 10000), 0);
  EXPECT_EQ(desktop.ExitStatus(), 0);

  // The menu holder is the last form loaded; its window goes with the process.
  EXPECT_TRUE(desktop.Windows().empty());
  std::vector<std::string> loaded;
  for (const toolkit::Form* form : State().app.LoadedForms()) loaded.push_back(form->Name());
  EXPECT_EQ(loaded, std::vector<std::string>{ui::kMenuHolderName});
  EXPECT_TRUE(Pad().Fireworks().empty());

  const gdi::LiveObjects live = gdi::CountLiveObjects();
  EXPECT_EQ(live.regions, 0);
  EXPECT_EQ(live.brushes, 0);
  EXPECT_EQ(live.surfaces, 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OrderlyExit,
    ::testing::Values(Ending{"ExitCommand", Way::kExitCommand},
                      Ending{"LaunchPadClosedBySystem", Way::kLaunchPadClosed},
                      Ending{"MenuHolderClosedBySystem", Way::kMenuHolderClosed},
                      Ending{"RocketLayerClosedBySystem", Way::kRocketLayerClosed},
                      Ending{"BurstWindowClosedBySystem", Way::kBurstWindowClosed},
                      Ending{"StopRequestedBySystem", Way::kStopRequested}),
    [](const auto& info) { return std::string(info.param.name); });

class ExitChosenDuringATick : public UiTest {};

// The menu opens inside a tick, from the events a burst step processes, after a rising
// rocket has added its sprite to the rocket layer but before the tick commits the layer.
TEST_F(ExitChosenDuringATick, FreesTheRocketLayersUncommittedRegion) {
  const testing_support::ScreenPoint pointer = OnMound();
  for (int dx : {-60, 60}) desktop.PostPress(pointer.x + dx, pointer.y, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  ASSERT_EQ(Pad().Fireworks().size(), 2u);
  auto& bursting = *Pad().Fireworks().back();
  // Puts the last firework at its burst height, so that the next tick takes a burst step for it
  // while the first one is still rising.
  bursting.ascentDone = true;
  bursting.rocketY = bursting.burstY;
  desktop.PostPress(pointer.x, pointer.y, platform::kRightButton);
  Press(desktop.NowMs() + 100, MenuItemAt(pointer, kMenuExit), platform::kLeftButton);

  // The exception leaves Tick before its commit, so the exit itself has to free the region that
  // the layer still holds.
  EXPECT_THROW(Pad().Tick(), headless::ProcessEnded);
  ASSERT_EQ(desktop.Menus().size(), 1u);
  EXPECT_EQ(desktop.ExitStatus(), 0);
  const gdi::LiveObjects live = gdi::CountLiveObjects();
  EXPECT_EQ(live.regions, 0);
  EXPECT_EQ(live.brushes, 0);
  EXPECT_EQ(live.surfaces, 0);
}

class OrderlyExitFromCode : public UiTest {};

TEST_F(OrderlyExitFromCode, EndsTheProcessBeforeTheHolderWasEverLoaded) {
  // OrderlyExit is handed the holder and must work even when that form has not been loaded.
  EXPECT_FALSE(IsLoaded(ui::kMenuHolderName));
  EXPECT_THROW(ui::OrderlyExit(State().menuHolder), headless::ProcessEnded);
  EXPECT_EQ(desktop.ExitStatus(), 0);
  EXPECT_FALSE(Pad().IsLoaded());
  EXPECT_FALSE(State().rocketLayer.IsLoaded());
}

}  // namespace
