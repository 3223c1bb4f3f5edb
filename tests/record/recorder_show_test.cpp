/*
 * Records whole shows and checks them through their files. One test runs the same seed twice and
 * compares GIF and trace byte for byte, then changes the seed. The other reads the trace as text,
 * one line per tick, and follows fireworks and windows from launch to an empty sky. No JSON parser
 * is used: fields are found by pattern or by exact text, so the order and spacing of keys in the
 * trace matter.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "recorder_run.h"

namespace {

using testing_support::RecorderFolder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the numbers given for a field on one line, in order: "BurstY":13200 and a later
// "BurstY":14000 give {13200, 14000}. Values that aren't numbers are passed over. The field name
// goes into the pattern as it is, so it must hold no regex characters.
std::vector<double> Numbers(const std::string& line, const std::string& field) {
  std::vector<double> values;
  const std::regex pattern("\"" + field + "\":(-?[0-9.eE+-]+)");
  for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) {
    values.push_back(std::stod((*it)[1]));
  }
  return values;
}

TEST(RecorderShow, TheSameSeedGivesTheSameFilesByteForByte) {
  RecorderFolder folder;
  const std::vector<std::string> show = {"--seed", "11", "--seconds", "6", "--press",
                                         "0.3:900:1038", "--press", "1.1:1000:1038:middle"};
  auto first = show;
  first.insert(first.end(), {"--out", "a.gif", "--trace", "a.jsonl"});
  auto second = show;
  second.insert(second.end(), {"--out", "b.gif", "--trace", "b.jsonl"});
  ASSERT_EQ(folder.Run(first).status, 0);
  ASSERT_EQ(folder.Run(second).status, 0);
  EXPECT_EQ(folder.Read("a.gif"), folder.Read("b.gif"));
  EXPECT_EQ(folder.Read("a.jsonl"), folder.Read("b.jsonl"));
  // Read gives an empty string for a missing file, so equality alone could hold for two absent
  // traces; the line count rules that out.
  EXPECT_GT(Lines(folder.Read("a.jsonl")).size(), 100u);

  auto other = show;
  // Index 1 is the value after --seed, so the presses and the length stay the same and only the
  // seed differs.
  other[1] = "12";
  other.insert(other.end(), {"--out", "c.gif"});
  ASSERT_EQ(folder.Run(other).status, 0);
  EXPECT_NE(folder.Read("a.gif"), folder.Read("c.gif"));
}

TEST(RecorderShow, DefaultShowRisesBurstsInTheBandAndLeavesNothingBehind) {
  RecorderFolder folder;
  const auto run = folder.Run({"--seed", "4", "--seconds", "16", "--trace", "show.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ticks = Lines(folder.Read("show.jsonl"));
  ASSERT_FALSE(ticks.empty());

  // A set, because a firework repeats its BurstY from tick to tick; its size then counts distinct
  // heights, not ticks.
  std::set<double> burstHeights;
  bool rocketLayerShown = false, burstShown = false;
  for (const auto& tick : ticks) {
    for (double y : Numbers(tick, "BurstY")) burstHeights.insert(y);
    rocketLayerShown |= tick.find("\"name\":\"frmHYU\",\"kind\":\"window\",\"visible\":true") !=
                        std::string::npos;
    burstShown |= tick.find("\"name\":\"frmRGNCommon\",\"kind\":\"window\",\"visible\":true") !=
                  std::string::npos;
  }
  EXPECT_GE(burstHeights.size(), 3u);
  // Every field of a firework and of its sparks, and every window's state.
  const auto& busy = ticks[ticks.size() / 3];
  for (const char* field :
       {"SparkCount", "Sparks", "BarnWindow", "AscentDone", "LaunchX", "BurstY", "RocketY",
        "RocketSpeed", "Gravity", "MoveTick", "BurstLead", "ColorTick", "BarnColor", "OriginX",
        "OriginY", "PosX", "PosY", "Time", "Speed", "Alive", "Angle", "Red", "Green", "Blue",
        "FadeStep", "Size", "name", "visible", "background", "region", "ms"}) {
    EXPECT_NE(busy.find(std::string("\"") + field + "\":"), std::string::npos) << field;
  }
  for (double y : burstHeights) {
    // BurstY is in twips from the top, 15 to a pixel: on the 1080 pixel screen 14700 gives (16200
    // - 14700) / 15 = 100 pixels above the bottom, and 12795 gives 227.
    const double abovePixels = (1080 * 15 - y) / 15;
    EXPECT_GE(abovePixels, 100);
    EXPECT_LE(abovePixels, 227);
  }
  EXPECT_TRUE(rocketLayerShown);
  EXPECT_TRUE(burstShown);

  const std::string& last = ticks.back();
  EXPECT_NE(last.find("\"fireworks\":[]"), std::string::npos);
  // Burst windows must be gone from the last tick altogether, while the rocket layer's window is
  // still listed there but hidden.
  EXPECT_EQ(last.find("frmRGNCommon"), std::string::npos);
  EXPECT_NE(last.find("\"name\":\"frmHYU\",\"kind\":\"window\",\"visible\":false"),
            std::string::npos);
}

}  // namespace
