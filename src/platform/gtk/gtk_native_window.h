// One borderless, taskbar-less window: an override-redirect GTK popup, placed exactly,
// shaped by its window region and painted from its back buffer or its background colour.
// Under a compositor its X window covers only the box of its region, in a 32-bit visual:
// compositors then shadow, blend and damage the shapes, not the window's rectangle. On a
// server without one, a window on screen keeps a margin around that box (see MoveToBox).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gtk/shaped_window.h"
#include "platform/gtk/window_box.h"
#include "platform/gtk/window_painter.h"
#include "platform/platform.h"

namespace gtk_backend {

class PendingUpdates;

class NativeWindow final : public ShapedWindow {
 public:
  // Each logical pixel is a scale x scale block of device pixels.
  NativeWindow(platform::WindowListener* listener, PendingUpdates& updates, int scale);
  ~NativeWindow() override;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  GtkWindow* Window() const override { return GTK_WINDOW(widget_); }
  platform::WindowListener* Listener() const override { return listener_; }

  void SetName(const std::string& name) override;
  // The top-left in root device pixels, the size in logical pixels.
  void SetBounds(int rootX, int rootY, int width, int height) override;
  // Showing a hidden window raises it above every other.
  void SetVisible(bool visible) override;
  void SetBackground(gdi::COLORREF colour) override;
  void SetBackBuffer(gdi::HDC surface) override;
  void Invalidate() override;
  // Takes the shape from the window's region, repainting since the box moves with it. Also
  // when a compositor starts or stops, which changes how the shape is sent.
  void ApplyRegion() override;

  // Geometry, shape and picture as they now are, to X in one batch of requests.
  void SendUpdate();

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void Changed();
  void MoveToBox(bool composited);
  void Paint();
  // Inside: the region's device rectangles in the box, as from DeviceRectangles.
  void Paint(const std::vector<XRectangle>& inside);

  platform::WindowListener* listener_;
  PendingUpdates& updates_;
  const int scale_;
  GtkWidget* widget_;
  std::unique_ptr<WindowPainter> painter_;
  gdi::COLORREF background_ = 0;
  gdi::HDC backBuffer_ = gdi::kNoDC;
  int rootX_ = 0;
  int rootY_ = 0;
  int width_ = 1;
  int height_ = 1;
  bool visible_ = false;
  // What X holds now: the part of the window's rectangle its X window covers, in logical
  // client pixels, and whether its shape is current.
  WindowBox box_{0, 0, 1, 1};
  GdkRectangle native_{0, 0, 1, 1};
  bool shapeSent_ = false;
  bool composited_ = false;
};

}  // namespace gtk_backend
