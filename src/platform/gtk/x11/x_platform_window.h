// One platform window on X11, as the toolkit sees it: its place, region, colour and back
// buffer. The native surface that shows it is an override-redirect popup (see PopupStack):
// one of its own, or one it shares with other windows that show only their colour.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/gtk/common/gtk_platform_window.h"
#include "platform/gtk/x11/device_grid.h"
#include "platform/platform.h"

namespace gtk_backend {

class PopupStack;
class XPopup;

class XPlatformWindow final : public GtkPlatformWindow {
 public:
  // Placed on the grid, which the platform keeps up to date.
  XPlatformWindow(platform::WindowListener* listener, PopupStack& stack, const DeviceGrid& grid);
  ~XPlatformWindow() override;
  XPlatformWindow(const XPlatformWindow&) = delete;
  XPlatformWindow& operator=(const XPlatformWindow&) = delete;

  GtkWindow* TakeOwnSurface() override;
  GtkWindow* SurfaceWindow() const override;
  platform::WindowListener* Listener() const { return listener_; }

  void SetName(const std::string& name) override;
  // Logical pixels of the grid.
  void SetBounds(int x, int y, int width, int height) override;
  // Showing a hidden window raises it above every other.
  void SetVisible(bool visible) override;
  void SetBackground(gdi::COLORREF colour) override;
  void SetBackBuffer(gdi::HDC surface) override;
  void Invalidate() override;
  // Takes the shape from the window's region, repainting since the box moves with it. Also
  // when a compositor starts or stops, which changes how the shape is sent.
  void ApplyRegion() override;

  // What its popup shows.
  const std::string& Name() const { return name_; }
  const DeviceGrid& Grid() const { return grid_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  gdi::COLORREF Background() const { return background_; }
  gdi::HDC BackBuffer() const { return backBuffer_; }
  // Its own popup, which it has once it has had a picture to show or been asked for its
  // GTK window; null while it shows only its colour.
  XPopup* OwnPopup() const { return own_.get(); }

 private:
  void Reshaped();
  void Repainted();

  platform::WindowListener* listener_;
  PopupStack& stack_;
  const DeviceGrid& grid_;
  std::string name_;
  int x_ = 0;
  int y_ = 0;
  int width_ = 1;
  int height_ = 1;
  gdi::COLORREF background_ = 0;
  gdi::HDC backBuffer_ = gdi::kNoDC;
  std::unique_ptr<XPopup> own_;
  // The popup it is seen in while shown.
  XPopup* shownIn_ = nullptr;
};

}  // namespace gtk_backend
