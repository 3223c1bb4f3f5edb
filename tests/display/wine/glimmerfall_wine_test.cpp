// glimmerfall.exe under Wine in Xvfb, seen as X sees it: the same checks as for the Linux
// program, on the windows that Wine makes from the Win32 ones.
#include <algorithm>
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

const std::vector<Rect> kMound = mound::Rectangles<Rect>();

std::vector<Rect> Sorted(std::vector<Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
    return std::tie(a.top, a.left) < std::tie(b.top, b.left);
  });
  return rects;
}

using GlimmerfallUnderWine = WineProgramTest;

TEST_F(GlimmerfallUnderWine, LaunchPadIsTheMoundAtTheBottomCentre) {
  // Mapped first, so the program's windows go above it and it shows through.
  WitnessWindow below(X(), kPadLeft - 10, kPadTop - 10, kPadWidth + 20, kPadHeight + 10,
                      kWitnessColour);
  StartProgram();
  const auto pad = Mapped("Form1");
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->x, kPadLeft);
  EXPECT_EQ(pad->y, kPadTop);
  EXPECT_EQ(pad->width, kPadWidth);
  EXPECT_EQ(pad->height, kPadHeight);
  EXPECT_EQ(Sorted(X().Shape(pad->id)), kMound);

  // The picture shows through the shape, the window below everywhere else.
  display_probe::Image shown;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        shown = X().Grab(kPadLeft, kPadTop, kPadWidth, kPadHeight);
        return shown.At(150, 9) == 0x008000u;  // painted
      },
      5s))
      << "the mound's picture does not show";
  const auto count = std::count(shown.pixels.begin(), shown.pixels.end(), kWitnessColour);
  EXPECT_EQ(count, kPadWidth * kPadHeight - 1344);
  EXPECT_EQ(shown.At(1, 9), 0x000000u) << "edge of the lowest step";
  EXPECT_EQ(shown.At(105, 5), 0xC0C0C0u) << "ladder upright";
  EXPECT_EQ(shown.At(110, 5), 0x808080u) << "ladder rung";
  EXPECT_EQ(shown.At(0, 0), kWitnessColour);
  EXPECT_EQ(shown.At(200, 3), kWitnessColour);

  const auto layer = X().Named("frmHYU");
  ASSERT_FALSE(layer.empty()) << "the rocket layer is loaded at start-up";
  EXPECT_FALSE(Mapped("frmHYU")) << "and hidden until a rocket flies";
}

TEST_F(GlimmerfallUnderWine, PressOutsideTheMoundReachesTheWindowBelow) {
  WitnessWindow below(X(), kPadLeft, kPadTop, kPadWidth, kPadHeight, kWitnessColour);
  StartProgram();
  X().Click(kPadLeft + 2, kPadTop + 1, 1);
  ASSERT_TRUE(display_probe::WaitUntil([&] { return !below.Presses().empty(); }, 5s));
  EXPECT_EQ(below.Presses().front().x, 2);
  EXPECT_EQ(below.Presses().front().y, 1);
  EXPECT_TRUE(X().Named("frmRGNCommon").empty()) << "a press beside the mound launched";

  X().Click(kMoundX, kMoundY, 1);
  ASSERT_TRUE(display_probe::WaitUntil([&] { return !X().Named("frmRGNCommon").empty(); }, 5s))
      << "a press on the mound launches";
  EXPECT_EQ(below.Presses().size(), 1u) << "a press on the mound went through it";
}

