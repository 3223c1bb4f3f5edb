// A window's shape on X: what is seen (bounding shape) and what takes the pointer (input
// shape) are both the window region, set straight through the SHAPE extension.
#pragma once

#include <gdk/gdk.h>
#include <pixman.h>

namespace gtk_backend {

// The region is in window pixels; null removes both shapes (the whole rectangle again).
// The window must be realized.
void ApplyWindowShape(GdkWindow* window, const pixman_region32_t* region);

}  // namespace gtk_backend
