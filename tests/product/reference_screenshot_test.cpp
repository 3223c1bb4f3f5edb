// The screen a person sees at the moments that matter, seeded so each run draws the same
// pixels, compared with the pictures in reference_screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/headless/headless_desktop.h"
#include "reference_screenshot.h"
#include "shared/png_file.h"
#include "toolkit/mouse_button.h"
#include "ui_fixture.h"

namespace {

using testing_support::MatchesReference;
using testing_support::ReferenceFolders;
using testing_support::UiTest;

constexpr std::uint32_t kDesktopColour = 0x1B2333;  // the recorder's evening blue

// References come first and mismatches second, the same order in which the fixture below fills its
// own; both paths are macros, so the build has to define them.
const ReferenceFolders kFolders{REFERENCE_SCREENSHOTS_DIR, SCREENSHOT_MISMATCHES_DIR};

// Small enough to look at whole, with a 40-pixel taskbar.
headless::DesktopSettings SmallScreen() {
  headless::DesktopSettings settings;
  settings.screenWidth = 640;
  settings.screenHeight = 400;
  settings.workAreaHeight = 360;
  return settings;
}

// Scenes are set up in two steps: schedule the input with Press or ChooseFromMenu, then call
// ScreenAt, which runs the clock up to the picture and also refills shownWindows.
class ReferenceScreenshot : public UiTest {
 protected:
  ReferenceScreenshot() : UiTest(SmallScreen()) {}
  void SetUp() override {
    UiTest::SetUp();
    // Seeded after the start, so that whatever start-up itself draws from the generator cannot
    // shift the numbers the scene gets.
    State().random->Reseed(7);
  }

  // The screen at `timeMs`, with any menu or dialog opened on the way still open.
  headless::Image ScreenAt(std::int64_t timeMs) {
    headless::Image screen;
    desktop.SetFrameObserver(static_cast<int>(timeMs), [&](std::int64_t nowMs) {
      if (nowMs != timeMs) return;
      screen = desktop.Composite(kDesktopColour);
      // Taken together with the pixels, so that a mismatch is put down to the windows that were on
      // the screen at that moment.
      shownWindows = desktop.Windows();
    });
    // ScriptEnded can leave RunUntil early. The picture comes from the observer and not from the
    // state after the run, so the exception can be dropped.
    try {
      desktop.RunUntil(timeMs);
    } catch (const headless::ScriptEnded&) {
    }
    // The observer refers to the local screen, so it has to be removed before this function
    // returns.
    desktop.SetFrameObserver(0, {});
    return screen;
  }

