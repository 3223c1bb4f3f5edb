// The connection to the X server: GTK on X11 alone, GDK drawing one device pixel per
// pixel with the desktop's scale left to the backend, and a quick, quiet end when the
// server goes away.
#pragma once

#include <optional>

#include "platform/gtk/x11/x_desktop_scale.h"

namespace gtk_backend {

// Initialises GTK on the X display and returns the desktop's scale; GTK's own text (menus,
// buttons, message boxes) is set to the scale's text size. Nothing when no X display can
// be opened.
std::optional<DesktopScale> ConnectToX(int* argc, char*** argv);

}  // namespace gtk_backend
