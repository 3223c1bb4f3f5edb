// The part of a window its region covers: the box both display routes put their native
// window over, whatever form the route hands the region's rectangles on in.
#pragma once

#include <pixman.h>

namespace gtk_backend {

// Right and bottom exclusive; whoever holds one says in which pixels.
struct WindowBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const WindowBox&) const = default;
};

// In logical client pixels, the region's bounding box cut to a width x height window; a
// window with no region covers its whole rectangle.
WindowBox BoxOf(const pixman_region32_t* region, int width, int height);

}  // namespace gtk_backend
