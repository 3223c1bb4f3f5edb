// The modal dialog: a framed window centred on the screen that alone takes input while open.
#include <gtest/gtest.h>

#include <optional>

#include "desktop_fixture.h"
#include "platform/headless/headless_dialog_window.h"

namespace headless::testing {
namespace {

// Runs a version box on the virtual desktop and checks how it closes, what it blocks and what it
// draws. A scheduled press makes the owner window's listener call RunModalDialog, which does not
// return until a later script entry closes the box, so that entry has to be scheduled before the
// run starts. The result is the index of the pressed button, or -1 for the close box. Expected
// positions are derived from the DialogWindow constants, so they follow changes to the frame or
// title bar.
constexpr int kClientWidth = 263;
constexpr int kClientHeight = 75;

platform::DialogLayout VersionBox() {
  platform::DialogLayout layout;
  layout.caption = "バージョン情報";
  layout.clientWidth = kClientWidth;
  layout.clientHeight = kClientHeight;
  // The order fixes the results: Cancel gives 0 and OK gives 1. The last field marks the default
  // button, which Return presses.
  layout.buttons = {{"Cancel", 100, 8, 53, 23, false}, {"OK", 205, 8, 53, 23, true}};
  // The lines run far past both sides of the 263 pixel client area, so drawing has to clip them.
  // The middle one is two pixels thick and fills rows 59 and 60.
  layout.lines = {{-9, 58, 689, 58, 1, 0xFFFFFF},
                {-3, 59, 689, 59, 2, platform::kSystemTextColour},
                {-4, 58, 689, 58, 1, 0xFFFFFF}};
  // The four colours go row by row: red and green above, blue and yellow below.
  layout.images = {{12, 14, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}}};
  layout.labels = {{"Glimmerfall", 58, 12, 148, 19, {"ＭＳ Ｐ明朝", 11.25f, 700, 128}}};
  return layout;
}

// Where the client area of the version box lands on a 1920 x 1080 screen.
constexpr int kWindowWidth = kClientWidth + 2 * DialogWindow::kFrame;
constexpr int kWindowHeight = kClientHeight + DialogWindow::kTitleBarHeight + 2 * DialogWindow::kFrame;
// The division rounds down. The width is odd, 263 plus an even amount of frame, so half a pixel is
// lost and the left margin is one pixel narrower than the right.
constexpr int kWindowX = (1920 - kWindowWidth) / 2;
constexpr int kWindowY = (1080 - kWindowHeight) / 2;
constexpr int kClientX = kWindowX + DialogWindow::kFrame;
// The title bar lies between the top frame and the client area, so only the vertical offset
// includes it.
constexpr int kClientY = kWindowY + DialogWindow::kFrame + DialogWindow::kTitleBarHeight;

// A window that opens the version box when pressed at 100 ms.
class DialogTest : public DesktopTest {
 protected:
  void SetUp() override {
    owner = MakeWindow(&ownerListener, {0, 0, 1920, 1080});
    ownerListener.onPress = [this] {
      if (opened) return;
      // Set before the call, because RunModalDialog runs script entries while it waits; result is
      // still empty during that time and could not serve as the guard.
      opened = true;
      result = desktop.RunModalDialog(VersionBox());
      // Read straight after the return, so it holds the virtual time at which the dialog closed.
      closedAtMs = desktop.NowMs();
    };
    desktop.SchedulePress(100, 5, 5, platform::kLeftButton);
  }

