#include "platform/gdi_pixman/surface.h"

#include <cstdint>

namespace gdi_pixman {

std::unique_ptr<Surface> Surface::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // pixman and the callers index rows with int strides and offsets.
  if (std::int64_t{width} * height * 4 > INT32_MAX) return nullptr;
  // With no bits given pixman allocates zeroed rows of width * 4 bytes (or fails on overflow).
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, 0);
  if (!image) return nullptr;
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

}  // namespace gdi_pixman
