/*
 * Turns boxes and pixman regions into the rectangles X requests take, clipped to coordinates X can
 * hold. Each function replaces what its output list held and keeps the input's order, so a
 * region's y-x bands stay in bands.
 */
#include "platform/gtk/x11/x_shape_rectangles.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/gdi_pixman/region.h"

namespace gtk_backend {

namespace {

constexpr long kLowest = 0;
// XRectangle has signed 16-bit positions; within this range widths and heights fit too.
constexpr long kHighest = std::numeric_limits<short>::max();

long InX(long value) { return std::clamp(value, kLowest, kHighest); }

void Append(long left, long top, long right, long bottom, std::vector<XRectangle>& out) {
  left = InX(left);
  top = InX(top);
  right = InX(right);
  bottom = InX(bottom);
  // A box wholly outside has both edges clamped to the same value and is dropped; one from -5 to
  // 10 keeps 0 to 10.
  if (right <= left || bottom <= top) return;
  out.push_back({static_cast<short>(left), static_cast<short>(top),
                 static_cast<unsigned short>(right - left),
                 static_cast<unsigned short>(bottom - top)});
}

}  // namespace

void RectanglesOf(const std::vector<platform::Box>& boxes, int left, int top,
                  std::vector<XRectangle>& out) {
  out.clear();
  for (const platform::Box& box : boxes) {
    // Widened before subtracting, so that far-off coordinates don't overflow int.
    Append(long{box.left} - left, long{box.top} - top, long{box.right} - left,
           long{box.bottom} - top, out);
  }
}

void RectanglesOf(const pixman_region32_t& region, std::vector<XRectangle>& out) {
  out.clear();
  const std::span<const pixman_box32_t> boxes = gdi_pixman::Boxes(region);
  out.reserve(boxes.size());
  for (const pixman_box32_t& box : boxes) Append(box.x1, box.y1, box.x2, box.y2, out);
}

void UncoveredRectangles(const pixman_region32_t& region, const platform::Box& box,
                         std::vector<XRectangle>& out) {
  out.clear();
  // Returns before the region is initialised, so there is nothing to free.
  if (box.Empty()) return;
  pixman_region32_t uncovered;
  pixman_region32_init(&uncovered);
  pixman_box32_t whole{box.left, box.top, box.right, box.bottom};
  // What the box has beyond the region: 0 to 10 covered in 0 to 30 leaves 10 to 30.
  pixman_region32_inverse(&uncovered, const_cast<pixman_region32_t*>(&region), &whole);
  RectanglesOf(uncovered, out);
  pixman_region32_fini(&uncovered);
}

}  // namespace gtk_backend
