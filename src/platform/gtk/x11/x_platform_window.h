// One platform window on X11, as the toolkit sees it: its place, region, colour and back
// buffer, handed to the surface model, which decides which native surface shows it (see
// XSurfaces): one of its own, or one it shares with the windows stacked next to it.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/box_with_margin.h"
#include "platform/gdi.h"
#include "platform/gtk/common/gtk_platform_window.h"
#include "platform/gtk/x11/x_surfaces.h"
#include "platform/platform.h"

namespace gtk_backend {

class XPlatformWindow final : public GtkPlatformWindow {
 public:
  XPlatformWindow(gdi::HWND handle, platform::WindowListener* listener, XSurfaces& surfaces);
  ~XPlatformWindow() override;
  XPlatformWindow(const XPlatformWindow&) = delete;
  XPlatformWindow& operator=(const XPlatformWindow&) = delete;

  GtkWindow* OwnSurfaceWindow() override { return surfaces_.WindowOf(own_); }
  platform::WindowListener* Listener() const { return listener_; }

  void SetName(const std::string& name) override;
  // Logical pixels of the primary monitor.
  void SetBounds(int x, int y, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetBackground(gdi::COLORREF colour) override;
  void SetBackBuffer(gdi::HDC surface) override;
  void Invalidate() override;
  void ApplyRegion() override;

 private:
  const gdi::HWND handle_;
  platform::WindowListener* const listener_;
  XSurfaces& surfaces_;
  const surfaces::SurfaceId own_;
  // Kept between frames so that a frame allocates nothing for it.
  std::vector<platform::Box> shape_;
};

}  // namespace gtk_backend
