// Regions as X is given them: rectangles in device pixels, in the 16-bit coordinates X
// carries, in y-x bands.
#pragma once

#include <X11/Xlib.h>
#include <pixman.h>

#include <vector>

#include "platform/gtk/common/window_box.h"
#include "platform/gtk/x11/device_grid.h"

namespace gtk_backend {

// A window's region cut to its width x height (no region: all of it), each logical pixel
// the block of root pixels the grid gives it, for a window at logical (x, y) of the grid,
// relative to the root pixel (left, top). Replaces what `out` held.
void DeviceRectangles(const pixman_region32_t* region, int width, int height,
                      const DeviceGrid& grid, int x, int y, int left, int top,
                      std::vector<XRectangle>& out);

// The region's rectangles. Replaces what `out` held.
void RectanglesOf(const pixman_region32_t& region, std::vector<XRectangle>& out);

// What of the box the region leaves uncovered. Replaces what `out` held.
void UncoveredRectangles(const pixman_region32_t& region, const WindowBox& box,
                         std::vector<XRectangle>& out);

}  // namespace gtk_backend
