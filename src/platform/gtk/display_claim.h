// One show per X display: the process that owns the display's Glimmerfall selection runs
// the show. The server gives the selection up when its owner's connection ends, so a
// crashed show never blocks the next start.
#pragma once

namespace gtk_backend {

// Takes the selection for the rest of the process when nobody holds it. False when
// another process does. Call after the display is open.
bool ClaimDisplay();

}  // namespace gtk_backend
