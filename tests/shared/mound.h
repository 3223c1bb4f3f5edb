// What the launch pad's mound must be, whoever builds or draws it: its shape's rectangles
// and the colours of its visible pixels. Every layer's tests check against this one
// statement of it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace mound {

struct Box {
  int left, top, right, bottom;
};

// Rows top to bottom, left to right within a row; right and bottom exclusive.
inline constexpr Box kBoxes[] = {{105, 3, 106, 4}, {114, 3, 115, 4}, {102, 4, 200, 5},
                                 {64, 5, 238, 6},  {40, 6, 262, 7},  {21, 7, 281, 8},
                                 {7, 8, 295, 9},   {1, 9, 301, 10}};

// The rectangles in a test's own rectangle type.
template <typename Rect>
std::vector<Rect> Rectangles() {
  std::vector<Rect> rectangles;
  for (const Box& box : kBoxes) rectangles.push_back(Rect{box.left, box.top, box.right, box.bottom});
  return rectangles;
}

// Its 1344 visible pixels by colour, 0x00RRGGBB: black outlines, green terraces and the
// ladder's silver and dark grey.
inline const std::map<std::uint32_t, int> kColourCounts = {
    {0x000000, 300}, {0x008000, 992}, {0xC0C0C0, 28}, {0x808080, 24}};

}  // namespace mound
