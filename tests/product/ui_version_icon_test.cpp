/*
 * Checks the version icon at three levels: the text format of its art, the picture it makes, and
 * the parser that turns one into the other. The format test splits the raw text itself, so it does
 * not lean on the parser. The picture test sorts pixels into coarse hues and judges where they
 * lie, which leaves room for changes of shade. The parser tests feed ParseIconArt small texts, one
 * well formed and six malformed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/errors.h"
#include "ui/version_icon.h"

namespace {

// The art exactly as the .ico and .png scripts read it.
constexpr char kArtText[] =
#include "ui/version_icon_art.inc"
    ;

// Keeps empty lines, including the piece after the last newline: "\nx\n" gives "", "x" and "". The
// format test depends on these to find the blank line and both ends of the literal.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.emplace_back(text.substr(start, end - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

// "C RRGGBB": a character, a space and six upper-case hex digits.
bool IsLegendLine(const std::string& line) {
  // The length is tested first, so the two index reads are in range. A space cannot stand for a
  // colour.
  if (line.size() != 8 || line[0] == ' ' || line[1] != ' ') return false;
  // Stricter than the parser, which also takes lower-case digits.
  return line.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
}

TEST(VersionIconArt, KeepsTheFormatTheScriptsRead) {
  std::vector<std::string> lines = Lines(kArtText);
  // The literal opens and closes on lines of its own.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines.back(), "");
  lines.erase(lines.begin());
  lines.pop_back();

  std::set<char> legend;
  std::size_t i = 0;
  // Stops at the blank line between legend and rows, or at the end if there is none, in which case
  // the count below fails.
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    EXPECT_TRUE(IsLegendLine(lines[i])) << lines[i];
    EXPECT_TRUE(legend.insert(lines[i][0]).second) << "colour listed twice: " << lines[i];
  }
  EXPECT_LE(legend.size(), 256u);
  // The blank line is still counted here, hence 33; the loop below steps over it first.
  ASSERT_EQ(lines.size() - i, 33u) << "one blank line, then 32 rows";
  for (++i; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 32u) << lines[i];
    for (char pixel : lines[i]) EXPECT_TRUE(legend.count(pixel)) << pixel;
  }
}

enum class Hue { kBlack, kRed, kGreen, kYellow, kCyan, kOther };

Hue HueOf(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  if (r + g + b == 0) return Hue::kBlack;
  // A channel dominates when it is more than twice another. Red and green must be tried before
  // yellow: 0xFF4000 passes the yellow test too but counts as red, while 0xFF8000 fails red, as
  // 255 is not above 256, and becomes yellow. Greys and pure blue end as kOther.
  if (r > 2 * g && r > 2 * b) return Hue::kRed;
  if (g > 2 * r && g > 2 * b) return Hue::kGreen;
  if (r > 2 * b && g > 2 * b) return Hue::kYellow;
  if (g > 2 * r && b > 2 * r) return Hue::kCyan;
  return Hue::kOther;
}

struct Box {
  // Starts inside out, so the first Add sets all four edges. Area and the centres need at least
  // one Add to mean anything.
  int left = 32, top = 32, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x), bottom = std::max(bottom, y);
  }
  int Area() const { return (right - left + 1) * (bottom - top + 1); }
  // Twice the centre, which keeps half pixels in whole numbers. The middle of a 32-pixel side is 0
  // + 31 = 31 on this scale.
  int CentreX2() const { return left + right; }
  int CentreY2() const { return top + bottom; }
};

TEST(VersionIcon, IsTwoDottedBurstsOnBlack) {
  const toolkit::Icon icon = ui::VersionIcon();
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.pixels.size(), 32u * 32u);

  int black = 0;
  Box green, cyan;
  std::set<Hue> upperLeft, lowerRight;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t pixel = icon.pixels[y * 32 + x];
      EXPECT_EQ(pixel >> 24, 0u) << "fully opaque, no alpha byte";
      const Hue hue = HueOf(pixel);
      EXPECT_NE(hue, Hue::kOther) << x << ',' << y;
      if (hue == Hue::kBlack) ++black;
      if (hue == Hue::kGreen) green.Add(x, y);
      if (hue == Hue::kCyan) cyan.Add(x, y);
      if (x < 16 && y < 16) upperLeft.insert(hue);
      if (x >= 16 && y >= 16) lowerRight.insert(hue);
    }
  }
  // More than 768 of the 1024 pixels must be black.
  EXPECT_GT(black, 32 * 32 * 3 / 4) << "dots, not filled shapes";
  // An exact set, so cyan may not appear in this quarter. The lower right is only checked for the
  // hues it must contain.
  EXPECT_EQ(upperLeft, (std::set<Hue>{Hue::kBlack, Hue::kRed, Hue::kGreen, Hue::kYellow}));
  EXPECT_TRUE(lowerRight.count(Hue::kCyan) && lowerRight.count(Hue::kRed) &&
              lowerRight.count(Hue::kYellow));
  // Green belongs to the large burst alone, cyan to the small one.
  EXPECT_GT(green.Area(), cyan.Area());
  EXPECT_LT(green.CentreX2(), 32);
  EXPECT_LT(green.CentreY2(), 32);
  EXPECT_GT(cyan.CentreX2(), 32);
  EXPECT_GT(cyan.CentreY2(), 32);
}

TEST(IconArt, ParsesLegendAndRows) {
  // Mixed-case hex digits are accepted, and the pixels come out row by row: ".x." and "x.." put
  // the colour at indexes 1 and 3.
  const toolkit::Icon icon = ui::ParseIconArt("\n. 000000\nx 12AbEf\n\n.x.\nx..\n");
  EXPECT_EQ(icon.width, 3);
  EXPECT_EQ(icon.height, 2);
  EXPECT_EQ(icon.pixels,
            (std::vector<std::uint32_t>{0, 0x12ABEF, 0, 0x12ABEF, 0, 0}));
}

struct BadArt {
  const char* name;
  const char* art;
};

void PrintTo(const BadArt& art, std::ostream* out) { *out << art.name; }

class MalformedIconArt : public ::testing::TestWithParam<BadArt> {};

TEST_P(MalformedIconArt, RaisesAnError) {
  try {
    ui::ParseIconArt(GetParam().art);
    ADD_FAILURE() << "accepted";
  } catch (const toolkit::RuntimeError& error) {
    EXPECT_EQ(error.Number(), toolkit::kInvalidProcedureCall);
  }
}

// Each text breaks the format in one place and is otherwise well formed, so a failing case points
// to a single check. The names become test name suffixes and must be unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedIconArt,
    ::testing::Values(BadArt{"UnequalRows", "\n. 000000\n\n..\n.\n"},
                      BadArt{"PixelNotInLegend", "\n. 000000\n\n.x\n..\n"},
                      BadArt{"NotHex", "\n. 00000G\n\n..\n"},
                      BadArt{"NoSpaceInLegend", "\n.000000\n\n..\n"},
                      BadArt{"NoBlankLine", "\n. 000000\n..\n"},
                      BadArt{"NoRows", "\n. 000000\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
