/*
 * Compares two images pixel by pixel and puts the result into words, either at once or after
 * polling the screen until it matches. The polling form keeps its last grab, so the text describes
 * the very image that failed to match.
 */
#include "image_difference.h"

#include <algorithm>
#include <sstream>

#include "wait.h"

namespace display_probe {

std::string Difference(const Image& expected, const Image& actual) {
  int count = 0;
  // Starts inside out, so the first difference sets all four edges: a pixel at (3, 4) gives (3, 4,
  // 4, 5), right and bottom being exclusive.
  Rect box{expected.width, expected.height, 0, 0};
  std::ostringstream first;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      if (count++ == 0) {
        first << " first at (" << x << ", " << y << "): " << std::hex << actual.At(x, y)
              << " instead of " << expected.At(x, y) << std::dec;
      }
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  std::ostringstream text;
  text << count << " pixels differ within (" << box.left << ", " << box.top << ", " << box.right
       << ", " << box.bottom << ")" << first.str();
  return text.str();
}

std::string ScreenDifferenceAfterWaiting(XClient& x, const Image& expected,
                                         std::chrono::milliseconds timeout) {
  Image shown;
  const bool same = WaitUntil(
      [&] {
        shown = x.GrabScreen();
        return shown.pixels == expected.pixels;
      },
      timeout, std::chrono::milliseconds(100));
  return same ? std::string() : Difference(expected, shown);
}

}  // namespace display_probe
