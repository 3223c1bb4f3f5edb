/*
 * Keeps account of GDI objects by handle key. A created region counts as the caller's until it is
 * deleted or passes to a window, then as the window's until replaced or the window is destroyed.
 * Logical regions sit in a separate map that owns its handles and does not enter the counts.
 */
#include "win32_gdi_context.h"

#include "native_handles.h"

namespace gdi_win32 {

GdiContext::~GdiContext() {
  for (const auto& [window, region] : logicalRegions_) ::DeleteObject(region);
}

gdi::LiveObjects GdiContext::LiveObjects() const {
  return {static_cast<int>(callerRegions_.size() + windowRegions_.size()),
          static_cast<int>(brushes_.size()), static_cast<int>(surfaces_.size())};
}

void GdiContext::RegionCreated(::HRGN region) { callerRegions_.insert(Key(region)); }

bool GdiContext::RegionDeleted(::HRGN region) { return callerRegions_.erase(Key(region)) == 1; }

void GdiContext::RegionGivenToWindow(::HWND window, ::HRGN region) {
  windowRegions_.erase(Key(window));
  // A handover leaves the total unchanged: one caller region fewer, one window region more. A null
  // or untracked region adds no entry.
  if (callerRegions_.erase(Key(region)) == 1) windowRegions_[Key(window)] = Key(region);
}

void GdiContext::WindowDestroyed(::HWND window) {
  windowRegions_.erase(Key(window));
  KeepLogicalRegion(window, nullptr);
}

void GdiContext::KeepLogicalRegion(::HWND window, ::HRGN region) {
  const auto kept = logicalRegions_.find(Key(window));
  if (kept != logicalRegions_.end()) {
    // The same handle given again must survive, as it is stored anew below.
    if (kept->second != region) ::DeleteObject(kept->second);
    logicalRegions_.erase(kept);
  }
  if (region != nullptr) logicalRegions_[Key(window)] = region;
}

::HRGN GdiContext::LogicalRegion(::HWND window) const {
  const auto kept = logicalRegions_.find(Key(window));
  return kept == logicalRegions_.end() ? nullptr : kept->second;
}

void GdiContext::BrushCreated(::HBRUSH brush) { brushes_.insert(Key(brush)); }
void GdiContext::BrushDeleted(::HBRUSH brush) { brushes_.erase(Key(brush)); }

}  // namespace gdi_win32

namespace gdi {

LiveObjects CountLiveObjects() {
  const gdi_win32::GdiContext* context = gdi_win32::GdiContext::Current();
  return context ? context->LiveObjects() : LiveObjects{};
}

}  // namespace gdi
