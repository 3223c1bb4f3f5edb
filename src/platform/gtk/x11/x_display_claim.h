// One show per X display: the process that owns the display's Glimmerfall selection runs
// the show. The server gives the selection up when its owner ends, so a crashed show never
// blocks the next start.
#pragma once

namespace gtk_backend {

// Takes the selection for the rest of the process when nobody owns it; false when another
// process does. Call once GTK has opened the X display.
bool ClaimXDisplay();

}  // namespace gtk_backend
