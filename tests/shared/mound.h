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

// The box the rectangles cover: where a native window only as big as its shape sits in
// the pad's 303 x 11 rectangle.
constexpr Box Extent() {
  Box box = kBoxes[0];
  for (const Box& b : kBoxes) {
    box = {b.left < box.left ? b.left : box.left, b.top < box.top ? b.top : box.top,
           b.right > box.right ? b.right : box.right, b.bottom > box.bottom ? b.bottom : box.bottom};
  }
  return box;
}

// The rectangles in a test's own rectangle type.
template <typename Rect>
std::vector<Rect> Rectangles() {
  std::vector<Rect> rectangles;
  for (const Box& box : kBoxes)
    rectangles.push_back(Rect{box.left, box.top, box.right, box.bottom});
  return rectangles;
}

inline constexpr int kPadWidth = 303;
inline constexpr int kPadHeight = 11;

inline bool Contains(int x, int y) {
  for (const Box& box : kBoxes) {
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
  }
  return false;
}

// The pad's picture, kPadWidth x kPadHeight 0x00RRGGBB rows, as a person would draw it
// from its description: terraces outlined in black, green under the row above, and a
// ladder in columns 105 to 114. Only the pixels the mound contains are ever seen.
inline std::vector<std::uint32_t> Picture() {
  constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGreen = 0x008000,
                          kSilver = 0xC0C0C0, kDarkGrey = 0x808080;
  std::vector<std::uint32_t> picture(kPadWidth * kPadHeight, kWhite);
  auto at = [&](int x, int y) -> std::uint32_t& { return picture[y * kPadWidth + x]; };
  constexpr std::size_t kRows = sizeof kBoxes / sizeof kBoxes[0];
  for (std::size_t i = 2; i < kRows; ++i) {
    const Box& row = kBoxes[i];
    const Box& above = kBoxes[i - 1];
    const int aboveLeft = i == 2 ? 106 : above.left;
    const int aboveRight = i == 2 ? 114 : above.right;
    for (int x = row.left; x < row.right; ++x) {
      at(x, row.top) = (i > 2 && x >= aboveLeft && x < aboveRight) ? kGreen : kBlack;
    }
  }
  at(105, 3) = kBlack;
  at(114, 3) = kBlack;
  for (int y = 4; y <= 9; ++y) {
    at(105, y) = kSilver;
    at(114, y) = kSilver;
    for (int x = 106; x <= 113; ++x) {
      at(x, y) = y == 4 ? kBlack : (y % 2 == 1 ? kDarkGrey : kSilver);
    }
  }
  return picture;
}

// The same as an X window only as big as the box holds them: from the box's top-left.
template <typename Rect>
std::vector<Rect> RectanglesInTheirBox() {
  constexpr Box extent = Extent();
  std::vector<Rect> rectangles;
  for (const Box& box : kBoxes) {
    rectangles.push_back(Rect{box.left - extent.left, box.top - extent.top,
                              box.right - extent.left, box.bottom - extent.top});
  }
  return rectangles;
}

// Its 1344 visible pixels by colour, 0x00RRGGBB: black outlines, green terraces and the
// ladder's silver and dark grey.
inline const std::map<std::uint32_t, int> kColourCounts = {
    {0x000000, 300}, {0x008000, 992}, {0xC0C0C0, 28}, {0x808080, 24}};

}  // namespace mound
