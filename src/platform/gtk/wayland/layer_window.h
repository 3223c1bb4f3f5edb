// One platform window on a Wayland compositor, shown by a native surface of its own on the
// top or overlay layer of the layer-shell protocol, covering only its region's bounding box,
// transparent outside the region and taking presses only inside it, so presses beside it
// reach whatever is below.
#pragma once

#include <gtk/gtk.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/common/gtk_platform_window.h"
#include "platform/box_with_margin.h"

namespace gtk_backend {

// How many of the platform's windows are shown.
struct ShownCount {
  int windows = 0;
};

class LayerWindow final : public GtkPlatformWindow {
 public:
  // On the monitor the toolkit takes for the screen; null lets the compositor choose.
  // Counted in `shown` while shown.
  LayerWindow(platform::WindowListener* listener, GdkMonitor* monitor,
              std::shared_ptr<ShownCount> shown);
  ~LayerWindow() override;
  LayerWindow(const LayerWindow&) = delete;
  LayerWindow& operator=(const LayerWindow&) = delete;

  GtkWindow* OwnSurfaceWindow() override { return GTK_WINDOW(widget_); }

  void SetName(const std::string& name) override;
  void SetBounds(int x, int y, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetBackground(gdi::COLORREF colour) override;
  void SetBackBuffer(gdi::HDC surface) override;
  void Invalidate() override;
  void ApplyRegion() override;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void Paint(cairo_t* cr);
  // Puts the surface over the region's box within the window's rectangle.
  void Place();
  void ApplyInputRegion();

  platform::WindowListener* listener_;
  std::shared_ptr<ShownCount> shownCount_;
  GtkWidget* widget_;
  gdi::COLORREF background_ = 0;
  gdi::HDC backBuffer_ = gdi::kNoDC;
  // The window's rectangle, and the part of it the surface covers, in client pixels.
  int x_ = 0, y_ = 0, width_ = 1, height_ = 1;
  platform::Box shown_{0, 0, 1, 1};
  bool visible_ = false;

  // The input shape last given to GDK, in surface pixels.
  struct InputShape {
    bool shaped = false;
    std::vector<cairo_rectangle_int_t> rectangles;
    bool operator==(const InputShape& other) const {
      return shaped == other.shaped &&
             std::equal(rectangles.begin(), rectangles.end(), other.rectangles.begin(),
                        other.rectangles.end(), [](const auto& a, const auto& b) {
                          return a.x == b.x && a.y == b.y && a.width == b.width &&
                                 a.height == b.height;
                        });
    }
  };
  std::optional<InputShape> inputSent_;
};

}  // namespace gtk_backend
