// A drawing surface: an x8r8g8b8 pixman image whose rows are exactly width pixels, and the
// clip region selected into it (none: the whole surface).
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>

#include "platform/gdi_pixman/region.h"

namespace gdi_pixman {

class Surface {
 public:
  // Null when the size is not positive, over 2 GiB of pixels, or cannot be allocated.
  static std::unique_ptr<Surface> Create(int width, int height);
  ~Surface() { pixman_image_unref(image_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  pixman_image_t* image() const { return image_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* pixels() const { return pixman_image_get_data(image_); }
  std::uint32_t* row(int y) const { return pixels() + static_cast<std::ptrdiff_t>(y) * width_; }

  // Null when no clip is selected.
  const Region* clip() const { return clip_.get(); }
  void set_clip(std::unique_ptr<Region> clip) { clip_ = std::move(clip); }

  // The part of `wanted` that drawing may touch: inside the surface and inside the clip.
  // False when pixman cannot allocate it.
  bool Drawable(const pixman_region32_t& wanted, Region& result) const;

  // Every pixel write goes through here or Fill: outside the drawn box the surface is all
  // one fill pixel, so filling it with that pixel again touches only the box. A full-screen
  // layer that shows a few sprites a frame is then cleared for the price of the sprites.
  void MarkDrawn(const pixman_box32_t& box);
  void Fill(std::uint32_t pixel);

 private:
  Surface(pixman_image_t* image, int width, int height)
      : image_(image), width_(width), height_(height) {}

  pixman_image_t* image_;
  int width_;
  int height_;
  std::unique_ptr<Region> clip_;
  std::uint32_t fill_ = 0;  // new surfaces are zeroed
  pixman_box32_t drawn_{0, 0, 0, 0};
};

}  // namespace gdi_pixman
