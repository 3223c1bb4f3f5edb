// Timers, scheduled input and the frame observer on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace headless::testing {
namespace {

// Moves the virtual clock and compares a log of what ran, and when, with the expected order.
// Timers, presses and the frame observer write to the same log, so one comparison covers both
// times and ties. RunUntil includes its end time. At one instant input comes first, then timers,
// then the frame observer.
class ClockTest : public DesktopTest {
 protected:
  // A timer that logs "<name>@<time>" each time it fires.
  int LoggingTimer(int intervalMs, std::string name) {
    // The name is captured by value because the callback outlives this call.
    return desktop.StartTimer(intervalMs, [this, name] {
      log.push_back(name + "@" + std::to_string(desktop.NowMs()));
    });
  }

  std::vector<std::string> log;
};

TEST_F(ClockTest, TheClockMovesOnlyWhenTold) {
  // The start value shifts ClockSeconds only; NowMs still counts from 0. After 1500 ms the clock
  // reads 3600 + 1.5.
  HeadlessDesktop late({.clockStartSeconds = 3600});
  EXPECT_EQ(late.NowMs(), 0);
  EXPECT_DOUBLE_EQ(late.ClockSeconds(), 3600);
  late.ProcessPendingEvents();
  EXPECT_EQ(late.NowMs(), 0);
  late.RunUntil(1500);
  EXPECT_EQ(late.NowMs(), 1500);
  EXPECT_DOUBLE_EQ(late.ClockSeconds(), 3601.5);
}

TEST_F(ClockTest, TimersRepeatInDueOrderAndTiesGoToTheOlder) {
  LoggingTimer(40, "a");
  LoggingTimer(30, "b");
  LoggingTimer(40, "c");
  desktop.RunUntil(120);
  // At 120 three timers are due, and they fire in the order they were started: a, b, c.
  EXPECT_EQ(log, (std::vector<std::string>{"b@30", "a@40", "c@40", "b@60", "a@80", "c@80",
                                           "b@90", "a@120", "b@120", "c@120"}));
}

TEST_F(ClockTest, AStoppedTimerNeverFiresAndARestartCountsAfresh) {
  int timer = LoggingTimer(40, "t");
  desktop.RunUntil(30);
  desktop.StopTimer(timer);
  desktop.RunUntil(200);
  EXPECT_TRUE(log.empty());
  LoggingTimer(40, "t");
  EXPECT_NE(timer, 0);
  desktop.RunUntil(280);
  // The new timer counts from its start at 200, so it first fires at 240.
  EXPECT_EQ(log, (std::vector<std::string>{"t@240", "t@280"}));
}

TEST_F(ClockTest, ATimerCanStopItselfAndStartAnother) {
  int first = 0;
  // The id is captured by reference: it is assigned only after StartTimer returns, and the
  // callback needs it when it fires.
  first = desktop.StartTimer(10, [&] {
    log.push_back("first@" + std::to_string(desktop.NowMs()));
    desktop.StopTimer(first);
    LoggingTimer(25, "second");
  });
  desktop.RunUntil(70);
  // The second timer counts from the callback's time: 10 + 25 = 35, then 60. Its next turn, 85,
  // lies past the end of the run.
  EXPECT_EQ(log, (std::vector<std::string>{"first@10", "second@35", "second@60"}));
}

TEST_F(ClockTest, ScheduledInputComesBeforeTimersAtTheSameInstant) {
  RecordingListener listener;
  MakeWindow(&listener, {0, 0, 10, 10});
  listener.onPress = [&] { log.push_back("press@" + std::to_string(desktop.NowMs())); };
  LoggingTimer(40, "t");
  // Scheduled out of order on purpose: entries run by time, not in the order they were added.
  desktop.SchedulePress(80, 1, 1, platform::kLeftButton);
  desktop.SchedulePress(40, 1, 1, platform::kLeftButton);
  desktop.RunUntil(80);
  EXPECT_EQ(log, (std::vector<std::string>{"press@40", "t@40", "press@80", "t@80"}));
}

TEST_F(ClockTest, PostedInputWaitsForTheNextRunAndComesFirst) {
  RecordingListener listener;
  MakeWindow(&listener, {0, 0, 10, 10});
  listener.onPress = [&] { log.push_back("press@" + std::to_string(desktop.NowMs())); };
  desktop.RunUntil(15);
  LoggingTimer(5, "t");
  desktop.PostPress(1, 1, platform::kLeftButton);
  EXPECT_TRUE(log.empty());
  desktop.RunUntil(20);
  // The press carries the time it was posted at, 15, since the clock had not moved before the next
  // run took it.
  EXPECT_EQ(log, (std::vector<std::string>{"press@15", "t@20"}));
}

TEST_F(ClockTest, ProcessingPendingEventsHandlesDueInputButNoTimers) {
  RecordingListener listener;
  MakeWindow(&listener, {0, 0, 10, 10});
  desktop.RunUntil(100);
  desktop.SchedulePress(50, 1, 1, platform::kLeftButton);   // already due
  desktop.SchedulePress(150, 2, 2, platform::kLeftButton);  // not yet
  // Due at 101, so it could fire only if the clock moved.
  LoggingTimer(1, "t");
  desktop.ProcessPendingEvents();
  EXPECT_EQ(listener.presses, (std::vector<Press>{{1, 1, 1}}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(desktop.NowMs(), 100);
}

TEST_F(ClockTest, TheFrameObserverSeesEveryMultipleAfterWhatHappenedThere) {
  std::vector<std::string> frames;
  LoggingTimer(40, "t");
  desktop.RunUntil(10);
  desktop.SetFrameObserver(20, [&](std::int64_t now) {
    log.push_back("frame@" + std::to_string(now));
  });
  desktop.RunUntil(60);
  // Set at 10, the observer first runs at 20 and not at 30: it follows multiples of its interval,
  // not the time since it was set.
  EXPECT_EQ(log, (std::vector<std::string>{"frame@20", "t@40", "frame@40", "frame@60"}));
  // An empty function switches the observer off; otherwise frames at 80 and 100 would follow the
  // last tick.
  desktop.SetFrameObserver(20, {});
  desktop.RunUntil(100);
  EXPECT_EQ(log.back(), "t@80");
}

TEST_F(ClockTest, KeysWithoutAMeaningAreRefused) {
  EXPECT_THROW(desktop.ScheduleKey(10, "Enter"), std::invalid_argument);
  // Key names are case-sensitive, and a wrong one is refused when it is posted, not when it is
  // delivered.
  EXPECT_THROW(desktop.PostKey("escape"), std::invalid_argument);
  desktop.PostKey("Escape");  // nothing open: it goes nowhere
  desktop.ProcessPendingEvents();
}

TEST_F(ClockTest, RunReturnsOnceTheScriptIsUsedUpAndNoTimerRuns) {
  RecordingListener listener;
  MakeWindow(&listener, {0, 0, 10, 10});
  int ticks = 0;
  int timer = 0;
  listener.onPress = [&] {
    timer = desktop.StartTimer(40, [&] {
      // Stopping on the third tick leaves neither script nor timer, so Run can return. The ticks
      // come at 1040, 1080 and 1120.
      if (++ticks == 3) desktop.StopTimer(timer);
    });
  };
  desktop.SchedulePress(1000, 1, 1, platform::kLeftButton);
  desktop.Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(desktop.NowMs(), 1120);
}

}  // namespace
}  // namespace headless::testing
