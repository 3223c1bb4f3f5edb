// A window's region as X is given it: rectangles in device pixels relative to the window's
// box, in the 16-bit coordinates X carries.
#pragma once

#include <X11/Xlib.h>
#include <pixman.h>

#include <vector>

#include "platform/gtk/window_box.h"

namespace gtk_backend {

// The region's rectangles inside the box, each logical pixel an s x s block, with the box's
// top-left at (0, 0). Nothing reaches past X's coordinates.
std::vector<XRectangle> DeviceRectangles(const pixman_region32_t* region, const WindowBox& box,
                                         int scale);

// The same for what of the box the region leaves uncovered.
std::vector<XRectangle> UncoveredRectangles(const pixman_region32_t* region, const WindowBox& box,
                                            int scale);

}  // namespace gtk_backend
