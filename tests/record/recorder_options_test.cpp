/*
 * Runs the recorder as a separate program in a scratch folder and judges it by its exit status,
 * its stderr and the files it leaves. The start and screen tests read back a PNG and look for the
 * mound at the place worked out from the screen and work area sizes. The rejection table holds one
 * bad command line per row and expects status 2, a single line naming what was wrong and no output
 * files.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <map>

#include "recorder_run.h"
#include "shared/mound.h"

namespace {

using testing_support::RecorderFolder;

TEST(RecorderStart, ShowsTheMoundAloneAtTheBottomCentre) {
  RecorderFolder folder;
  const auto run = folder.Run({"--out", "start.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto screen = folder.ReadPng("start.png");
  ASSERT_EQ(screen.width, 1920);
  ASSERT_EQ(screen.height, 1080);

  // The corner is taken as bare desktop; a pixel of any other colour then counts as something
  // drawn.
  const std::uint32_t desktop = screen.At(0, 0);
  std::map<std::uint32_t, int> colours;
  int left = screen.width, top = screen.height;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) == desktop) continue;
      ++colours[screen.At(x, y)];
      left = std::min(left, x);
      top = std::min(top, y);
    }
  }
  // Equal counts for each colour mean that the mound is complete and that nothing else is on the
  // screen.
  EXPECT_EQ(colours, mound::kColourCounts);
  // The picture's top-left is (808, 1029); its first visible pixels are the bottom row's
  // left end (column 1, row 9) and the ladder's tops (row 3).
  EXPECT_EQ(left, 808 + 1);
  EXPECT_EQ(top, 1029 + 3);
  EXPECT_EQ(screen.At(808 + 105, 1029 + 3), 0x000000u);
  EXPECT_EQ(screen.At(808 + 150, 1029 + 8), 0x008000u);
}

struct ScreenSettings {
  std::string name;
  std::vector<std::string> arguments;
  int width, padLeft, padTop;  // pixels
};

void PrintTo(const ScreenSettings& c, std::ostream* out) { *out << c.name; }

class RecorderScreen : public ::testing::TestWithParam<ScreenSettings> {};

TEST_P(RecorderScreen, PutsThePadAtTheBottomCentreOfTheWorkArea) {
  RecorderFolder folder;
  auto arguments = GetParam().arguments;
  arguments.insert(arguments.end(), {"--out", "small.png"});
  const auto run = folder.Run(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto screen = folder.ReadPng("small.png");
  ASSERT_EQ(screen.width, GetParam().width);
  // The mound's widest row is its row 9; column 150 is green.
  EXPECT_EQ(screen.At(GetParam().padLeft + 150, GetParam().padTop + 8), 0x008000u);
}

// At 560 pixels the sum is (8400 - 4545) / 2 = 1927 twips, which is pixel 128. On the 30-row
// screen a work area of 1 would put the top at 1 - 11 = -10, so it is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, RecorderScreen,
    ::testing::Values(
        // (19200 - 4545) \ 2 = 7327 twips: pixel 488; the top at 770 - 11.
        ScreenSettings{"ScreenAndWorkArea", {"--screen", "1280x800", "--work-area-height", "770"},
                       1280, 488, 759},
        // The work area is the screen less a 40-pixel taskbar: 260 - 11.
        ScreenSettings{"ScreenAlone", {"--screen", "560x300"}, 560, 128, 249},
        // No room for the taskbar: a work area of one pixel, the pad kept on the screen.
        ScreenSettings{"ScreenLowerThanTheTaskbar", {"--screen", "560x30"}, 560, 128, 0}),
    [](const auto& info) { return info.param.name; });

TEST(RecorderOptions, HelpListsEveryOption) {
  RecorderFolder folder;
  // GLIMMERFALL_RECORD is a string macro joined to the literals around it; the single quotes keep
  // a path with spaces in one piece for the shell.
  const std::string command = "'" GLIMMERFALL_RECORD "' --help > '" + folder.Path("help") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string help = folder.Read("help");
  for (const char* option : {"--screen", "--work-area-height", "--seconds", "--out", "--seed",
                             "--press", "--key", "--trace", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

struct BadCommandLine {
  std::string name;
  std::vector<std::string> arguments;
  std::string named;  // what the one line on stderr must name
};

void PrintTo(const BadCommandLine& c, std::ostream* out) { *out << c.name; }

class RecorderRejects : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(RecorderRejects, WithOneLineAndStatusTwoWritingNothing) {
  RecorderFolder folder;
  auto arguments = GetParam().arguments;
  // The outputs come after the bad arguments, so in the MissingValue case --seconds is followed by
  // --out where its value belongs. Naming both outputs also lets the empty folder below show that
  // neither was left behind.
  arguments.insert(arguments.end(), {"--out", "show.gif", "--trace", "show.jsonl"});
  const auto run = folder.Run(arguments);
  EXPECT_EQ(run.status, 2);
  // This holds for a value that contains a newline too: it has to come out as a backslash and an
  // n.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
  // A raw escape byte would reach the terminal as the start of a command, so the message has to
  // spell it out.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\x1B'), 0) << run.err;
  EXPECT_TRUE(folder.Files().empty());
}

// Limits depend on the other options: 301 is too tall for a screen of 300 rows, and 4096 x 2.5 =
// 10240 is the side that the image limit sees. A press at x 1920 is one past the last column,
// 1919. In the last row C2 9B is the UTF-8 form of U+009B and is shown as that code, while FF is
// not valid UTF-8 and is shown as a byte.
INSTANTIATE_TEST_SUITE_P(
    Values, RecorderRejects,
    ::testing::Values(BadCommandLine{"UnknownOption", {"--bogus"}, "--bogus"},
                      BadCommandLine{"ScreenWithoutHeight", {"--screen", "1920"}, "--screen"},
                      BadCommandLine{"ScreenOfZeroWidth", {"--screen", "0x600"}, "--screen"},
                      BadCommandLine{"WorkAreaTallerThanScreen", {"--work-area-height", "2000"}, "--work-area-height: 2000 is not a height from 1 to 1080"},
                      BadCommandLine{"NoWorkArea", {"--work-area-height", "0"}, "--work-area-height: 0 is not a height from 1 to 1080"},
                      BadCommandLine{"WorkAreaTallerThanTheScreenGiven", {"--screen", "560x300", "--work-area-height", "301"}, "--work-area-height: 301 is not a height from 1 to 300"},
                      BadCommandLine{"WorkAreaNotANumber", {"--work-area-height", "low"}, "--work-area-height: 'low'"},
                      BadCommandLine{"ScreenOverTheImageLimit", {"--screen", "16384x4097"}, "--screen: 16384x4097 is more than"},
                      BadCommandLine{"ScaleBelowOne", {"--scale", "0.5"}, "--scale: '0.5' is not a scale from 1 to 8"},
                      BadCommandLine{"ScaleNotANumber", {"--scale", "big"}, "--scale: 'big'"},
                      BadCommandLine{"ScaledScreenOverTheImageLimit", {"--screen", "4096x4096", "--scale", "2.5"}, "--screen: 10240x10240 is more than"},
                      BadCommandLine{"NegativeSeconds", {"--seconds", "-1"}, "--seconds"},
                      BadCommandLine{"SecondsNotANumber", {"--seconds", "soon"}, "--seconds"},
                      BadCommandLine{"SeedNotANumber", {"--seed", "x"}, "--seed"},
                      BadCommandLine{"NegativePressTime", {"--press", "-1:900:1060"}, "--press"},
                      BadCommandLine{"PressTimeNotANumber", {"--press", "later:900:1060"}, "--press"},
                      BadCommandLine{"PressRightOfScreen", {"--press", "1:1920:1060"}, "off the screen"},
                      BadCommandLine{"PressAboveScreen", {"--press", "1:900:-3"}, "off the screen"},
                      BadCommandLine{"UnknownButton", {"--press", "1:900:1060:thumb"}, "thumb"},
                      BadCommandLine{"UnknownKey", {"--key", "1:Space"}, "Space"},
                      BadCommandLine{"MissingValue", {"--seconds"}, "--seconds"},
                      BadCommandLine{"UnknownOutputType", {"--out", "show.bmp"}, "show.bmp"},
                      BadCommandLine{"NewlineInAValue", {"--seconds", "1\n2"}, "'1\\n2'"},
                      BadCommandLine{"TerminalEscapeInAnOption", {"--\x1B[2Jbogus"}, "'--\\x1B[2Jbogus'"},
                      BadCommandLine{"C1ControlAndBrokenUtf8", {"--key", "1:\xC2\x9B\xFF"}, "'\\u009B\\xFF'"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
