// What the platform asks of one of its platform windows (what a handle names), whichever
// route the display takes: shown by a native surface that is an X11 popup shaped by the
// SHAPE extension, or a Wayland layer surface.
// Each window owns its region, as a window does on Windows.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi_pixman/region.h"
#include "platform/platform.h"

namespace gtk_backend {

class GtkPlatformWindow {
 public:
  virtual ~GtkPlatformWindow() = default;

  // The GTK window of the window's own native surface, made now if it was not yet, for
  // what only a surface of its own carries: an icon, a tooltip, a menu's owner.
  virtual GtkWindow* OwnSurfaceWindow() = 0;

  virtual void SetName(const std::string& name) = 0;
  // Pixels in the route's own coordinates; a size below 1 becomes 1.
  virtual void SetBounds(int x, int y, int width, int height) = 0;
  // Showing a hidden window raises it above every other.
  virtual void SetVisible(bool visible) = 0;
  virtual void SetBackground(gdi::COLORREF colour) = 0;
  virtual void SetBackBuffer(gdi::HDC surface) = 0;
  virtual void Invalidate() = 0;
  // Takes the shape from the window's region and repaints: each route has to, whatever
  // SetWindowRgn's redraw flag says.
  virtual void ApplyRegion() = 0;

  // The region the window owns, in window pixels; null for none (its whole rectangle).
  const pixman_region32_t* Region() const { return region_ ? region_->get() : nullptr; }
  // Where SetWindowRgn leaves the window's region.
  std::unique_ptr<gdi_pixman::Region>& RegionSlot() { return region_; }

 private:
  std::unique_ptr<gdi_pixman::Region> region_;
};

}  // namespace gtk_backend
