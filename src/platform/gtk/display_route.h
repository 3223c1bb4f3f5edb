// Which way the program reaches the desktop. On a Wayland compositor that offers the
// layer-shell protocol, native layer surfaces: through Xwayland, presses beside a shape
// land on Xwayland and never reach the native windows below. Everywhere else, X11.
#pragma once

#include <string>

namespace gtk_backend {

enum class WaylandSession { kNone, kWithoutLayerShell, kWithLayerShell };

// Asked before GTK starts, which can open one kind of display only.
WaylandSession FindWaylandSession();

// Why no display could be opened, as one line for the user.
std::string NoDisplayReason();

}  // namespace gtk_backend
