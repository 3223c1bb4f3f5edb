// The GTK program's popup menu among the top-level windows.
#pragma once

#include <optional>
#include <vector>

#include "x_client.h"

namespace display_test {

// A mapped unmanaged window on screen that is none of the program's forms. (GTK keeps a
// little helper window of its own mapped off the screen.)
std::optional<display_probe::WindowInfo> GtkMenu(
    const std::vector<display_probe::WindowInfo>& windows);

}  // namespace display_test
