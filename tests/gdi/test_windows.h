// Windows for the gdi over pixman without a desktop: plain handles that keep their regions
// and record every change the backend would be told of. Shared by the gdi tests and the
// region fuzzer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi_test {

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

}  // namespace gdi_test
