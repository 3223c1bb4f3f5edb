// Waiting for what a test expects to happen on the display, with a limit.
#pragma once

#include <chrono>
#include <functional>

namespace display_probe {

// Calls `condition` every `interval` until it returns true (then true) or `timeout` has
// passed (then false, after one last try).
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10));

}  // namespace display_probe
