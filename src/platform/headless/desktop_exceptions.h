// The two ways a run on the headless desktop stops from inside the program. They derive
// from nothing, so no guard in the program can catch them; only the test or the recorder does.
#pragma once

#include <cstdint>

namespace headless {

// A menu or dialog was still open when the script ran out or the clock reached the end of
// the run; nobody is left to close it.
struct ScriptEnded {
  std::int64_t timeMs;  // the virtual time reached
};

// The program ended its process.
struct ProcessEnded {
  int status;
};

}  // namespace headless
