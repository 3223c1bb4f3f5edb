#include "platform/gtk/screen_metrics.h"

namespace gtk_backend {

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
  // The work area's height, wherever its panels are: with one at the top the pad still
  // sits that high above the screen's top edge.
  metrics.workAreaHeight = workArea.height / scale;
  metrics.cyCaption = platform::kCaptionHeight;
  metrics.cyFullScreen = metrics.workAreaHeight - platform::kCaptionHeight;
  return screen;
}

}  // namespace gtk_backend
