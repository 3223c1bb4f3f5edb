// glimmerfall.exe under Wine with the desktop at 192 dpi (LogPixels): the program works in
// logical pixels at 15 twips each and draws every one as a 2 x 2 block, so the screen
// shows today's mound twice as large, at twice the coordinates of the halved screen.
#include <algorithm>
#include <map>
#include <vector>

#include "shared/mound.h"
#include "wait.h"
#include "wine_program_test.h"
#include "witness_window.h"

namespace wine_test {
namespace {

using display_probe::Rect;
using display_probe::WitnessWindow;

constexpr std::uint32_t kWitnessColour = 0xFF00FF;
constexpr int kScale = 2;
// On the 960 x 540 logical screen: D = 14400 - 4545 twips, left = 4927 twips = 328 pixels;
// top = 540 - 11.
constexpr int kLeft = 328 * kScale;
constexpr int kTop = (540 - mound::kPadHeight) * kScale;
constexpr int kWidth = mound::kPadWidth * kScale;
constexpr int kHeight = mound::kPadHeight * kScale;

// Runs a command of Wine's own in the session and waits for it.
void RunInSession(const std::vector<std::string>& command) {
  std::vector<std::string> argv{WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                                "/usr/lib/wine/wine64"};
  argv.insert(argv.end(), command.begin(), command.end());
  display_probe::Process process(argv, {});
  ASSERT_EQ(process.Wait(30s), 0) << process.Output();
}

// The session's desktop at 192 dpi for the test's programs, and back to 96 after.
class GlimmerfallAtDoubledDpi : public WineProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunInSession({"reg", "add", R"(HKCU\Control Panel\Desktop)", "/v",
                                          "LogPixels", "/t", "REG_DWORD", "/d", "192", "/f"}));
  }
  void TearDown() override {
    RunInSession({"reg", "delete", R"(HKCU\Control Panel\Desktop)", "/v", "LogPixels", "/f"});
  }
};

// The mound's rectangles at twice the size, on the screen where the pad is.
std::vector<Rect> DoubledOnScreen(const std::vector<Rect>& rects) {
  std::vector<Rect> doubled;
  for (const Rect& r : rects) {
    doubled.push_back({kLeft + r.left * kScale, kTop + r.top * kScale, kLeft + r.right * kScale,
                       kTop + r.bottom * kScale});
  }
  return doubled;
}

// The window's SHAPE rectangles on the screen, top to bottom.
std::vector<Rect> ShapeOnScreen(display_probe::XClient& x, const display_probe::WindowInfo& window) {
  std::vector<Rect> shape;
  for (const Rect& r : x.Shape(window.id)) {
    shape.push_back({window.x + r.left, window.y + r.top, window.x + r.right, window.y + r.bottom});
  }
  return shape;
}

bool ByRow(const Rect& a, const Rect& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); }

TEST_F(GlimmerfallAtDoubledDpi, TheMoundShowsEveryPixelAsATwoByTwoBlock) {
  WitnessWindow below(X(), kLeft - 10, kTop - 10, kWidth + 20, kHeight + 10, kWitnessColour);
  StartProgram();
  const auto pad = Mapped("Form1");
  ASSERT_TRUE(pad);
  std::vector<Rect> shape = ShapeOnScreen(X(), *pad);
  std::vector<Rect> expected = DoubledOnScreen(mound::Rectangles<Rect>());
  std::sort(shape.begin(), shape.end(), ByRow);
  std::sort(expected.begin(), expected.end(), ByRow);
  EXPECT_EQ(shape, expected);

  static const std::vector<std::uint32_t> picture = mound::Picture();
  display_probe::Image shown;
  int wrong = 0;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        shown = X().Grab(kLeft, kTop, kWidth, kHeight);
        wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            const int px = x / kScale, py = y / kScale;
            const std::uint32_t expected =
                mound::Contains(px, py) ? picture[py * mound::kPadWidth + px] : kWitnessColour;
            wrong += shown.At(x, y) != expected;
          }
        }
        return wrong == 0;
      },
      5s))
      << wrong << " screen pixels are not the doubled mound over the window below";
}

TEST_F(GlimmerfallAtDoubledDpi, PressesAreInLogicalPixels) {
  WitnessWindow below(X(), kLeft, kTop, kWidth, kHeight, kWitnessColour);
  StartProgram();
  // Logical (200, 3) is inside the mound's box but beside it; (150, 9) is on it.
  X().Click(kLeft + 200 * kScale, kTop + 3 * kScale, 1);
  ASSERT_TRUE(display_probe::WaitUntil([&] { return !below.Presses().empty(); }, 10s));
  EXPECT_EQ(below.Presses().front().x, 200 * kScale);
  X().Click(kLeft + 150 * kScale + 1, kTop + 9 * kScale + 1, 1);
  EXPECT_TRUE(display_probe::WaitUntil([&] { return !X().Named("frmRGNCommon").empty(); }, 10s))
      << "a press on the mound launches";
  EXPECT_EQ(below.Presses().size(), 1u) << "a press on the mound went through it";
}

TEST_F(GlimmerfallAtDoubledDpi, TheVersionBoxIsTwiceAsLarge) {
  StartProgram();
  X().Click(kLeft + 150 * kScale, kTop + 9 * kScale, 3);
  std::optional<display_probe::WindowInfo> menu;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        for (const display_probe::WindowInfo& window : X().TopLevels()) {
          if (window.mapped && window.name.empty() && window.width > 40 && window.height > 40 &&
              window.width < 800 && window.height < 400) {
            menu = window;
          }
        }
        return menu.has_value();
      },
      10s));
  // The first command, in the menu's upper third.
  X().Click(menu->x + menu->width / 2, menu->y + menu->height / 4, 1);
  ASSERT_TRUE(WaitMapped(kVersionBoxCaption, true));
  const auto box = Mapped(kVersionBoxCaption);
  // Its client area is 263 x 75 logical pixels; the frame adds a little.
  EXPECT_GE(box->width, 263 * kScale);
  EXPECT_LT(box->width, 263 * kScale + 40);
  EXPECT_GE(box->height, 75 * kScale);
}

}  // namespace
}  // namespace wine_test
