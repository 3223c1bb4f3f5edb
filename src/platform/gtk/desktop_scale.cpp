#include "platform/gtk/desktop_scale.h"

#include <algorithm>

namespace gtk_backend {

namespace {

constexpr double kPlainDpi = 96;

}  // namespace

DesktopScale MeasureDesktopScale(GdkDisplay* display) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  const int gdkScale = monitor ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
  // Xft.dpi, from the X resources or the desktop's settings; 96 when nothing says.
  double dpi = gdk_screen_get_resolution(gdk_display_get_default_screen(display));
  if (dpi <= 0) dpi = kPlainDpi;

  DesktopScale scale;
  scale.pixels = gdkScale > 1 ? gdkScale : std::max(static_cast<int>(dpi / kPlainDpi), 1);
  // With GDK's factor the fonts grow by it on top of their dpi; with Xft.dpi alone the dpi
  // is all of it.
  scale.text = std::max<double>(scale.pixels, gdkScale * dpi / kPlainDpi);
  return scale;
}

}  // namespace gtk_backend
