// Where two screenshots of one size differ, for a failure message.
#pragma once

#include <chrono>
#include <string>

#include "x_client.h"

namespace display_probe {

// How many pixels differ, the box around them and the first of them.
std::string Difference(const Image& expected, const Image& actual);

// Grabs the screen until it shows exactly `expected` (then ""), or until `timeout` has passed
// (then the difference of the last grab): a window's leftovers may take a few frames to go.
std::string ScreenDifferenceAfterWaiting(XClient& x, const Image& expected,
                                         std::chrono::milliseconds timeout);

}  // namespace display_probe
