// The connection to the X server: GTK on X11 alone, one screen pixel per region pixel,
// and a quick, quiet end when the server goes away.
#pragma once

namespace gtk_backend {

// Initialises GTK on the X display. False when no X display can be opened.
bool ConnectToX(int* argc, char*** argv);

}  // namespace gtk_backend
