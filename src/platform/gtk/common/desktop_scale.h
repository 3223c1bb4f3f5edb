// How much bigger the desktop wants things drawn. GDK is told to draw one device pixel per
// pixel, and the backend applies the scale itself by the scale rule, so the product always
// works at 15 twips per logical pixel.
#pragma once

#include <gdk/gdk.h>

#include "platform/device_scale.h"

namespace gtk_backend {

struct DesktopScale {
  platform::DeviceScale pixels;  // logical to device pixels
  double text = 1;               // how much text grows, never less than the pixels do
  // The desktop asked for more than its screen can hold: what it asked for, else 0.
  double refused = 0;
  int gdkScale = 1;  // GDK's factor, read once at start
};

// The smallest logical screen the program is drawn on: a scale that leaves less is cut down.
constexpr int kSmallestLogicalWidth = 320;
constexpr int kSmallestLogicalHeight = 240;

// GDK's monitor scale factor (GDK_SCALE, or the desktop's window-scaling setting) times
// Xft.dpi / 96, which GNOME and KDE set for a fractional scale on X11, in quarter steps:
// a dpi between them (100 for larger fonts) scales text alone. Call once GTK has opened the
// X display: it turns GDK's own scaling off.
DesktopScale MeasureDesktopScale(GdkDisplay* display);
// The same once the root window's resources changed: their Xft.dpi now, GDK's factor as it
// was at start. Asks the server.
DesktopScale RemeasureDesktopScale(GdkDisplay* display, const DesktopScale& atStart);

}  // namespace gtk_backend
