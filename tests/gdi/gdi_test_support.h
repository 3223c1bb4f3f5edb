// What the gdi tests share: a fixture with a context of its own, whose windows are plain
// handles that keep their regions and record every change the backend would be told of,
// and small readers of regions and surfaces.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"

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

inline std::vector<std::uint32_t> Pixels(gdi::HDC dc) {
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
  return pixels ? std::vector<std::uint32_t>(pixels, pixels + width * height)
                : std::vector<std::uint32_t>{};
}

using Box = std::array<std::int32_t, 4>;  // left, top, right, bottom

inline Box AsBox(const gdi::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Windows as a backend keeps them: each with the region it owns.
class TestWindows : public gdi_pixman::WindowHost {
 public:
  gdi::HWND Create() {
    const gdi::HWND window{++lastHandle_};
    regions_[window];
    return window;
  }
  // The region goes with the window.
  void Destroy(gdi::HWND window) { regions_.erase(window); }

  // The window's region, or null.
  const pixman_region32_t* RegionOf(gdi::HWND window) const {
    const auto found = regions_.find(window);
    return found == regions_.end() || !found->second ? nullptr : found->second->get();
  }

  std::unique_ptr<gdi_pixman::Region>* WindowRegionOf(gdi::HWND window) override {
    const auto found = regions_.find(window);
    return found == regions_.end() ? nullptr : &found->second;
  }
  int WindowRegionCount() const override {
    int count = 0;
    for (const auto& [window, region] : regions_) count += region != nullptr;
    return count;
  }
  void OnWindowRegionChanged(gdi::HWND window, bool redraw) override {
    changes.emplace_back(static_cast<std::intptr_t>(window), redraw);
  }

  // Every successful change, as (window, redraw).
  std::vector<std::pair<std::intptr_t, bool>> changes;

 private:
  std::intptr_t lastHandle_ = 0;
  std::map<gdi::HWND, std::unique_ptr<gdi_pixman::Region>> regions_;
};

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
