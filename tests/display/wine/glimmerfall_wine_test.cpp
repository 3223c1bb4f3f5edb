// What only the Windows build under Wine is asked, beyond what every backend shows
// (program_behaviour_test.cpp): the menu's Japanese items come out in real glyphs.
#include <vector>

#include "wait.h"
#include "wine_program_test.h"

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

}  // namespace
}  // namespace wine_test
