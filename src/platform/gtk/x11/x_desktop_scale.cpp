#include "platform/gtk/x11/x_desktop_scale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace gtk_backend {

namespace {

constexpr double kPlainDpi = 96;
constexpr std::int64_t kSteps = 4;  // quarters

GdkMonitor* PrimaryMonitor(GdkDisplay* display) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor ? monitor : gdk_display_get_monitor(display, 0);
}

// For GDK's factor and a dpi, on a monitor of that many device pixels.
DesktopScale ScaleFor(int gdkScale, double dpi, GdkMonitor* monitor) {
  const double wanted = gdkScale * dpi / kPlainDpi;
  GdkRectangle geometry{0, 0, kSmallestLogicalWidth, kSmallestLogicalHeight};
  if (monitor) gdk_monitor_get_geometry(monitor, &geometry);
  const std::int64_t mostSteps = std::max<std::int64_t>(
      std::min(std::int64_t{geometry.width} * kSteps / kSmallestLogicalWidth,
               std::int64_t{geometry.height} * kSteps / kSmallestLogicalHeight),
      kSteps);
  const std::int64_t steps = std::llround(std::min(wanted, 1e6) * kSteps);

  DesktopScale scale;
  scale.gdkScale = gdkScale;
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

// Xft.dpi as the root window's resources now say; 96 when they say nothing. Xlib keeps
// the resources it read at connection, so the property is read again.
double ResourcesDpi(GdkDisplay* display) {
  Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(xdisplay, DefaultRootWindow(xdisplay), XA_RESOURCE_MANAGER, 0, LONG_MAX,
                     False, XA_STRING, &type, &format, &count, &after, &data);
  double dpi = kPlainDpi;
  if (data && format == 8) {
    XrmInitialize();
    if (XrmDatabase resources = XrmGetStringDatabase(reinterpret_cast<const char*>(data))) {
      char* kind = nullptr;
      XrmValue value{};
      if (XrmGetResource(resources, "Xft.dpi", "Xft.Dpi", &kind, &value) && value.addr) {
        const double read = std::atof(value.addr);
        if (read > 0) dpi = read;
      }
      XrmDestroyDatabase(resources);
    }
  }
  if (data) XFree(data);
  return dpi;
}

}  // namespace

DesktopScale MeasureDesktopScale(GdkDisplay* display) {
  GdkMonitor* monitor = PrimaryMonitor(display);
  const int gdkScale = monitor ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
  // Xft.dpi, from the X resources or the desktop's settings; 96 when nothing says.
  double dpi = gdk_screen_get_resolution(gdk_display_get_default_screen(display));
  if (dpi <= 0) dpi = kPlainDpi;
  // From here on GDK measures in device pixels.
  gdk_x11_display_set_window_scale(display, 1);
  return ScaleFor(gdkScale, dpi, monitor);
}

DesktopScale RemeasureDesktopScale(GdkDisplay* display, const DesktopScale& atStart) {
  return ScaleFor(atStart.gdkScale, ResourcesDpi(display), PrimaryMonitor(display));
}

}  // namespace gtk_backend
