/*
 * Keeps the pixels in memory and copies them into a surface on the first hdc() call; later calls
 * reuse it until the destructor frees it.
 */
#include "toolkit/picture.h"

namespace toolkit {

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Picture::~Picture() {
  if (surface_ != gdi::kNoDC) gdi::DeleteSurface(surface_);
}

gdi::HDC Picture::hdc() {
  if (surface_ == gdi::kNoDC) {
    surface_ = gdi::CreateSurface(width_, height_);
    gdi::WriteSurfacePixels(surface_, width_, height_, pixels_.data());
  }
  return surface_;
}

}  // namespace toolkit
