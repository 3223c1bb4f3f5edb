/*
 * Checks the menu that a right press on the mound opens, and that the fireworks stand still while
 * it or the version box is open. Input is scheduled on the headless desktop first, then the clock
 * runs while a frame observer samples the state at fixed steps. The freeze test also runs the same
 * launches without a pause in a second program and compares the two sequences of distinct scenes.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <map>

#include "program/program.h"
#include "toolkit/app.h"
#include "ui_fixture.h"

namespace {

using testing_support::Scene;
using testing_support::UiTest;

class RightPressMenu : public UiTest {};

TEST_F(RightPressMenu, RightPressLoadsTheHiddenHolderAndOpensItsItemsAtThePointer) {
  EXPECT_FALSE(IsLoaded(ui::kMenuHolderName));
  const auto pointer = OnMound();
  Press(100, pointer, platform::kRightButton);
  desktop.ScheduleKey(300, "Escape");
  desktop.RunUntil(400);

  ASSERT_EQ(desktop.Menus().size(), 1u);
  const auto& menu = desktop.Menus()[0];
  EXPECT_EQ(menu.captions, (std::vector<std::string>{"バージョン情報", "-", "終了"}));
  // Escape closed the menu with no item chosen, which is reported as -1. Item results are indexes
  // that count the separator, so the last entry here is 2.
  EXPECT_EQ(menu.result, -1);
  // Opened at the pointer, moved up to fit above the bottom of the screen.
  EXPECT_EQ(menu.bounds.x, pointer.x);
  EXPECT_LE(menu.bounds.y + menu.bounds.height, desktop.Screen().height);
  EXPECT_LE(menu.bounds.y, pointer.y);

  EXPECT_TRUE(IsLoaded(ui::kMenuHolderName));
  EXPECT_EQ(Menu().Caption(), "Form1");
  EXPECT_FALSE(WindowOf(Menu()).visible);
  EXPECT_TRUE(Pad().Fireworks().empty()) << "a right press never launches";
}

TEST_F(RightPressMenu, ClosingWithNoFireworkRunsExactlyOneIdleTick) {
  std::map<std::int64_t, bool> timerRunning;
  desktop.SetFrameObserver(10, [&](std::int64_t nowMs) {
    timerRunning[nowMs] = Pad().FrameTimer().Enabled();
  });
  Press(100, OnMound(), platform::kRightButton);
  desktop.ScheduleKey(500, "Escape");
  desktop.RunUntil(3000);

  // With samples 10 ms apart the timer must be on at 500, 510, 520 and 530 and off from 540, as
  // well as off before and during the menu.
  for (const auto& [nowMs, running] : timerRunning) {
    // Started when the menu closes at 500; the tick 40 ms later finds nothing and stops it.
    const bool expected = nowMs >= 500 && nowMs < 540;
    EXPECT_EQ(running, expected) << "at " << nowMs << " ms";
  }
  EXPECT_FALSE(WindowOf(State().rocketLayer).visible);
}

// Everything on screen but the menu and the version box, each time it changes.
std::vector<Scene> Changes(const std::vector<Scene>& samples) {
  // Drops repeats of the scene just before, so A A B A becomes A B A. A pause only adds repeats,
  // which makes a paused and an unpaused run comparable whatever their timing.
  std::vector<Scene> changes;
  for (const Scene& scene : samples) {
    if (changes.empty() || !(changes.back() == scene)) changes.push_back(scene);
  }
  return changes;
}

struct Pause {
  const char* name;
  bool openVersionBox;
};

void PrintTo(const Pause& pause, std::ostream* out) { *out << pause.name; }

class FrozenWhileOpen : public UiTest, public ::testing::WithParamInterface<Pause> {
 protected:
  // Must leave time for both fireworks to finish even with the four-second pause; the last check
  // of the test relies on it.
  static constexpr std::int64_t kEndMs = 30000;

  // Takes the desktop as an argument so that both runs get the same presses. The positions come
  // from the fixture's own pad in either case.
  void ScheduleLaunches(headless::HeadlessDesktop& on) {
    const auto left = OnMound(-90), right = OnMound(70);
    on.SchedulePress(100, left.x, left.y, platform::kLeftButton);
    on.SchedulePress(2020, right.x, right.y, platform::kLeftButton);
  }

  std::vector<Scene> Record(headless::HeadlessDesktop& on,
                            std::map<std::int64_t, Scene>* byTime = nullptr) {
    std::vector<Scene> samples;
    on.SetFrameObserver(5, [&](std::int64_t nowMs) {
      samples.push_back(SceneOf(on));
      if (byTime) (*byTime)[nowMs] = samples.back();
    });
    on.RunUntil(kEndMs);
    // The observer refers to the local samples, so it has to be removed before they go out of
    // scope.
    on.SetFrameObserver(0, {});
    return samples;
  }
};

TEST_P(FrozenWhileOpen, FireworksStandStillAndGoOnFromTheSamePositions) {
  // The pause starts between two ticks, the first firework bursting, the second rising.
  constexpr std::int64_t kPressMs = 4650, kCloseMs = 8650;
  ScheduleLaunches(desktop);
  const auto pointer = OnMound();
  Press(kPressMs, pointer, platform::kRightButton);
  if (GetParam().openVersionBox) {
    // The menu opens at 4650 and gives way to the box at 4950, so both cases stay paused from 4650
    // to 8650 ms.
    Press(kPressMs + 300, MenuItemAt(pointer, kMenuVersion), platform::kLeftButton);
    desktop.ScheduleKey(kCloseMs, "Return");
  } else {
    desktop.ScheduleKey(kCloseMs, "Escape");
  }
  std::map<std::int64_t, Scene> byTime;
  const std::vector<Scene> paused = Record(desktop, &byTime);
  ASSERT_EQ(desktop.Dialogs().size(), GetParam().openVersionBox ? 1u : 0u);

  const Scene atPress = byTime.at(kPressMs);
  ASSERT_GE(atPress.size(), 3u) << "the pad, the rocket layer and a burst window show";
  for (const auto& [nowMs, scene] : byTime) {
    // The closing moment is included: a sample taken there must still show the old positions.
    // SceneOf leaves menus and dialogs out, so their opening does not count as a change.
    if (nowMs > kPressMs && nowMs <= kCloseMs) {
      ASSERT_EQ(scene, atPress) << "moved at " << nowMs << " ms";
    }
  }

  // The same launches with no pause go through exactly the same frames.
  headless::HeadlessDesktop reference;
  program::Program referenceProgram(reference);
  referenceProgram.Start();
  ScheduleLaunches(reference);
  const std::vector<Scene> unpaused = Record(reference);
  const auto pausedChanges = Changes(paused), unpausedChanges = Changes(unpaused);
  // Guards against two nearly empty recordings that would agree without showing anything.
  EXPECT_GT(unpausedChanges.size(), 50u);
  EXPECT_EQ(pausedChanges.size(), unpausedChanges.size());
  // Compared inside EXPECT_TRUE so that a mismatch does not print whole recordings; the size check
  // above gives the numbers.
  EXPECT_TRUE(pausedChanges == unpausedChanges);
  EXPECT_TRUE(Pad().Fireworks().empty()) << "both fireworks ran to their end";
}

INSTANTIATE_TEST_SUITE_P(Pauses, FrozenWhileOpen,
                         ::testing::Values(Pause{"Menu", false}, Pause{"VersionBox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
