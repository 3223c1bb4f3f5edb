// A desktop session that takes everything it starts along when it ends: run as root, it
// gets a PID namespace of its own.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace display_probe {

// The command wrapped in a new PID namespace when this process is root, else as it is. The
// session it starts ends on SIGTERM.
std::vector<std::string> InASessionNamespace(const std::vector<std::string>& argv);

// Asks the session started from InASessionNamespace's command to end, and kills it when it
// does not within a few seconds; whatever is left goes with the namespace.
void EndSession(Process& session);

}  // namespace display_probe
