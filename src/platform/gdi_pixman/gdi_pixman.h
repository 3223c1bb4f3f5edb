// What the pixman-backed region and drawing calls offer the backends built on them
// (headless, gtk) and the tests: a context per platform instance, which owns its objects,
// live counts and injected failures, and readers of regions and surfaces. Product code
// never includes this.
#pragma once

#include <pixman.h>

#include <memory>

#include "platform/current_context.h"
#include "platform/gdi.h"
#include "platform/gdi_pixman/band_builder.h"
#include "platform/gdi_pixman/injected_failures.h"
#include "platform/gdi_pixman/object_table.h"
#include "platform/gdi_pixman/region.h"

namespace gdi_pixman {

// The windows of the backend that owns a context. A window keeps the region it owns, so
// the region goes when the window does.
class WindowHost {
 public:
  // Where the window keeps its region (empty for none), or null when no window has that
  // handle.
  virtual std::unique_ptr<Region>* WindowRegionOf(gdi::HWND window) = 0;
  // How many windows own a region.
  virtual int WindowRegionCount() const = 0;
  // After every successful SetWindowRgn.
  virtual void OnWindowRegionChanged(gdi::HWND window, bool redraw) = 0;

 protected:
  ~WindowHost() = default;
};

// Everything the gdi.h calls keep for one platform instance: it stands for the operating
// system's object table. The calls act on the current context: the one made or made
// current last, while it lives. With none they fail as on an invalid handle. Used on the
// UI thread only.
class GdiContext : public platform::CurrentContext<GdiContext> {
 public:
  explicit GdiContext(WindowHost& windows);

  gdi::LiveObjects LiveObjects() const;

  // Makes region creations (ExtCreateRegion, CreateRectRgn, CreateRectRgnIndirect, and each
  // rectangle of CreateRectsRgn) number first to first + count - 1, counted from now
  // starting at 1, return no region.
  // A count of 0 cancels.
  void FailRegionCreations(int first, int count = 1) { regionCreations_.Arm(first, count); }
  // The same for SetWindowRgn, which then returns 0.
  void FailWindowRegionChanges(int first, int count = 1) {
    windowRegionChanges_.Arm(first, count);
  }

  ObjectTable& objects() { return objects_; }
  WindowHost& windows() { return windows_; }
  InjectedFailures& regionCreations() { return regionCreations_; }
  InjectedFailures& windowRegionChanges() { return windowRegionChanges_; }
  // CreateRectsRgn's boxes, kept so that a call per frame allocates nothing.
  std::vector<pixman_box32_t>& batchBoxes() { return batchBoxes_; }
  BandBuilder& bandBuilder() { return bandBuilder_; }
  // Deleted regions and the ones windows let go of, to be filled again.
  SpareRegions& spareRegions() { return spareRegions_; }

 private:
  WindowHost& windows_;
  ObjectTable objects_;
  InjectedFailures regionCreations_;
  InjectedFailures windowRegionChanges_;
  std::vector<pixman_box32_t> batchBoxes_;
  BandBuilder bandBuilder_;
  SpareRegions spareRegions_;
};

// In the current context: the region behind a handle, or null when the handle is not a
// live region.
const pixman_region32_t* RegionOf(gdi::HRGN region);
// In the current context: the pixman image behind a surface handle, or null.
pixman_image_t* SurfaceImage(gdi::HDC dc);

}  // namespace gdi_pixman
