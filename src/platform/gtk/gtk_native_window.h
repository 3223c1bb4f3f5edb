// One borderless, taskbar-less window: an override-redirect GTK popup, placed exactly,
// shaped by its window region and painted from its back buffer or its background colour.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "platform/gdi.h"
#include "platform/gtk/shaped_window.h"
#include "platform/platform.h"

namespace gtk_backend {

class NativeWindow final : public ShapedWindow {
 public:
  explicit NativeWindow(platform::WindowListener* listener);
  ~NativeWindow() override;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  GtkWindow* Window() const override { return GTK_WINDOW(widget_); }
  platform::WindowListener* Listener() const override { return listener_; }

  void SetName(const std::string& name) override;
  // Screen pixels; X has no empty windows, so a size below 1 becomes 1.
  void SetBounds(int x, int y, int width, int height) override;
  // Showing a hidden window raises it above every other.
  void SetVisible(bool visible) override;
  void SetBackground(gdi::COLORREF colour) override;
  void SetBackBuffer(gdi::HDC surface) override;
  void Invalidate() override;
  // Takes the shape from the window's region.
  void ApplyRegion(bool redraw) override;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void Paint(cairo_t* cr);
  void UpdateServerBackground();
  void QueueVisibleRedraw();

  platform::WindowListener* listener_;
  GtkWidget* widget_;
  gdi::COLORREF background_ = 0;
  gdi::HDC backBuffer_ = gdi::kNoDC;
  int width_ = 1;
  int height_ = 1;
  bool visible_ = false;
};

}  // namespace gtk_backend