  std::vector<headless::WindowInfo> shownWindows;  // as the last screen showed them
};

TEST_F(ReferenceScreenshot, StartUp) {
  EXPECT_TRUE(MatchesReference("start_up", ScreenAt(500), kFolders, shownWindows));
}

TEST_F(ReferenceScreenshot, Menu) {
  Press(100, OnMound(), toolkit::kRightButton);
  EXPECT_TRUE(MatchesReference("menu", ScreenAt(300), kFolders, shownWindows));
}

TEST_F(ReferenceScreenshot, VersionBox) {
  ChooseFromMenu(100, 200, kMenuVersion);
  EXPECT_TRUE(MatchesReference("version_box", ScreenAt(400), kFolders, shownWindows));
}

// The press at 100 ms is 5300 ms old when the picture is taken.
TEST_F(ReferenceScreenshot, BurstFrame) {
  Press(100, OnMound(), toolkit::kLeftButton);
  EXPECT_TRUE(MatchesReference("burst", ScreenAt(5400), kFolders, shownWindows));
}

// The comparison itself, on a scratch folder: a failed run must leave what is needed to see
// the difference, and a passing one must not leave an earlier failure's files behind.
class ReferenceComparison : public testing::Test {
 protected:
  ReferenceComparison() {
    // mkdtemp writes the unique name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/glimmerfall-reference-test-XXXXXX";
    root_ = mkdtemp(pattern);
    folders_ = {root_ / "references", root_ / "mismatches"};
    // The mismatches folder is not made here: MatchesReference has to create it when it first has
    // something to write.
    std::filesystem::create_directories(folders_.references);
    reference_ = headless::Image(8, 6, 0x102030);
    headless::WritePng((folders_.references / "scene.png").string(), reference_);
  }
  ~ReferenceComparison() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  ReferenceFolders folders_;
  headless::Image reference_;
};

// Without a region the window shows its whole bounds; a region limits it to the given rectangles.
headless::WindowInfo ShownWindow(int hwnd, std::string name, headless::PixelRect bounds,
                                 std::optional<std::vector<gdi::RECT>> region) {
  headless::WindowInfo window;
  window.hwnd = static_cast<gdi::HWND>(hwnd);
  window.name = std::move(name);
  window.bounds = bounds;
  window.visible = true;
  window.region = std::move(region);
  return window;
}

// Form1 covers x 4..7, y 0..2, so it holds (5, 1) and (6, 2), while (2, 4) lies on the bare
// desktop. The box around the three is x 2..6, y 1..4, and the first of them in Form1's own
// coordinates is (5 - 4, 1 - 0) = (1, 1).
TEST_F(ReferenceComparison, AMismatchWritesTheScreenAndItsDifferencesAndSaysWhere) {
  headless::Image actual = reference_;
  actual.At(5, 1) = 0xFFFFFF;
  actual.At(6, 2) = 0xFFFFFF;
  actual.At(2, 4) = 0x000000;
  // The layer on top shows only its top-left pixel: the pad below shows (5, 1) and (6, 2).
  const std::vector<headless::WindowInfo> windows = {
      ShownWindow(1, "Form1", {4, 0, 4, 3}, std::nullopt),
      ShownWindow(2, "frmHYU", {0, 0, 8, 6}, std::vector<gdi::RECT>{{0, 0, 1, 1}})};
  const testing::AssertionResult result = MatchesReference("scene", actual, folders_, windows);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  const auto actualPath = folders_.mismatches / "scene.png";
  const auto differencePath = folders_.mismatches / "scene.diff.png";
  for (const std::string& expected :
       {std::string("3 pixels differ, all within x 2..6, y 1..4"),
        std::string("2 in window \"Form1\" (hwnd 1), within x 5..6, y 1..2"),
        std::string("1 on the desktop, where no window is, within x 2..2, y 4..4"),
        std::string("the first at (5, 1), in window \"Form1\" (hwnd 1) at its pixel (1, 1), is "
                    "#FFFFFF where the reference has #102030"),
        actualPath.string(), differencePath.string()}) {
    EXPECT_NE(message.find(expected), std::string::npos) << expected << "\nin\n" << message;
  }
  EXPECT_EQ(testing_support::ReadPngFile(actualPath.string()), actual);
  const auto difference = testing_support::ReadPngFile(differencePath.string());
  ASSERT_TRUE(difference);
  // Checked both ways: the three changed pixels must be pure red, and no other pixel may be.
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const bool differs = (x == 5 && y == 1) || (x == 6 && y == 2) || (x == 2 && y == 4);
      EXPECT_EQ(difference->At(x, y) == 0xFF0000, differs) << x << ", " << y;
    }
  }
}

TEST_F(ReferenceComparison, AMatchPassesAndClearsAnEarlierMismatch) {
  headless::Image changed = reference_;
  changed.At(0, 0) = 0xFFFFFF;
  // Without this first failure there would be no files for the passing comparison to remove.
  ASSERT_FALSE(MatchesReference("scene", changed, folders_));
  EXPECT_TRUE(MatchesReference("scene", reference_, folders_));
  EXPECT_FALSE(std::filesystem::exists(folders_.mismatches / "scene.png"));
  EXPECT_FALSE(std::filesystem::exists(folders_.mismatches / "scene.diff.png"));

  // A name that has no reference picture fails as well, and its screen is still written out.
  const testing::AssertionResult missing = MatchesReference("unknown", reference_, folders_);
  ASSERT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("missing"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folders_.mismatches / "unknown.png"));
}

}  // namespace
