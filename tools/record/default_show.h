// The show staged when no press is given: launches spread across the pad.
#pragma once

#include <vector>

#include "options.h"
#include "platform/headless/headless_desktop.h"

namespace record {

// Presses on the mound's widest row, left to right and back, over the first seconds.
std::vector<ScriptedPress> DefaultShow(const headless::WindowInfo& pad);

}  // namespace record
