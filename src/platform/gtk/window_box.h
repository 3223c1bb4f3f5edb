// What of a window X is given: the box its region covers inside the window's logical
// rectangle, and the region's rectangles in device pixels relative to that box.
#pragma once

#include <X11/Xlib.h>
#include <pixman.h>

#include <vector>

namespace gtk_backend {

// Logical client pixels; right and bottom exclusive.
struct WindowBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const WindowBox&) const = default;
};

// The region's bounding box cut to a width x height window; a window with no region covers
// its whole rectangle.
WindowBox BoxOf(const pixman_region32_t* region, int width, int height);

// The region's rectangles inside the box, each logical pixel an s x s block, with the box's
// top-left at (0, 0). X carries 16-bit coordinates; nothing reaches past them.
std::vector<XRectangle> DeviceRectangles(const pixman_region32_t* region, const WindowBox& box,
                                         int scale);

// The same for what of the box the region leaves uncovered.
std::vector<XRectangle> UncoveredRectangles(const pixman_region32_t* region, const WindowBox& box,
                                            int scale);

}  // namespace gtk_backend
