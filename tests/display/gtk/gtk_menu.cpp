/*
 * Picks the popup menu out of a window list by elimination, returning the first window that passes
 * every test, or nothing.
 */
#include "gtk_menu.h"

#include <string>

namespace display_test {

std::optional<display_probe::WindowInfo> GtkMenu(
    const std::vector<display_probe::WindowInfo>& windows) {
  for (const display_probe::WindowInfo& window : windows) {
    const bool programForm =
        window.name == "Form1" || window.name == "frmHYU" || window.name == "frmRGNCommon";
    // A position of 0 still counts as on screen.
    if (window.mapped && !programForm && window.overrideRedirect && window.x >= 0 &&
        window.y >= 0) {
      return window;
    }
  }
  return std::nullopt;
}

}  // namespace display_test
