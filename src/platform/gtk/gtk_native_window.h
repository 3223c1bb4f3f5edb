// One borderless, taskbar-less window: an override-redirect GTK popup, placed exactly,
// shaped by its window region and painted from its back buffer or its background colour.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi_pixman/region.h"
#include "platform/platform.h"

namespace gtk_backend {

class NativeWindow {
 public:
  explicit NativeWindow(platform::WindowListener* listener);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  GtkWindow* Window() const { return GTK_WINDOW(widget_); }
  platform::WindowListener* Listener() const { return listener_; }

  void SetName(const std::string& name);
  // Screen pixels; X has no empty windows, so a size below 1 becomes 1.
  void SetBounds(int x, int y, int width, int height);
  // Showing a hidden window raises it above every other.
  void SetVisible(bool visible);
  void SetBackground(gdi::COLORREF colour);
  void SetBackBuffer(gdi::HDC surface);
  void Invalidate();
  // The region the window owns, in window pixels; null for none (its whole rectangle).
  const pixman_region32_t* Region() const { return region_ ? region_->get() : nullptr; }
  // Where SetWindowRgn leaves the window's region.
  std::unique_ptr<gdi_pixman::Region>& RegionSlot() { return region_; }
  // Takes the shape from the window's region.
  void ApplyRegion(bool redraw);

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void Paint(cairo_t* cr);
  void UpdateServerBackground();
  void QueueVisibleRedraw();

  platform::WindowListener* listener_;
  GtkWidget* widget_;
  std::unique_ptr<gdi_pixman::Region> region_;
  gdi::COLORREF background_ = 0;
  gdi::HDC backBuffer_ = gdi::kNoDC;
  int width_ = 1;
  int height_ = 1;
  bool visible_ = false;
};

}  // namespace gtk_backend
