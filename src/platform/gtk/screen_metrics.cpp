#include "platform/gtk/screen_metrics.h"

namespace gtk_backend {

MeasuredScreen MeasureScreen(GdkDisplay* display, const platform::DeviceScale& scale) {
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
  metrics.width = scale.LogicalLength(geometry.width);
  metrics.height = scale.LogicalLength(geometry.height);
  metrics.twipsPerPixelX = 15;
  metrics.twipsPerPixelY = 15;
  // The work area's height, wherever its panels are: with one at the top the pad still
  // sits that high above the screen's top edge.
  metrics.workAreaHeight = scale.LogicalLength(workArea.height);
  metrics.cyCaption = platform::kCaptionHeight;
  metrics.cyFullScreen = metrics.workAreaHeight - platform::kCaptionHeight;
  return screen;
}

}  // namespace gtk_backend
