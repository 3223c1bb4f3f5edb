/*
 * Allocates pixel surfaces, limits drawing to the surface and its clip, and keeps repeated clears
 * cheap. Code that writes pixels reports the box it touches to MarkDrawn; the next Fill with the
 * same pixel repaints only that box, then empties it. A write left unreported would survive such a
 * Fill.
 */
#include "platform/gdi_pixman/surface.h"

#include <algorithm>
#include <cstdint>

namespace gdi_pixman {

std::unique_ptr<Surface> Surface::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // pixman and the callers index rows with int strides and offsets.
  if (std::int64_t{width} * height * 4 > INT32_MAX) return nullptr;
  // With no bits given pixman allocates zeroed rows of width * 4 bytes (or fails on overflow).
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, 0);
  if (!image) return nullptr;
  // row() steps by width_ pixels, so padded rows would be misaddressed. No Surface owns the image
  // yet, hence the explicit unref.
  if (pixman_image_get_stride(image) != width * 4) {
    pixman_image_unref(image);
    return nullptr;
  }
  return std::unique_ptr<Surface>(new Surface(image, width, height));
}

bool Surface::Drawable(const pixman_region32_t& wanted, Region& result) const {
  if (!pixman_region32_intersect_rect(result.get(), &wanted, 0, 0, width_, height_)) return false;
  return !clip_ || pixman_region32_intersect(result.get(), result.get(), clip_->get());
}

void Surface::MarkDrawn(const pixman_box32_t& box) {
  const int x1 = std::max(box.x1, 0), y1 = std::max(box.y1, 0);
  const int x2 = std::min(box.x2, width_), y2 = std::min(box.y2, height_);
  if (x1 >= x2 || y1 >= y2) return;
  // An empty box is replaced, not grown: merging {50, 50, 60, 60} with {0, 0, 0, 0} would stretch
  // it to the origin.
  if (drawn_.x1 >= drawn_.x2 || drawn_.y1 >= drawn_.y2) {
    drawn_ = {x1, y1, x2, y2};
    return;
  }
  drawn_ = {std::min(drawn_.x1, x1), std::min(drawn_.y1, y1), std::max(drawn_.x2, x2),
            std::max(drawn_.y2, y2)};
}

void Surface::Fill(std::uint32_t pixel) {
  const pixman_box32_t area = pixel == fill_ ? drawn_ : pixman_box32_t{0, 0, width_, height_};
  for (int y = area.y1; y < area.y2; ++y) std::fill(row(y) + area.x1, row(y) + area.x2, pixel);
  fill_ = pixel;
  drawn_ = {0, 0, 0, 0};
}

}  // namespace gdi_pixman
