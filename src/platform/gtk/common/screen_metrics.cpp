/*
 * Reads one monitor's rectangles from GDK in device pixels and turns lengths into logical pixels
 * through the scale. The origin alone stays in device pixels.
 */
#include "platform/gtk/common/screen_metrics.h"

namespace gtk_backend {

MeasuredScreen MeasureScreen(GdkDisplay* display, const platform::DeviceScale& scale) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // A display may name no primary monitor; its first one serves then. With no monitor at all both
  // rectangles stay zero.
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
  // GDK falls back to the monitor's geometry where the desktop publishes no work area.
  metrics.workAreaHeight = scale.LogicalLength(workArea.height);
  // GDK gives both tops in root coordinates: a monitor at 1080 with its work area from 1110 gives
  // 30, before scaling.
  metrics.workAreaTop = scale.ToLogical(workArea.y - geometry.y);
  metrics.cyCaption = platform::kCaptionHeight;
  metrics.cyFullScreen = metrics.workAreaHeight - platform::kCaptionHeight;
  return screen;
}

}  // namespace gtk_backend
