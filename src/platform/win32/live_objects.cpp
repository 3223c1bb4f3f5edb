/*
 * Keeps process-wide tallies of regions, brushes and surfaces, fed by a call at each creation or
 * release. Regions and brushes are tracked by key, so erasing an unknown one changes nothing;
 * surfaces are a bare number, so their calls must balance. A region is entered under the caller or
 * under a window, and Count adds the two.
 */
#include "live_objects.h"

#include <unordered_map>
#include <unordered_set>

#include "native_handles.h"

namespace gdi_win32::live {
namespace {

// Keyed by Key(): the system may spell one handle in more than one way.
struct Registry {
  std::unordered_set<std::int32_t> callerRegions;
  std::unordered_map<std::int32_t, std::int32_t> windowRegions;  // window -> its region
  std::unordered_set<std::int32_t> brushes;
  int surfaces = 0;
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegionCreated(::HRGN region) { Objects().callerRegions.insert(Key(region)); }

bool RegionDeleted(::HRGN region) { return Objects().callerRegions.erase(Key(region)) == 1; }

void RegionGivenToWindow(::HWND window, ::HRGN region) {
  auto& objects = Objects();
  // The old entry goes first, as the system has freed that region: with one region on the window
  // and a new one held by the caller, the count drops from 2 to 1.
  objects.windowRegions.erase(Key(window));
  if (objects.callerRegions.erase(Key(region)) == 1) {
    objects.windowRegions[Key(window)] = Key(region);
  }
}

void WindowDestroyed(::HWND window) { Objects().windowRegions.erase(Key(window)); }

void BrushCreated(::HBRUSH brush) { Objects().brushes.insert(Key(brush)); }
void BrushDeleted(::HBRUSH brush) { Objects().brushes.erase(Key(brush)); }

void SurfaceCreated() { ++Objects().surfaces; }
void SurfaceDeleted() { --Objects().surfaces; }

gdi::LiveObjects Count() {
  const auto& objects = Objects();
  return {static_cast<int>(objects.callerRegions.size() + objects.windowRegions.size()),
          static_cast<int>(objects.brushes.size()), objects.surfaces};
}

}  // namespace gdi_win32::live
