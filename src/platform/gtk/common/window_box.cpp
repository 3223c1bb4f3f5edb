/*
 * Reduces a region to one box inside the window.
 */
#include "platform/gtk/common/window_box.h"

#include <algorithm>

namespace gtk_backend {

WindowBox BoxOf(const pixman_region32_t* region, int width, int height) {
  if (!region) return {0, 0, width, height};
  const pixman_box32_t* extents = pixman_region32_extents(const_cast<pixman_region32_t*>(region));
  WindowBox box{std::max(extents->x1, 0), std::max(extents->y1, 0), std::min(extents->x2, width),
                std::min(extents->y2, height)};
  // Extents from 120 to 150 in a window 100 wide give left 120 and right 100; a default box
  // replaces such crossed edges.
  return box.Empty() ? WindowBox{} : box;
}

}  // namespace gtk_backend
