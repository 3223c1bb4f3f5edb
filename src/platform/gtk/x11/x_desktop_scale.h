// The desktop's scale on X11, read from GDK's factor and the root window's resources.
#pragma once

#include <gdk/gdk.h>

#include "platform/gtk/common/desktop_scale.h"

namespace gtk_backend {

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