  RecordingListener ownerListener;
  gdi::HWND owner{};
  bool opened = false;
  // Stays empty until RunModalDialog returns, which tells a dialog that never finished from one
  // closed with -1.
  std::optional<int> result;
  std::int64_t closedAtMs = -1;
};

TEST_F(DialogTest, ReturnPressesTheDefaultButtonAndEscapeDoesNothing) {
  desktop.ScheduleKey(200, "Escape");
  desktop.ScheduleKey(300, "Return");
  desktop.RunUntil(1000);
  EXPECT_EQ(result, 1);
  // Closing at 300 and not at 200 shows that Escape left the dialog open.
  EXPECT_EQ(closedAtMs, 300);
  EXPECT_EQ(desktop.Windows().size(), 1u);  // the dialog is gone
  ASSERT_EQ(desktop.Dialogs().size(), 1u);
  EXPECT_EQ(desktop.Dialogs()[0].result, 1);
  EXPECT_EQ(desktop.Dialogs()[0].caption, "バージョン情報");
}

TEST_F(DialogTest, PressesOnButtonsAndTheCloseBoxCloseIt) {
  struct Case {
    const char* what;
    int x, y;
    int expected;
  };
  // The middle of the close box: from the window's right edge inwards past the frame, a gap of 2
  // pixels and half the box.
  const int closeBoxX = kWindowX + kWindowWidth - DialogWindow::kFrame - 2 - DialogWindow::kCloseBoxWidth / 2;
  const int closeBoxY = kWindowY + DialogWindow::kFrame + DialogWindow::kTitleBarHeight / 2;
  // Cancel is pressed on its last pixel: 100 + 53 - 1 = 152 across and 8 + 23 - 1 = 30 down.
  for (const Case& c : {Case{"OK", kClientX + 210, kClientY + 10, 1},
                        Case{"Cancel", kClientX + 152, kClientY + 30, 0},
                        Case{"close box", closeBoxX, closeBoxY, -1}}) {
    SCOPED_TRACE(c.what);
    // Each case gets its own desktop, with its clock at 0. The fixture's desktop is never run
    // here, so its scheduled press does not fire.
    HeadlessDesktop fresh;
    std::optional<int> chosen;
    RecordingListener listener;
    listener.onPress = [&] { chosen = fresh.RunModalDialog(VersionBox()); };
    gdi::HWND window = fresh.CreateWindow(&listener);
    fresh.SetBounds(window, 0, 0, 10, 10);
    fresh.SetVisible(window, true);
    fresh.SchedulePress(100, 5, 5, platform::kLeftButton);
    fresh.SchedulePress(200, kClientX + 5, kClientY + 5, platform::kLeftButton);  // no button
    fresh.SchedulePress(300, c.x, c.y, platform::kLeftButton);
    fresh.RunUntil(1000);
    EXPECT_EQ(chosen, c.expected);
  }
}

TEST_F(DialogTest, OtherWindowsOfTheProgramTakeNoInputWhileItIsOpen) {
  RecordingListener otherListener;
  MakeWindow(&otherListener, {0, 1000, 100, 80});
  desktop.SchedulePress(200, 5, 5, platform::kLeftButton);      // the owner
  desktop.SchedulePress(250, 10, 1010, platform::kLeftButton);  // another window
  desktop.SchedulePress(260, 10, 1010, platform::kRightButton);
  desktop.ScheduleKey(300, "Return");
  desktop.SchedulePress(400, 10, 1010, platform::kLeftButton);  // after it closed
  desktop.RunUntil(1000);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ownerListener.presses.size(), 1u);
  // Only the press at 400 arrives, as client position (10, 1010 - 1000). Those at 250 and 260 were
  // dropped, not held back until the dialog closed.
  EXPECT_EQ(otherListener.presses, (std::vector<Press>{{1, 10, 10}}));
}

