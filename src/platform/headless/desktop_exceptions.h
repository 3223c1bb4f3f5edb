// The two ways a run on the headless desktop stops from inside the program. They derive
// from no error type, so no guard in the program catches them; handler boundaries let
// RunStopped pass, and only the test or the recorder catches them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace headless {

// A menu or dialog was still open when the script ran out or the clock reached the end of
// the run; nobody is left to close it.
struct ScriptEnded : platform::RunStopped {
  std::int64_t timeMs;  // the virtual time reached
};

// The program ended its process.
struct ProcessEnded : platform::RunStopped {
  int status;
};

}  // namespace headless
