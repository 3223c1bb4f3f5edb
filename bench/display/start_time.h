// How long the program takes from its start to its launch pad on screen: the clock runs
// from just before the process is made until the X server reports the pad's window mapped.
#pragma once

#include <string>
#include <vector>

namespace display_bench {

// One start of the program on the display, ended once its pad is mapped; milliseconds.
// Throws std::runtime_error when no pad appears within 20 s.
double MillisecondsToMappedPad(const std::vector<std::string>& program,
                               const std::string& display);

}  // namespace display_bench
