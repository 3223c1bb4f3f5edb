// Reading regions back as rectangles and pixel counts.
#pragma once

#include <pixman.h>

#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace testing_support {

// A null region gives an empty list, so it looks the same as a region without pixels.
inline std::vector<gdi::RECT> RectsOf(const pixman_region32_t* region) {
  std::vector<gdi::RECT> rects;
  if (region == nullptr) return rects;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*region))
    rects.push_back({box.x1, box.y1, box.x2, box.y2});
  return rects;
}

inline std::vector<gdi::RECT> RectsOf(gdi::HRGN region) {
  return RectsOf(gdi_pixman::RegionOf(region));
}

// Right and bottom edges are exclusive: {1, 1, 2, 6} counts 5. Overlapping rectangles would be
// counted twice.
inline long PixelCount(const std::vector<gdi::RECT>& rects) {
  long pixels = 0;
  for (const auto& r : rects) pixels += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  return pixels;
}

inline gdi::RECT BoxOf(gdi::HRGN region) {
  gdi::RECT box{};
  gdi::GetRgnBox(region, &box);
  return box;
}

// Brought into namespace gdi below, so that argument-dependent lookup finds it when std::vector or
// GoogleTest compares rectangles.
inline bool operator==(const gdi::RECT& a, const gdi::RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Makes GoogleTest print a rectangle's edges in failure messages instead of its raw bytes.
inline void PrintTo(const gdi::RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace testing_support

namespace gdi {
using testing_support::operator==;
using testing_support::PrintTo;
}  // namespace gdi
