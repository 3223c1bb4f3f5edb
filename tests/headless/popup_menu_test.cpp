// The popup menu: a window of its own at the pointer, run in a nested loop on the script.
#include <gtest/gtest.h>

#include <optional>

#include "desktop_fixture.h"
#include "platform/headless/headless_popup_menu_window.h"

namespace headless::testing {
namespace {

// Opens a menu from a window's press handler and checks the choice, the place and the nested loop.
// PopupMenu returns only when a script entry closes the menu, while timers and frames go on; if
// the script ends first, ScriptEnded unwinds the call. The result is an index into these items, or
// -1 when the menu is dismissed. The separator "-" counts, so the last item is 2 and not 1.
const std::vector<platform::MenuItem> kItems = {{"バージョン情報"}, {"-"}, {"終了"}};

// Item rows below the menu's top edge: the first item, the separator, the last item.
constexpr int kFirstItemY = PopupMenuWindow::kBorder + 10;
// Item positions are measured from the menu's top edge, so tests add the pointer's y of 300. The 4
// is an offset into the separator's own band, below the first item.
constexpr int kSeparatorY = PopupMenuWindow::kBorder + PopupMenuWindow::kItemHeight + 4;
constexpr int kLastItemY =
    PopupMenuWindow::kBorder + PopupMenuWindow::kItemHeight + PopupMenuWindow::kSeparatorHeight + 10;

// A window that opens the menu on a right press, at (400, 300) on the screen.
class MenuTest : public DesktopTest {
 protected:
  void SetUp() override {
    owner = MakeWindow(&ownerListener, {0, 0, 1920, 1000});
    ownerListener.onPress = [this] {
      // The listener records a press before it calls the hook, so the last entry is the press
      // being handled. Left presses open nothing.
      if (ownerListener.presses.back().button == platform::kRightButton) {
        result = desktop.PopupMenu(owner, kItems);
        closedAtMs = desktop.NowMs();
      }
    };
    desktop.SchedulePress(100, 400, 300, platform::kRightButton);
  }

