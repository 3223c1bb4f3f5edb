// Which way the program reaches the desktop. On a Wayland compositor that offers the
// layer-shell protocol, native layer surfaces: through Xwayland, presses beside a shape
// land on Xwayland and never reach the native windows below. Everywhere else, X11.
#pragma once

#include <optional>

namespace gtk_backend {

enum class DisplayRoute { kX11, kWaylandLayers };

// Initialises GTK on the chosen route; nothing when no display can be opened.
std::optional<DisplayRoute> ConnectToDisplay(int* argc, char*** argv);

}  // namespace gtk_backend
