// Which way the program reaches the desktop. On a Wayland compositor that offers the
// layer-shell protocol, native layer surfaces: through Xwayland, presses beside a shape
// land on Xwayland and never reach the native windows below. Everywhere else, X11.
#pragma once

#include <optional>
#include <string>

#include "platform/gtk/common/desktop_scale.h"

namespace gtk_backend {

enum class DisplayRoute { kX11, kWaylandLayers };

struct DisplayConnection {
  DisplayRoute route;
  // What the backend scales by itself; on Wayland GDK scales surfaces, so 1.
  DesktopScale scale;
};

// Initialises GTK on the chosen route; nothing when no display can be opened.
std::optional<DisplayConnection> ConnectToDisplay(int* argc, char*** argv);

// Why no display could be opened, as one line for the user.
std::string NoDisplayReason();

}  // namespace gtk_backend
