// What the gdi tests share: a fixture that proves each test frees what it made and leaves
// no injected failure or listener behind, and small readers of regions and surfaces.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi_test {

inline std::int64_t PixelCount(const pixman_region32_t* region) {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
  std::int64_t pixels = 0;
  for (int i = 0; i < count; ++i)
    pixels += std::int64_t{boxes[i].x2 - boxes[i].x1} * (boxes[i].y2 - boxes[i].y1);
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

inline std::vector<std::uint32_t> Pixels(gdi::HDC dc) {
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
  return pixels ? std::vector<std::uint32_t>(pixels, pixels + width * height)
                : std::vector<std::uint32_t>{};
}

using Box = std::array<std::int32_t, 4>;  // left, top, right, bottom

inline Box AsBox(const gdi::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::CountLiveObjects(); }

  void TearDown() override {
    gdi_pixman::FailRegionCreations(0, 0);
    gdi_pixman::FailWindowRegionChanges(0, 0);
    gdi_pixman::SetWindowRegionListener(nullptr);
    for (gdi::HWND window : windows_) gdi_pixman::ForgetWindow(window);
    const gdi::LiveObjects after = gdi::CountLiveObjects();
    EXPECT_EQ(after.regions, before_.regions) << "regions leaked";
    EXPECT_EQ(after.brushes, before_.brushes) << "brushes leaked";
    EXPECT_EQ(after.surfaces, before_.surfaces) << "surfaces leaked";
  }

  // A window handle that the fixture forgets at the end, as a backend destroying it would.
  gdi::HWND Window(std::intptr_t value) {
    windows_.push_back(gdi::HWND{value});
    return windows_.back();
  }

  int LiveRegions() const { return gdi::CountLiveObjects().regions - before_.regions; }

 private:
  gdi::LiveObjects before_;
  std::vector<gdi::HWND> windows_;
};

}  // namespace gdi_test
