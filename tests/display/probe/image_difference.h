// Where two screenshots of one size differ, for a failure message.
#pragma once

#include <string>

#include "x_client.h"

namespace display_probe {

// How many pixels differ, the box around them and the first of them.
std::string Difference(const Image& expected, const Image& actual);

}  // namespace display_probe
