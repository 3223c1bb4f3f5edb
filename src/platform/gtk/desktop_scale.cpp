#include "platform/gtk/desktop_scale.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gtk_backend {

namespace {

constexpr double kPlainDpi = 96;
constexpr std::int64_t kSteps = 4;  // quarters

}  // namespace

DesktopScale MeasureDesktopScale(GdkDisplay* display) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  const int gdkScale = monitor ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
  // Xft.dpi, from the X resources or the desktop's settings; 96 when nothing says.
  double dpi = gdk_screen_get_resolution(gdk_display_get_default_screen(display));
  if (dpi <= 0) dpi = kPlainDpi;
  const double wanted = gdkScale * dpi / kPlainDpi;

  // From here on GDK measures in device pixels.
  gdk_x11_display_set_window_scale(display, 1);
  GdkRectangle geometry{0, 0, kSmallestLogicalWidth, kSmallestLogicalHeight};
  if (monitor) gdk_monitor_get_geometry(monitor, &geometry);
  const std::int64_t mostSteps = std::max<std::int64_t>(
      std::min(std::int64_t{geometry.width} * kSteps / kSmallestLogicalWidth,
               std::int64_t{geometry.height} * kSteps / kSmallestLogicalHeight),
      kSteps);
  const std::int64_t steps = std::llround(std::min(wanted, 1e6) * kSteps);

  DesktopScale scale;
  scale.pixels = platform::DeviceScale(std::min(steps, mostSteps), kSteps);
  // With GDK's factor the fonts grow by it on top of their dpi; with Xft.dpi alone the dpi
  // is all of it.
  scale.text = std::max(scale.pixels.Factor(), wanted);
  if (steps > mostSteps) {
    scale.refused = wanted;
    scale.text = scale.pixels.Factor();
  }
  return scale;
}

}  // namespace gtk_backend
