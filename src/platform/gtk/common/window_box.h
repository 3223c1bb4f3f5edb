// The part of a window its region covers: the box both display routes put their native
// window over, whatever form the route hands the region's rectangles on in.
#pragma once

#include <pixman.h>

#include "platform/box_with_margin.h"

namespace gtk_backend {

using WindowBox = platform::Box;

// In logical client pixels, the region's bounding box cut to a width x height window; a
// window with no region covers its whole rectangle.
WindowBox BoxOf(const pixman_region32_t* region, int width, int height);

}  // namespace gtk_backend
