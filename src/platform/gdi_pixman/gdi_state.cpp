/*
 * Gives the process one GdiState, made on the first call to State, and adds and counts objects
 * through it; the region count includes those windows own.
 */
#include "platform/gdi_pixman/gdi_state.h"

namespace gdi_pixman {

GdiState& State() {
  static GdiState state;
  return state;
}

gdi::HRGN AddRegion(std::unique_ptr<Region> region) {
  return gdi::HRGN{State().objects.Add(std::move(region))};
}

}  // namespace gdi_pixman

namespace gdi {

LiveObjects CountLiveObjects() {
  const gdi_pixman::GdiState& state = gdi_pixman::State();
  return {state.objects.regions() + static_cast<int>(state.windowRegions.size()),
          state.objects.brushes(), state.objects.surfaces()};
}

}  // namespace gdi
