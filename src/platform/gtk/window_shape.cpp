/*
 * Sets or removes an X window's bounding and input shapes from one pixman region. A null region
 * takes the removal path. Any other is cut to X's coordinate range and turned into one list of
 * rectangles, which goes out in both requests, so what is seen and what takes the pointer stay
 * alike.
 */
#include "platform/gtk/window_shape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <limits>
#include <vector>

#include "platform/gdi_pixman/region.h"

namespace gtk_backend {

namespace {

// X carries coordinates as 16-bit values; a region reaching past them is cut there.
std::vector<XRectangle> XRectangles(const pixman_region32_t* region) {
  constexpr int kLow = std::numeric_limits<short>::min();
  constexpr int kHigh = std::numeric_limits<short>::max();
  pixman_region32_t clipped;
  pixman_region32_init(&clipped);
  // A size of 65535 puts the far edge at 32767 and still fits an unsigned short: a box from -40000
  // to 40000 becomes x -32768, width 65535.
  pixman_region32_intersect_rect(&clipped, const_cast<pixman_region32_t*>(region), kLow, kLow,
                                 kHigh - kLow, kHigh - kLow);
  std::vector<XRectangle> rectangles;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(clipped)) {
    rectangles.push_back({static_cast<short>(box.x1), static_cast<short>(box.y1),
                          static_cast<unsigned short>(box.x2 - box.x1),
                          static_cast<unsigned short>(box.y2 - box.y1)});
  }
  pixman_region32_fini(&clipped);
  return rectangles;
}

}  // namespace

void ApplyWindowShape(GdkWindow* window, const pixman_region32_t* region) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window xid = GDK_WINDOW_XID(window);
  if (!region) {
    XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
    XShapeCombineMask(display, xid, ShapeInput, 0, 0, None, ShapeSet);
    return;
  }
  // pixman keeps its rectangles in y-x bands, the order X can take without sorting.
  std::vector<XRectangle> rectangles = XRectangles(region);
  // An empty region gives a count of 0 and so an empty shape: nothing is seen or pressed, where
  // null brings back the whole rectangle.
  const int count = static_cast<int>(rectangles.size());
  XShapeCombineRectangles(display, xid, ShapeBounding, 0, 0, rectangles.data(), count, ShapeSet,
                          YXBanded);
  XShapeCombineRectangles(display, xid, ShapeInput, 0, 0, rectangles.data(), count, ShapeSet,
                          YXBanded);
}

}  // namespace gtk_backend
