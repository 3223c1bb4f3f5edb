/*
 * Turns the part of a region inside a window's box, or the part of the box outside the region,
 * into X rectangles. Both public functions build a temporary pixman region confined to the box,
 * hand it to Scaled and release it. Scaled moves each box to the window's origin, multiplies it by
 * the scale and cuts it off at X's highest coordinate.
 */
#include "platform/gtk/x_shape_rectangles.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/gdi_pixman/region.h"

namespace gtk_backend {

namespace {

constexpr long kHighest = std::numeric_limits<short>::max();

std::vector<XRectangle> Scaled(pixman_region32_t* region, const WindowBox& box, int scale) {
  const std::span<const pixman_box32_t> boxes = gdi_pixman::Boxes(*region);
  std::vector<XRectangle> rectangles;
  rectangles.reserve(boxes.size());
  for (const pixman_box32_t& rect : boxes) {
    // Multiplied as long and then cut: at scale 2, an edge 20000 from the box's left gives 40000
    // and becomes 32767. The low side needs no limit, since both callers pass regions inside the
    // box.
    const long left = std::min(static_cast<long>(rect.x1 - box.left) * scale, kHighest);
    const long top = std::min(static_cast<long>(rect.y1 - box.top) * scale, kHighest);
    const long right = std::min(static_cast<long>(rect.x2 - box.left) * scale, kHighest);
    const long bottom = std::min(static_cast<long>(rect.y2 - box.top) * scale, kHighest);
    // A box wholly past the limit has both edges cut to the same value: 17000 to 18000 at scale 2
    // becomes 32767 to 32767, and is left out.
    if (right <= left || bottom <= top) continue;
    rectangles.push_back({static_cast<short>(left), static_cast<short>(top),
                          static_cast<unsigned short>(right - left),
                          static_cast<unsigned short>(bottom - top)});
  }
  return rectangles;
}

}  // namespace

std::vector<XRectangle> DeviceRectangles(const pixman_region32_t* region, const WindowBox& box,
                                         int scale) {
  pixman_region32_t inside;
  pixman_region32_init_rect(&inside, box.left, box.top,
                            static_cast<unsigned>(box.right - box.left),
                            static_cast<unsigned>(box.bottom - box.top));
  // A null region stands for the whole box, so `inside` is then left as it is.
  if (region) pixman_region32_intersect(&inside, &inside, const_cast<pixman_region32_t*>(region));
  std::vector<XRectangle> rectangles = Scaled(&inside, box, scale);
  pixman_region32_fini(&inside);
  return rectangles;
}

std::vector<XRectangle> UncoveredRectangles(const pixman_region32_t* region, const WindowBox& box,
                                            int scale) {
  // A null region covers the whole box, which leaves nothing uncovered.
  if (!region || box.Empty()) return {};
  pixman_region32_t uncovered;
  pixman_region32_init(&uncovered);
  pixman_box32_t whole{box.left, box.top, box.right, box.bottom};
  pixman_region32_inverse(&uncovered, const_cast<pixman_region32_t*>(region), &whole);
  std::vector<XRectangle> rectangles = Scaled(&uncovered, box, scale);
  pixman_region32_fini(&uncovered);
  return rectangles;
}

}  // namespace gtk_backend
