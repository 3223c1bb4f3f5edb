// One show per Wayland session: the process that holds the session's lock file runs the
// show. The system gives the lock up when its holder ends, so a crashed show never blocks
// the next start.
#pragma once

namespace gtk_backend {

// Takes the lock for the rest of the process when nobody holds it; false when another
// process does.
bool ClaimWaylandSession();

}  // namespace gtk_backend
