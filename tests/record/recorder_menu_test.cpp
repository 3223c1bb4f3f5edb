/*
 * Drives the recorder with timed mouse presses and keys, then judges the menu and the version box
 * by the colours in the final frame and by the text on stderr. The tests extend one shared
 * argument list, whose right press at 3.9 s opens the menu, with later input and their own output
 * names. A patch of pixels without the desktop's colour means something covers it, and a patch of
 * that colour alone means nothing does.
 */
#include <gtest/gtest.h>

#include <set>

#include "recorder_run.h"

namespace {

using testing_support::RecorderFolder;

// A right press at the mound's centre row opens the menu above the pointer, its rows
// being "バージョン情報" (y 982 to 1004) and, below a separator, "終了" (y 1013 to 1035).
const std::vector<std::string> kOpenMenu = {"--seed", "2", "--press", "0.2:960:1038",
                                            "--press", "3.9:960:1038:right"};

// Gathers the distinct colours of a w by h patch, right and bottom edges exclusive; the patch must
// lie inside the image.
std::set<std::uint32_t> ColoursIn(const headless::Image& image, int x, int y, int w, int h) {
  std::set<std::uint32_t> colours;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) colours.insert(image.At(column, row));
  }
  return colours;
}

TEST(RecorderMenu, ARightPressOpensTheMenuWhichTheLastFrameShows) {
  RecorderFolder folder;
  auto arguments = kOpenMenu;
  arguments.insert(arguments.end(), {"--seconds", "4.5", "--out", "menu.png"});
  const auto run = folder.Run(arguments);
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("still open"), std::string::npos) << run.err;
  const auto screen = folder.ReadPng("menu.png");
  const std::uint32_t desktop = screen.At(0, 0);
  // The menu's face covers the area right of and above the pointer.
  EXPECT_EQ(ColoursIn(screen, 965, 985, 10, 10).count(desktop), 0u);
}

TEST(RecorderMenu, TheExitCommandEndsTheShowWithStatusZeroAndAnEmptyScreen) {
  RecorderFolder folder;
  auto arguments = kOpenMenu;
  arguments.insert(arguments.end(), {"--press", "4.1:1000:1024", "--seconds", "8", "--out",
                                     "exit.png", "--trace", "exit.jsonl"});
  const auto run = folder.Run(arguments);
  ASSERT_EQ(run.status, 0);
  // The press at y 1024 falls in the lower row (1013 to 1035), so the show ends at the press's own
  // 4.1 s and not at the 8 s asked for.
  EXPECT_NE(run.err.find("ended with status 0 at 4.10 s"), std::string::npos) << run.err;
  const auto screen = folder.ReadPng("exit.png");
  // One colour over the whole screen means that the mound has gone too, not just the menu.
  EXPECT_EQ(ColoursIn(screen, 0, 0, screen.width, screen.height).size(), 1u);
  EXPECT_FALSE(folder.Read("exit.jsonl").empty());
}

TEST(RecorderMenu, TheVersionBoxOpensFromTheMenuAndEnterClosesIt) {
  RecorderFolder folder;
  auto arguments = kOpenMenu;
  arguments.insert(arguments.end(), {"--press", "4.0:1000:993", "--seconds", "4.5", "--out",
                                     "open.png"});
  ASSERT_EQ(folder.Run(arguments).status, 0);
  const auto open = folder.ReadPng("open.png");
  // Centred on the screen: its face covers the middle.
  EXPECT_EQ(ColoursIn(open, 955, 535, 10, 10).count(open.At(0, 0)), 0u);

  // Starts again from the shared list, since the first run's arguments already hold a press and an
  // output name.
  arguments = kOpenMenu;
  arguments.insert(arguments.end(), {"--press", "4.0:1000:993", "--key", "4.2:Return",
                                     "--key", "4.3:Escape", "--seconds", "4.5", "--out",
                                     "closed.png"});
  const auto run = folder.Run(arguments);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err.find("still open"), std::string::npos) << run.err;
  const auto closed = folder.ReadPng("closed.png");
  EXPECT_EQ(ColoursIn(closed, 955, 535, 10, 10), std::set<std::uint32_t>{closed.At(0, 0)});
}

}  // namespace
