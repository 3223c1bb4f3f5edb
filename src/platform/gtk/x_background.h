// The X server's own background for a window: what it fills newly uncovered parts with
// at once, before the program gets round to painting them.
#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "platform/gdi.h"

namespace gtk_backend {

// A colour, or none to leave uncovered parts as they were until they are painted.
// GTK clears it whenever it maps the window, so it is set again after every show.
void SetServerBackground(GdkWindow* window, std::optional<gdi::COLORREF> colour);

}  // namespace gtk_backend
