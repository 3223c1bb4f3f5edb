// What only the Windows build under Wine is asked, beyond what every backend shows
// (program_behaviour_test.cpp): the menu's Japanese items come out in real glyphs, and
// between a burst's sparks the window below shows and takes the presses.
#include <optional>
#include <vector>

#include "wait.h"
#include "wine_program_test.h"
#include "witness_window.h"

namespace wine_test {
namespace {

using GlimmerfallUnderWine = WineProgramTest;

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
  EXPECT_TRUE(display_probe::WaitUntil([&] { return !IsMapped(menu->id); }, 10s));
  EXPECT_TRUE(Program().Running());
}

struct Point {
  int x = 0, y = 0;
};

// A corner pixel of the window, on the screen, with no rectangle of its shape near it.
std::optional<Point> CornerAwayFromShape(const display_probe::WindowInfo& window,
                                         const std::vector<display_probe::Rect>& shape) {
  constexpr int kAway = 12;
  for (const Point corner : {Point{0, 0}, Point{window.width - 1, 0}, Point{0, window.height - 1},
                             Point{window.width - 1, window.height - 1}}) {
    bool near = false;
    for (const display_probe::Rect& r : shape) {
      near = near || (corner.x > r.left - kAway && corner.x < r.right + kAway &&
                      corner.y > r.top - kAway && corner.y < r.bottom + kAway);
    }
    if (!near) return Point{window.x + corner.x, window.y + corner.y};
  }
  return std::nullopt;
}

TEST_F(GlimmerfallUnderWine, BetweenABurstsSparksTheWindowBelowShowsAndTakesPresses) {
  constexpr std::uint32_t kWitnessColour = 0x00FF00FF;
  display_probe::WitnessWindow below(X(), 0, 0, 1920, kPadTop, kWitnessColour);
  StartProgram();
  X().Click(kMoundX, kMoundY, 1);
  std::optional<Point> gap;
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        const auto burst = Mapped("frmRGNCommon");
        if (!burst) return false;
        const std::vector<display_probe::Rect> shape = X().Shape(burst->id);
        if (shape.empty()) return false;
        gap = CornerAwayFromShape(*burst, shape);
        return gap && X().Grab(gap->x, gap->y, 1, 1).At(0, 0) == kWitnessColour;
      },
      30s, 20ms))
      << "no burst window with the window below showing beside its sparks";
  X().Click(gap->x, gap->y, 1);
  ASSERT_TRUE(display_probe::WaitUntil([&] { return !below.Presses().empty(); }, 10s))
      << "the press beside the sparks did not reach the window below";
  EXPECT_EQ(below.Presses().front().x, gap->x);
  EXPECT_EQ(below.Presses().front().y, gap->y);
}

}  // namespace
}  // namespace wine_test
