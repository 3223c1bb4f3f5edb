/*
 * Finds lines of dark text in a screenshot by scanning rows, then splits each line into runs of
 * dark columns and compares their pixels. The row scan finishes first, because the column scan
 * needs each line's final top and bottom. MenuLines repeats this on fresh grabs of the menu until
 * two lines appear.
 */
#include "menu_text.h"

#include <chrono>
#include <set>
#include <string>

#include "wait.h"

namespace display_test {
namespace {

// Weighted brightness below 100 of 255: 0x404040 sums to 640 and is dark, 0x808080 to 1280 and is
// not.
bool IsDark(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r * 3 + g * 6 + b < 100 * 10;
}

// Counts the runs of dark columns between top and bottom, and how many distinct pictures
// they hold.
void ReadPieces(const display_probe::Image& image, int margin, TextLine& line) {
  std::set<std::string> pictures;
  std::string picture;
  line.left = image.width;
  const auto columnIsDark = [&](int x) {
    for (int y = line.top; y < line.bottom; ++y)
      if (IsDark(image.At(x, y))) return true;
    return false;
  };
  // Goes one column past the last so that a run touching the margin is closed; that column is not
  // read.
  for (int x = margin; x <= image.width - margin; ++x) {
    const bool dark = x < image.width - margin && columnIsDark(x);
    if (dark) {
      line.left = std::min(line.left, x);
      line.right = x + 1;
      // Two one-column runs over two rows that both read "#.|" make 2 pieces but 1 distinct piece.
      for (int y = line.top; y < line.bottom; ++y) picture += IsDark(image.At(x, y)) ? '#' : '.';
      picture += '|';
    } else if (!picture.empty()) {
      ++line.pieces;
      pictures.insert(picture);
      picture.clear();
    }
  }
  line.distinctPieces = static_cast<int>(pictures.size());
}

}  // namespace

std::vector<TextLine> DarkTextLines(const display_probe::Image& image, int margin) {
  std::vector<TextLine> lines;
  bool inLine = false;
  for (int y = margin; y <= image.height - margin; ++y) {
    bool dark = false;
    for (int x = margin; y < image.height - margin && x < image.width - margin && !dark; ++x)
      dark = IsDark(image.At(x, y));
    if (dark && !inLine) {
      lines.push_back({y, y + 1});
      inLine = true;
    } else if (dark) {
      lines.back().bottom = y + 1;
    } else {
      inLine = false;
    }
  }
  for (TextLine& line : lines) ReadPieces(image, margin, line);
  return lines;
}

std::vector<TextLine> MenuLines(display_probe::XClient& x, const display_probe::WindowInfo& menu,
                                int awayX, int awayY) {
  using namespace std::chrono_literals;
  x.MovePointer(awayX, awayY);
  std::vector<TextLine> lines;
  // The result is dropped: after 10 seconds the last reading is returned, whatever its number of
  // lines.
  display_probe::WaitUntil(
      [&] {
        lines = DarkTextLines(x.Grab(menu.x, menu.y, menu.width, menu.height), 3);
        return lines.size() == 2;
      },
      10s, 50ms);
  return lines;
}

}  // namespace display_test
