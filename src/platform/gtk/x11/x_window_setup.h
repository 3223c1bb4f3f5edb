// What the X server and compositors are told about every native surface beyond GTK's
// own: no server background, and no shadow; and how the server stacks them.
#pragma once

#include <X11/Xlib.h>
#include <gdk/gdk.h>

#include <vector>

namespace gtk_backend {

// Uncovered parts keep what they held until the window paints them (at once, see
// WindowPainter), rather than flash a colour. GTK sets a background whenever it maps the
// window, so this is repeated after every show.
void ClearServerBackground(GdkWindow* window);

// _COMPTON_SHADOW = 0, which picom and its forerunners respect; xcompmgr shadows no window
// of a 32-bit visual.
void ExcludeFromShadows(GdkWindow* window);

// The children of the root, bottom first, as the server stacks them now. Asks the server.
std::vector<::Window> RootStackingOrder(Display* display);

}  // namespace gtk_backend
