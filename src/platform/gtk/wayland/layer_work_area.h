// What a Wayland session leaves to windows once its panels have taken their exclusive
// zones. GDK on Wayland knows no panels; a transparent surface on the background layer,
// stretched to all four edges and taking no press, is sized by the compositor to exactly
// that area.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>

namespace gtk_backend {

struct AreaSize {
  int width = 0, height = 0;
};

class LayerWorkArea {
 public:
  // On the monitor (null: the compositor's choice). `onChange` runs whenever the area's
  // size changes.
  LayerWorkArea(GdkMonitor* monitor, std::function<void()> onChange);
  ~LayerWorkArea();
  LayerWorkArea(const LayerWorkArea&) = delete;
  LayerWorkArea& operator=(const LayerWorkArea&) = delete;

  // Processes events until the compositor has sized the surface, two seconds at most.
  void WaitForSize();
  // Nothing until the compositor has given the surface its size.
  std::optional<AreaSize> Size() const;

 private:
  static void OnSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);

  GtkWidget* widget_;
  std::function<void()> onChange_;
  std::optional<AreaSize> size_;
};

}  // namespace gtk_backend
