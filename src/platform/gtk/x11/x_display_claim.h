// One show per display: on X11 the process that owns the display's Glimmerfall selection
// runs the show; on a Wayland session the one that holds the session's lock file. The
// server gives the selection up, and the system the lock, when its holder ends, so a
// crashed show never blocks the next start.
#pragma once

namespace gtk_backend {

// Takes the claim for the rest of the process when nobody holds it. False when another
// process does. Call after the display is open.
bool ClaimDisplay();

}  // namespace gtk_backend
