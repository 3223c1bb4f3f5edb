// The screen as the toolkit sees it: the primary monitor, in logical pixels (each the
// block of device pixels the scale rule gives it), at 15 twips per pixel.
#pragma once

#include <gdk/gdk.h>

#include "platform/device_scale.h"
#include "platform/platform.h"

namespace gtk_backend {

struct MeasuredScreen {
  platform::ScreenMetrics metrics;
  // The primary monitor's top-left in root device pixels: the toolkit's screen origin.
  int originX = 0;
  int originY = 0;
  GdkMonitor* monitor = nullptr;  // owned by the display
};

MeasuredScreen MeasureScreen(GdkDisplay* display, const platform::DeviceScale& scale);

}  // namespace gtk_backend
