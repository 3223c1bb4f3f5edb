// Timers repeat until stopped, a stopped timer never fires, not even one already due, and
// with no timer running the event loop sleeps: it wakes for nothing.
#include <chrono>

#include "platform_contract.h"

namespace platform_contract {
namespace {

using std::chrono::milliseconds;

class TimerContract : public ContractTest {};

TEST_F(TimerContract, ATimerRepeatsUntilItsOwnCallbackStopsIt) {
  int fired = 0;
  int timer = 0;
  timer = StartTimer(10, [&] {
    if (++fired == 3) Platform().StopTimer(timer);
  });
  ASSERT_TRUE(Screen().RunUntil([&] { return fired == 3; }));
  Screen().RunCountingWakes(milliseconds(100));
  EXPECT_EQ(fired, 3) << "a stopped timer fired";
}

TEST_F(TimerContract, AStoppedTimerNeverFires) {
  int stoppedAtOnce = 0;
  Platform().StopTimer(StartTimer(5, [&] { ++stoppedAtOnce; }));
  // Two timers due together: whichever runs first stops the other, which may be due
  // already, so only one of them ever fires.
  int fired[2] = {0, 0};
  int timers[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    timers[i] = StartTimer(20, [&, i] {
      if (++fired[i] == 1 && fired[1 - i] == 0) Platform().StopTimer(timers[1 - i]);
    });
  }
  ASSERT_TRUE(Screen().RunUntil([&] { return fired[0] + fired[1] >= 3; }));
  Screen().RunCountingWakes(milliseconds(100));
  EXPECT_EQ(stoppedAtOnce, 0);
  EXPECT_TRUE(fired[0] == 0 || fired[1] == 0) << fired[0] << " and " << fired[1];
}

// The counter counts: a running timer wakes the loop, and once it is stopped nothing does,
// with windows shown and shaped.
TEST_F(TimerContract, NothingWakesTheLoopWhileNoTimerRuns) {
  Window({"shaped", 100, 100, 100, 100, 0x0000FF, false, {{10, 10, 50, 50}}});
  Window({"picture", 150, 150, 100, 100, 0x00FF00, true});
  Show("shaped");
  Show("picture");
  int fired = 0;
  const int timer = StartTimer(20, [&] { ++fired; });
  EXPECT_GE(Screen().RunCountingWakes(milliseconds(300)), 5);
  EXPECT_GE(fired, 5);
  Platform().StopTimer(timer);
  EXPECT_EQ(PressAt(120, 120), "shaped 20 20");
  // What the stop and the press leave to do is done before the count starts.
  Screen().RunCountingWakes(milliseconds(200));
  const int firedBefore = fired;
  EXPECT_EQ(Screen().RunCountingWakes(milliseconds(1000)), 0);
  EXPECT_EQ(fired, firedBefore);
}

}  // namespace
}  // namespace platform_contract
