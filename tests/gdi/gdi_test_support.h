// What the gdi tests share: a fixture with a context of its own over test windows, and
// small readers of regions and surfaces.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi_contract/gdi_contract.h"
#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"
#include "test_windows.h"

namespace gdi_test {

inline std::int64_t PixelCount(const pixman_region32_t* region) {
  std::int64_t pixels = 0;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*region))
    pixels += std::int64_t{box.x2 - box.x1} * (box.y2 - box.y1);
  return pixels;
}

// True when the region covers exactly the union of the rectangles.
inline bool Covers(const pixman_region32_t* region, const std::vector<gdi::RECT>& rects) {
  pixman_region32_t expected;
  pixman_region32_init(&expected);
  for (const gdi::RECT& r : rects)
    pixman_region32_union_rect(&expected, &expected, r.left, r.top, r.right - r.left,
                               r.bottom - r.top);
  const bool same = region && pixman_region32_equal(region, &expected);
  pixman_region32_fini(&expected);
  return same;
}

using gdi_contract::AsBox;
using gdi_contract::Box;
using gdi_contract::Pixels;

// Each test has its own context, so what it counts is what it made, and what it leaves
// alive at the end it leaked.
class GdiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (gdi::HWND window : windows_) windows.Destroy(window);
    const gdi::LiveObjects after = gdi::CountLiveObjects();
    EXPECT_EQ(after.regions, 0) << "regions leaked";
    EXPECT_EQ(after.brushes, 0) << "brushes leaked";
    EXPECT_EQ(after.surfaces, 0) << "surfaces leaked";
  }

  // A window, destroyed at the end as a backend destroying it would.
  gdi::HWND Window() {
    windows_.push_back(windows.Create());
    return windows_.back();
  }

  int LiveRegions() const { return gdi::CountLiveObjects().regions; }

  TestWindows windows;
  gdi_pixman::GdiContext context{windows};

 private:
  std::vector<gdi::HWND> windows_;
};

}  // namespace gdi_test
