// glimmerfall.exe under Wine with the desktop at the dpi settings Windows offers
// (LogPixels): the program works in logical pixels at 15 twips each and shows logical
// pixel x as device pixels floor(x*s) .. floor((x+1)*s) - 1 for s = dpi / 96, so the screen
// shows the 1x mound s times as large, where the logical screen puts it, and a press on any
// device pixel lands on the logical pixel it shows.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device_scale.h"
#include "shared/mound.h"
#include "wait.h"
#include "wine_program_test.h"
#include "witness_window.h"

namespace wine_test {
namespace {

using display_probe::Rect;
using display_probe::WitnessWindow;

constexpr std::uint32_t kWitnessColour = 0xFF00FF;

// The session's desktop at the dpi for the test's programs, and back to 96 after.
class GlimmerfallAtADpi : public WineProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunInSession({"reg", "add", R"(HKCU\Control Panel\Desktop)", "/v",
                                          "LogPixels", "/t", "REG_DWORD", "/d",
                                          std::to_string(GetParam()), "/f"}));
  }
  void TearDown() override {
    RunInSession({"reg", "delete", R"(HKCU\Control Panel\Desktop)", "/v", "LogPixels", "/f"});
  }

  const platform::DeviceScale scale{GetParam(), 96};
  int D(int logical) const { return scale.ToDevice(logical); }
  // The 1920 x 1080 screen in logical pixels; the pad at its bottom centre:
  // (15 W - 4545) / 2 twips from the left, 11 pixels above the work area's bottom.
  const int logicalWidth = scale.LogicalLength(1920);
  const int logicalHeight = scale.LogicalLength(1080);
  const int padLeft = (logicalWidth * 15 - 4545) / 2 / 15;
  const int padTop = logicalHeight - mound::kPadHeight;
  // The pad's rectangle in device pixels.
  const int left = D(padLeft), top = D(padTop);
  const int width = D(padLeft + mound::kPadWidth) - left;
  const int height = D(padTop + mound::kPadHeight) - top;
};

// The mound's rectangles on the screen, each mapped by the rule.
std::vector<Rect> OnScreen(const std::vector<Rect>& rects, const platform::DeviceScale& scale,
                           int padLeft, int padTop) {
  std::vector<Rect> mapped;
  for (const Rect& r : rects) {
    mapped.push_back({scale.ToDevice(padLeft + r.left), scale.ToDevice(padTop + r.top),
                      scale.ToDevice(padLeft + r.right), scale.ToDevice(padTop + r.bottom)});
  }
  return mapped;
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

TEST_P(GlimmerfallAtADpi, TheMoundShowsEveryLogicalPixelAsASolidBlock) {
  EXPECT_NEAR(width, mound::kPadWidth * scale.Factor(), 1);
  EXPECT_NEAR(height, mound::kPadHeight * scale.Factor(), 1);
  WitnessWindow below(X(), left - 10, top - 10, width + 20, height + 10, kWitnessColour);
  StartProgram();
  const auto pad = Mapped("Form1");
  ASSERT_TRUE(pad);
  std::vector<Rect> shape = ShapeOnScreen(X(), *pad);
  std::vector<Rect> expected = OnScreen(mound::Rectangles<Rect>(), scale, padLeft, padTop);
  std::sort(shape.begin(), shape.end(), ByRow);
  std::sort(expected.begin(), expected.end(), ByRow);
  EXPECT_EQ(shape, expected);

  static const std::vector<std::uint32_t> picture = mound::Picture();
  display_probe::Image shown;
  int wrong = 0;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        shown = X().Grab(left, top, width, height);
        wrong = 0;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            const int px = scale.ToLogical(left + x) - padLeft;
            const int py = scale.ToLogical(top + y) - padTop;
            const std::uint32_t expected =
                mound::Contains(px, py) ? picture[py * mound::kPadWidth + px] : kWitnessColour;
            wrong += shown.At(x, y) != expected;
          }
        }
        return wrong == 0;
      },
      5s))
      << wrong << " screen pixels are not the scaled mound over the window below";
}

// Presses on the last device pixel of a logical pixel's block; the rocket rises from the
// pressed column, one logical column wide, on the blocks the rule gives.
TEST_P(GlimmerfallAtADpi, PressesLandOnTheLogicalPixelTheyShowAndTheRocketRisesThere) {
  WitnessWindow below(X(), left, top, width, height, kWitnessColour);
  StartProgram();
  // Logical (200, 3) is inside the mound's box but beside it; (150, 9) is on it.
  X().Click(D(padLeft + 201) - 1, D(padTop + 4) - 1, 1);
  ASSERT_TRUE(display_probe::WaitUntil([&] { return !below.Presses().empty(); }, 10s));
  EXPECT_EQ(below.Presses().front().x, D(padLeft + 201) - 1 - left);
  const int column = padLeft + 150;
  X().Click(D(column + 1) - 1, D(padTop + 10) - 1, 1);
  std::vector<Rect> rocket;
  EXPECT_TRUE(display_probe::WaitUntil(
      [&] {
        const auto layer = Mapped("frmHYU");
        if (layer) rocket = ShapeOnScreen(X(), *layer);
        return !rocket.empty();
      },
      10s))
      << "a press on the mound launches";
  EXPECT_EQ(below.Presses().size(), 1u) << "a press on the mound went through it";
  for (const Rect& r : rocket) {
    const int at = scale.ToLogical(r.left);
    EXPECT_TRUE(at >= column && at <= column + 1 && r.left == D(at) && r.right == D(at + 1))
        << "a rocket rectangle at device columns " << r.left << " to " << r.right
        << ", not the block of the pressed column " << column << " or the next";
  }
}

TEST_P(GlimmerfallAtADpi, TheVersionBoxGrowsByTheScale) {
  StartProgram();
  X().Click(D(padLeft + 150), D(padTop + 9), 3);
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
  EXPECT_GE(box->width, D(263));
  EXPECT_LT(box->width, D(263) + 40);
  EXPECT_GE(box->height, D(75));
}

INSTANTIATE_TEST_SUITE_P(Dpis, GlimmerfallAtADpi, ::testing::Values(120, 144, 168, 192, 216, 288),
                         [](const auto& info) { return "dpi" + std::to_string(info.param); });

}  // namespace
}  // namespace wine_test
