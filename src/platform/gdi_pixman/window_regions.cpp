// Window regions: a window owns the region handed to it by a successful SetWindowRgn.
#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_pixman.h"
#include "platform/gdi_pixman/gdi_state.h"

namespace gdi {

int GetWindowRgn(HWND window, HRGN region) {
  auto& state = gdi_pixman::State();
  gdi_pixman::Region* target = state.objects.FindRegion(static_cast<std::intptr_t>(region));
  const auto owned = state.windowRegions.find(static_cast<std::intptr_t>(window));
  if (!target || owned == state.windowRegions.end()) return ERROR;
  if (!pixman_region32_copy(target->get(), owned->second->get())) return ERROR;
  return gdi_pixman::RegionType(*target->get());
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  auto& state = gdi_pixman::State();
  if (state.windowRegionChanges.FailsNext()) return 0;
  const auto key = static_cast<std::intptr_t>(window);
  if (key == 0) return 0;
  if (region == kNoRegion) {
    state.windowRegions.erase(key);
  } else {
    std::unique_ptr<gdi_pixman::Region> taken =
        state.objects.TakeRegion(static_cast<std::intptr_t>(region));
    if (!taken) return 0;
    state.windowRegions[key] = std::move(taken);
  }
  // A copy, so a listener that replaces itself does not destroy the running function.
  if (const auto listener = state.windowRegionListener) listener(window, redraw != 0);
  return 1;
}

}  // namespace gdi

namespace gdi_pixman {

const pixman_region32_t* WindowRegion(gdi::HWND window) {
  const auto& regions = State().windowRegions;
  const auto owned = regions.find(static_cast<std::intptr_t>(window));
  return owned == regions.end() ? nullptr : owned->second->get();
}

void SetWindowRegionListener(std::function<void(gdi::HWND, bool redraw)> listener) {
  State().windowRegionListener = std::move(listener);
}

void ForgetWindow(gdi::HWND window) {
  State().windowRegions.erase(static_cast<std::intptr_t>(window));
}

void FailWindowRegionChanges(int first, int count) {
  State().windowRegionChanges.Arm(first, count);
}

}  // namespace gdi_pixman