TEST_F(GlimmerfallUnderWine, LaunchShowsTheRocketThenABurstWhoseShapeChanges) {
  StartProgram();
  X().Click(kMoundX, kMoundY, 1);

  // The rocket: a few pixels of the full-screen layer, straight above the press, rising.
  const auto rocketShape = [&] {
    const auto layer = Mapped("frmHYU");
    return layer ? X().Shape(layer->id) : std::vector<Rect>{};
  };
  std::vector<Rect> rocket;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        rocket = rocketShape();
        return !rocket.empty() && rocket.size() <= 4;
      },
      10s));
  for (const Rect& r : rocket) EXPECT_NEAR(r.left, kMoundX, 3);
  const int start = rocket.front().top;
  EXPECT_TRUE(display_probe::WaitUntil(
      [&] {
        const auto now = rocketShape();
        return !now.empty() && now.front().top < start - 10;
      },
      5s))
      << "the rocket does not rise";

  std::optional<display_probe::WindowInfo> burst;
  ASSERT_TRUE(display_probe::WaitUntil([&] { return (burst = Mapped("frmRGNCommon")).has_value(); },
                                       15s));
  const std::vector<Rect> first = X().Shape(burst->id);
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(display_probe::WaitUntil(
      [&] {
        const auto now = X().Shape(burst->id);
        return !now.empty() && now != first;
      },
      5s))
      << "the sparks do not move";

  // Every spark fades: the burst window closes and the layer is hidden. A firework lives
  // a fixed number of ticks, which a busy machine stretches.
  EXPECT_TRUE(display_probe::WaitUntil([&] { return X().Named("frmRGNCommon").empty(); }, 60s));
  EXPECT_FALSE(Mapped("frmHYU"));
}

TEST_F(GlimmerfallUnderWine, MenuShowsBothJapaneseItems) {
  StartProgram();
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu) << "no popup menu";
  const std::vector<TextLine> lines = MenuLines(*menu);
  ASSERT_EQ(lines.size(), 2u) << "expected two lines of item text";
  // Missing glyphs come out as one box repeated; rendered ones differ from each other.
  EXPECT_GE(lines[0].distinctPieces, 4) << "バージョン情報 is not rendered";
  EXPECT_GE(lines[1].distinctPieces, 2) << "終了 is not rendered";
  EXPECT_GT(lines[0].right - lines[0].left, lines[1].right - lines[1].left);

  X().PressKey("Escape");
  EXPECT_TRUE(display_probe::WaitUntil([&] { return !IsMapped(menu->id); }, 5s));
  EXPECT_TRUE(Program().Running());
}

TEST_F(GlimmerfallUnderWine, VersionBoxIsCentredModalAndClosedByEnterNotEscape) {
  StartProgram();
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  const std::vector<TextLine> lines = MenuLines(*menu);
  ASSERT_EQ(lines.size(), 2u);
  Choose(*menu, lines[0]);
  ASSERT_TRUE(WaitMapped(kVersionBoxCaption, true));
  const auto box = Mapped(kVersionBoxCaption);
  EXPECT_NEAR(box->x, (X().ScreenWidth() - box->width) / 2, 1);
  EXPECT_NEAR(box->y, (X().ScreenHeight() - box->height) / 2, 1);

  // Modal: the launch pad takes no press while the box is open.
  X().Click(kMoundX, kMoundY, 1);
  X().MovePointer(box->x + box->width / 2, box->y + box->height / 2);
  X().PressKey("Escape");
  EXPECT_FALSE(WaitMapped(kVersionBoxCaption, false, 1s)) << "Escape closed the box";
  EXPECT_TRUE(X().Named("frmRGNCommon").empty()) << "the launch pad took a press";

  X().PressKey("Return");
  EXPECT_TRUE(WaitMapped(kVersionBoxCaption, false, 5s)) << "Enter did not close the box";
  EXPECT_TRUE(Program().Running());
}

TEST_F(GlimmerfallUnderWine, ExitEndsTheProcessWithStatusZeroAndLeavesNoWindow) {
  StartProgram();
  X().Click(kMoundX, kMoundY, 1);
  ASSERT_TRUE(WaitMapped("frmHYU", true)) << "no firework in flight";
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  const std::vector<TextLine> lines = MenuLines(*menu);
  ASSERT_EQ(lines.size(), 2u);
  Choose(*menu, lines[1]);

  EXPECT_EQ(Program().Wait(15s), 0);
  for (const char* name : {"Form1", "frmHYU", "frmRGNCommon", "frm_RGN_Picture", "frmMenu"}) {
    EXPECT_TRUE(X().Named(name).empty()) << name << " is left";
  }
  for (const display_probe::WindowInfo& window : X().TopLevels()) {
    EXPECT_FALSE(window.mapped && window.width > 1 && window.height > 1)
        << "a window is left: " << window.name << " " << window.width << "x" << window.height;
  }
}

}  // namespace
}  // namespace wine_test
