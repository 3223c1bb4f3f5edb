// What the gdi.h calls keep for one Win32Platform: the surfaces it made and counts of the
// GDI objects made and not yet seen freed. Windows can count GDI objects itself
// (GetGuiResources), but Wine always answers 0, so the layer keeps its own. The calls act
// on the current context: the one made or made current last, while it lives. With none,
// they make nothing. Used on the UI thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/current_context.h"
#include "platform/device_scale.h"
#include "windows_api.h"

namespace gdi_win32 {

// A memory DC's DIB section, its size and what was drawn on it since its last fill.
struct Surface {
  ::HBITMAP bitmap = nullptr;
  ::HGDIOBJ previous = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::uint32_t fill = 0;  // a new DIB section is zeroed
  ::RECT drawn{0, 0, 0, 0};
};

// Gives one of the platform's windows its shape, from a region in its logical client
// pixels that stays the caller's; false when the window is not the platform's or the
// system refuses. The platform decides how a native surface shows that shape.
class WindowShaper {
 public:
  virtual bool ShapeWindow(::HWND window, ::HRGN region, BOOL redraw) = 0;

 protected:
  ~WindowShaper() = default;
};

class GdiContext : public platform::CurrentContext<GdiContext> {
 public:
  GdiContext() = default;
  ~GdiContext();

  gdi::LiveObjects LiveObjects() const;

  // The monitor's scale: every window region the caller gives is in logical pixels, the
  // system's in device pixels, mapped by the scale rule.
  const platform::DeviceScale& Scale() const { return scale_; }
  void SetScale(const platform::DeviceScale& scale) { scale_ = scale; }
  // What SetWindowRgn hands the windows to; none before the platform sets itself.
  WindowShaper* Shaper() const { return shaper_; }
  void SetShaper(WindowShaper* shaper) { shaper_ = shaper; }
  // The system shows a copy of a window's region, placed and scaled for the native surface that shows it;
  // the region the caller gave stays here for GetWindowRgn and for placing the window
  // again. The one kept before is deleted.
  void KeepLogicalRegion(::HWND window, ::HRGN region);
  ::HRGN LogicalRegion(::HWND window) const;

  void RegionCreated(::HRGN region);
  // True when the region was one of ours and owned by the caller.
  bool RegionDeleted(::HRGN region);
  // After a successful SetWindowRgn: the window now owns the region (none for 0) and the
  // system has freed the one it owned before.
  void RegionGivenToWindow(::HWND window, ::HRGN region);
  // The window is being destroyed: the region it owns goes with it.
  void WindowDestroyed(::HWND window);

  void BrushCreated(::HBRUSH brush);
  void BrushDeleted(::HBRUSH brush);

  // Keyed by Key(): the system may spell one handle in more than one way.
  std::unordered_map<std::int32_t, Surface>& surfaces() { return surfaces_; }

 private:
  // Keyed by Key(), as the surfaces.
  std::unordered_set<std::int32_t> callerRegions_;
  std::unordered_map<std::int32_t, std::int32_t> windowRegions_;  // window -> its region
  std::unordered_set<std::int32_t> brushes_;
  std::unordered_map<std::int32_t, Surface> surfaces_;
  platform::DeviceScale scale_;
  WindowShaper* shaper_ = nullptr;
  std::unordered_map<std::int32_t, ::HRGN> logicalRegions_;  // by the window's Key()
};

}  // namespace gdi_win32
