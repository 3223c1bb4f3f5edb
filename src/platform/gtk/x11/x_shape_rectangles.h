// Regions as X is given them: rectangles in device pixels, in the 16-bit coordinates X
// carries, in y-x bands.
#pragma once

#include <X11/Xlib.h>
#include <pixman.h>

#include <vector>

#include "platform/box_with_margin.h"

namespace gtk_backend {

// The boxes, relative to the pixel (left, top). Replaces what `out` held.
void RectanglesOf(const std::vector<platform::Box>& boxes, int left, int top,
                  std::vector<XRectangle>& out);

// The region's rectangles. Replaces what `out` held.
void RectanglesOf(const pixman_region32_t& region, std::vector<XRectangle>& out);

// What of the box the region leaves uncovered. Replaces what `out` held.
void UncoveredRectangles(const pixman_region32_t& region, const platform::Box& box,
                         std::vector<XRectangle>& out);

}  // namespace gtk_backend