TEST_F(DialogTest, ItIsDrawnCentredWithItsLinesAndImage) {
  std::optional<WindowInfo> window;
  Image screen;
  desktop.SetFrameObserver(200, [&](std::int64_t now) {
    // The observer is called at other multiples of 200 too; at 400 the dialog is gone, and that
    // call would overwrite what was captured.
    if (now != 200) return;
    // The dialog is the newest window and stands last in the list.
    window = desktop.Windows().back();
    screen = desktop.Composite(0x123456);
  });
  desktop.ScheduleKey(300, "Return");
  desktop.RunUntil(400);

  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->kind, WindowKind::kDialog);
  EXPECT_EQ(window->bounds.x, kWindowX);
  EXPECT_EQ(window->bounds.y, kWindowY);
  EXPECT_EQ(window->bounds.width, kWindowWidth);
  EXPECT_EQ(window->bounds.height, kWindowHeight);
  // The engraved separator across the whole client width: white over two dark rows.
  for (int x : {0, kClientWidth / 2, kClientWidth - 1}) {
    SCOPED_TRACE(x);
    // Rows 57 and 61 are plain dialog background, which pins the separator to exactly three rows.
    EXPECT_EQ(screen.At(kClientX + x, kClientY + 57), 0xF0F0F0u);
    EXPECT_EQ(screen.At(kClientX + x, kClientY + 58), 0xFFFFFFu);
    EXPECT_EQ(screen.At(kClientX + x, kClientY + 59), 0x000000u);
    EXPECT_EQ(screen.At(kClientX + x, kClientY + 60), 0x000000u);
    EXPECT_EQ(screen.At(kClientX + x, kClientY + 61), 0xF0F0F0u);
  }
  // Lines stop at the client edge.
  EXPECT_NE(screen.At(kClientX - 1, kClientY + 59), 0x000000u);
  EXPECT_NE(screen.At(kClientX + kClientWidth, kClientY + 59), 0x000000u);
  // The image's pixels, at natural size.
  EXPECT_EQ(screen.At(kClientX + 12, kClientY + 14), 0xFF0000u);
  EXPECT_EQ(screen.At(kClientX + 13, kClientY + 14), 0x00FF00u);
  EXPECT_EQ(screen.At(kClientX + 12, kClientY + 15), 0x0000FFu);
  EXPECT_EQ(screen.At(kClientX + 13, kClientY + 15), 0xFFFF00u);
  // The default button has the thicker frame.
  EXPECT_EQ(screen.At(kClientX + 205 + 1, kClientY + 8 + 10), screen.At(kClientX + 205, kClientY + 18));
  // On Cancel the second column already differs from the first, so its frame is one pixel wide; on
  // OK the first two columns match.
  EXPECT_NE(screen.At(kClientX + 100 + 1, kClientY + 8 + 10), screen.At(kClientX + 100, kClientY + 18));
}

TEST_F(DialogTest, ADialogLeftOpenEndsTheScript) {
  try {
    desktop.RunUntil(700);
    FAIL() << "the run went on with the dialog open";
  } catch (const ScriptEnded& ended) {
    // The exception passes out through RunModalDialog and the owner's listener. The assignment to
    // result is therefore skipped, yet the dialog window must still be removed.
    EXPECT_EQ(ended.timeMs, 700);
  }
  EXPECT_EQ(desktop.Windows().size(), 1u);
  EXPECT_FALSE(result.has_value());
}

TEST_F(DialogTest, ItCanBeOpenedAgainAndAgain) {
  // Replaces the fixture's hook, which opens the dialog only once. The presses at 100 and 300 each
  // open one, and each Return closes it before the next press.
  ownerListener.onPress = [this] { result = desktop.RunModalDialog(VersionBox()); };
  desktop.ScheduleKey(200, "Return");
  desktop.SchedulePress(300, 5, 5, platform::kLeftButton);
  desktop.ScheduleKey(400, "Return");
  desktop.RunUntil(500);
  ASSERT_EQ(desktop.Dialogs().size(), 2u);
  EXPECT_EQ(desktop.Dialogs()[1].openedMs, 300);
  EXPECT_EQ(desktop.Dialogs()[1].bounds.x, kWindowX);
  EXPECT_EQ(desktop.Dialogs()[1].result, 1);
}

TEST(ProcessTest, MessageBoxesAreRecordedAndEndProcessEndsTheRun) {
  HeadlessDesktop desktop;
  RecordingListener listener;
  gdi::HWND window = desktop.CreateWindow(&listener);
  desktop.SetBounds(window, 0, 0, 10, 10);
  desktop.SetVisible(window, true);
  listener.onPress = [&] {
    desktop.MessageBox("Glimmerfall", "It failed in reading of region data.");
    // MessageBox does not wait for input, so the process ends at the same instant, 100 ms.
    // EndProcess unwinds the run with ProcessEnded.
    desktop.EndProcess(3);
  };
  int ticks = 0;
  desktop.StartTimer(40, [&] { ++ticks; });
  desktop.SchedulePress(100, 1, 1, platform::kLeftButton);
  try {
    desktop.RunUntil(1000);
    FAIL() << "the process did not end";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 3);
  }
  EXPECT_EQ(desktop.NowMs(), 100);
  EXPECT_EQ(desktop.ExitStatus(), 3);
  EXPECT_EQ(desktop.MessageBoxes(),
            (std::vector<MessageBoxRecord>{{"Glimmerfall", "It failed in reading of region data."}}));
  // Nothing runs after the end.
  desktop.RunUntil(2000);
  // The timer fired at 40 and 80. Its next turn at 120 falls in the second run, which must do
  // nothing.
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace headless::testing
