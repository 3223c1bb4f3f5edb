#include "platform/gtk/screen_metrics.h"

namespace gtk_backend {

namespace {

// A Windows caption at 96 dpi; only the sum with SM_CYFULLSCREEN matters here.
constexpr int kCaptionHeight = 23;

}  // namespace

MeasuredScreen MeasureScreen(GdkDisplay* display, int scale) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle geometry{0, 0, 0, 0};
  GdkRectangle workArea{0, 0, 0, 0};
  if (monitor) {
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &workArea);
  }

  MeasuredScreen screen;
  screen.originX = geometry.x;
  screen.originY = geometry.y;
  screen.monitor = monitor;
  auto& metrics = screen.metrics;
  metrics.width = geometry.width / scale;
  metrics.height = geometry.height / scale;
  metrics.twipsPerPixelX = 15;
  metrics.twipsPerPixelY = 15;
  // GDK falls back to the monitor's geometry where the desktop publishes no work area.
  metrics.workAreaHeight = workArea.height / scale;
  metrics.workAreaTop = (workArea.y - geometry.y) / scale;
  metrics.cyCaption = kCaptionHeight;
  metrics.cyFullScreen = metrics.workAreaHeight - kCaptionHeight;
  return screen;
}

}  // namespace gtk_backend