  RecordingListener ownerListener;
  gdi::HWND owner{};
  // Empty until PopupMenu returns, so a menu that was never closed differs from one dismissed with
  // -1.
  std::optional<int> result;
  std::int64_t closedAtMs = -1;
};

TEST(MenuChoiceTest, PressesAndKeysChooseOrDismiss) {
  struct Case {
    const char* what;
    std::function<void(HeadlessDesktop&)> script;
    int expected;
    std::int64_t closedAtMs;
  };
  const Case cases[] = {
      {"press on the first item",
       [](HeadlessDesktop& d) { d.SchedulePress(200, 410, 300 + kFirstItemY, 1); }, 0, 200},
      {"press on the last item",
       [](HeadlessDesktop& d) { d.SchedulePress(200, 410, 300 + kLastItemY, 1); }, 2, 200},
      {"press on the separator, then the last item",
       [](HeadlessDesktop& d) {
         // The separator cannot be chosen and does not dismiss the menu either: it is still open
         // for the press at 300.
         d.SchedulePress(200, 410, 300 + kSeparatorY, 1);
         d.SchedulePress(300, 410, 300 + kLastItemY, 1);
       },
       2, 300},
      {"press off the menu", [](HeadlessDesktop& d) { d.SchedulePress(200, 10, 10, 1); }, -1, 200},
      {"Escape", [](HeadlessDesktop& d) { d.ScheduleKey(200, "Escape"); }, -1, 200},
      {"Return, then Escape",
       [](HeadlessDesktop& d) {
         // Return chooses nothing here and leaves the menu open, so the Escape at 300 decides the
         // result.
         d.ScheduleKey(200, "Return");
         d.ScheduleKey(300, "Escape");
       },
       -1, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new desktop for each case starts the clock at 0 and leaves no windows or menu records from
    // the case before.
    HeadlessDesktop fresh;
    RecordingListener listener;
    gdi::HWND window = fresh.CreateWindow(&listener);
    fresh.SetBounds(window, 0, 0, 1920, 1000);
    fresh.SetVisible(window, true);
    std::optional<int> chosen;
    std::int64_t closed = -1;
    listener.onPress = [&] {
      // Once a result is there, a further press must not open a second menu.
      if (chosen || listener.presses.back().button != platform::kRightButton) return;
      chosen = fresh.PopupMenu(window, kItems);
      closed = fresh.NowMs();
    };
    fresh.SchedulePress(100, 400, 300, platform::kRightButton);
    // The whole script has to be in place before RunUntil, because PopupMenu takes its input from
    // it while the listener is still waiting.
    c.script(fresh);
    fresh.RunUntil(1000);
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(closed, c.closedAtMs);
    // The press that closed the menu went no further.
    EXPECT_EQ(listener.presses.size(), 1u);
    // Only the owner window is left; the menu's window went when it closed, while its record stays
    // in Menus.
    ASSERT_EQ(fresh.Windows().size(), 1u);
    ASSERT_EQ(fresh.Menus().size(), 1u);
    EXPECT_EQ(fresh.Menus()[0].result, c.expected);
  }
}

TEST_F(MenuTest, TheMenuIsAWindowAtThePointerWhileOpen) {
  std::optional<WindowInfo> menu;
  Image screen;
  desktop.SetFrameObserver(150, [&](std::int64_t) {
    // The observer also runs at other multiples of 150, when no menu is open; a call at 300 would
    // replace the captured menu with the owner window.
    if (desktop.NowMs() != 150) return;
    menu = desktop.Windows().back();
    screen = desktop.Composite(0);
  });
  desktop.ScheduleKey(200, "Escape");
  desktop.RunUntil(300);

  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->kind, WindowKind::kMenu);
  EXPECT_TRUE(menu->visible);
  EXPECT_EQ(menu->bounds.x, 400);
  EXPECT_EQ(menu->bounds.y, 300);
  // Two borders, the two text items and the lower separator row make up the height.
  EXPECT_EQ(menu->bounds.height, 2 * PopupMenuWindow::kBorder + 2 * PopupMenuWindow::kItemHeight +
                                     PopupMenuWindow::kSeparatorHeight);
  // Taken 2 pixels below the top edge in the middle of the width, where the menu's background
  // shows.
  EXPECT_EQ(screen.At(400 + menu->bounds.width / 2, 300 + 2), 0xF0F0F0u);  // light grey
  ASSERT_EQ(desktop.Menus().size(), 1u);
  EXPECT_EQ(desktop.Menus()[0].openedMs, 100);
  EXPECT_EQ(desktop.Menus()[0].captions,
            (std::vector<std::string>{"バージョン情報", "-", "終了"}));
  EXPECT_EQ(desktop.Windows().size(), 1u);  // destroyed once closed
}

TEST(MenuPlacementTest, AMenuThatWouldLeaveTheScreenIsMovedOntoIt) {
  struct Case {
    int pointerX, pointerY;
    bool flippedX, flippedY;
  };
  // At pointer x 1900 only 20 columns are left to the right, and at y 1070 only 10 rows below, so
  // the menu goes to the other side of the pointer. Both axes are decided separately, as the
  // middle two cases show.
  for (const Case& c : {Case{100, 100, false, false}, Case{1900, 100, true, false},
                        Case{100, 1070, false, true}, Case{1919, 1079, true, true}}) {
    PopupMenuWindow menu(kItems, c.pointerX, c.pointerY, 1920, 1080);
    PixelRect b = menu.Bounds();
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x + b.width, 1920);
    EXPECT_LE(b.y + b.height, 1080);
    // A flipped menu ends where the pointer is, so its position is the pointer less its size; it
    // is not merely pushed back to the screen edge.
    EXPECT_EQ(b.x, c.flippedX ? c.pointerX - b.width : c.pointerX);
    EXPECT_EQ(b.y, c.flippedY ? c.pointerY - b.height : c.pointerY);
  }
}

TEST_F(MenuTest, AMenuLeftOpenEndsTheScriptAtTheEndOfTheRun) {
  try {
    // The menu opens at 100 and nothing in the script closes it. ScriptEnded passes out through
    // PopupMenu, so the listener never assigns result.
    desktop.RunUntil(500);
    FAIL() << "the run went on with the menu open";
  } catch (const ScriptEnded& ended) {
    EXPECT_EQ(ended.timeMs, 500);
  }
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(desktop.NowMs(), 500);
  EXPECT_EQ(desktop.Windows().size(), 1u);  // the menu window is gone
  ASSERT_EQ(desktop.Menus().size(), 1u);
  // The record of the menu stays, without a result.
  EXPECT_FALSE(desktop.Menus()[0].result.has_value());

  // The desktop goes on afterwards.
  desktop.RunUntil(600);
  // With the menu gone, the same desktop runs on from 500 without an exception.
  EXPECT_EQ(desktop.NowMs(), 600);
}

TEST_F(MenuTest, AMenuLeftOpenWhenTheScriptRunsOutEndsRun) {
  int ticks = 0;
  desktop.StartTimer(40, [&] { ++ticks; });
  // The press at 100 is the last script entry, so nothing can close the menu any more. The timer
  // does not count as a way out: Run throws at once instead of ticking forever.
  EXPECT_THROW(desktop.Run(), ScriptEnded);
  EXPECT_EQ(desktop.NowMs(), 100);
  // Fired at 40 and 80, before the menu opened.
  EXPECT_EQ(ticks, 2);
}

TEST_F(MenuTest, TimersAndFramesGoOnWhileTheMenuIsOpen) {
  std::vector<std::int64_t> ticks, frames;
  desktop.StartTimer(100, [&] { ticks.push_back(desktop.NowMs()); });
  desktop.SetFrameObserver(100, [&](std::int64_t now) { frames.push_back(now); });
  desktop.ScheduleKey(350, "Escape");
  desktop.RunUntil(400);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(closedAtMs, 350);
  // The right press at 100 comes before the tick at 100, so the ticks at 100, 200 and 300 fall
  // while the menu is open; the one at 400 follows its end at 350.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 400}));
  // An observer set at time 0 sees that instant as well, while the timer first fires after a full
  // interval.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 100, 200, 300, 400}));
}

}  // namespace
}  // namespace headless::testing
