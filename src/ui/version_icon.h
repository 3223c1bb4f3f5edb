// The version box's 32 x 32 picture, kept as readable pixel art in version_icon_art.inc:
// a legend of "C RRGGBB" lines, a blank line, then one character per pixel.
#pragma once

#include <string_view>

#include "toolkit/icon.h"

namespace ui {

// Raises an invalid-procedure-call error for art that breaks the format: a malformed
// legend line, rows of unequal length, or a pixel character missing from the legend.
toolkit::Icon ParseIconArt(std::string_view art);

// The window icon of frm_Version and the picture of its Image1.
toolkit::Icon VersionIcon();

}  // namespace ui
