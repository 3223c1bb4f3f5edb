/*
 * Holds a bitmap of the surface's size, made when hdc() is first asked for with both dimensions
 * above zero. PaintPicture draws through hdc() and so may create it, while Clear and Release act
 * on an existing one only.
 */
#include "toolkit/drawing_surface.h"

#include <algorithm>

#include "toolkit/picture.h"

namespace toolkit {

DrawingSurface::~DrawingSurface() { Release(); }

// Until a bitmap exists, only the size is recorded. Shrinking either dimension to zero drops the
// bitmap and its content.
void DrawingSurface::Resize(int width, int height, gdi::COLORREF background) {
  if (width == width_ && height == height_) return;
  const int oldWidth = width_;
  const int oldHeight = height_;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (dc_ == gdi::kNoDC) return;
  const gdi::HDC old = dc_;
  // With dc_ emptied, hdc() below makes a fresh bitmap of the new size. The old one must live
  // until the overlap is copied: going from 100x50 to 80x60 keeps 80x50.
  dc_ = gdi::kNoDC;
  if (width_ > 0 && height_ > 0) {
    hdc(background);
    gdi::BitBlt(dc_, 0, 0, std::min(oldWidth, width_), std::min(oldHeight, height_), old, 0, 0,
                gdi::SRCCOPY);
  }
  gdi::DeleteSurface(old);
}

void DrawingSurface::Clear(gdi::COLORREF background) {
  if (dc_ != gdi::kNoDC) gdi::FillSurface(dc_, background);
}

gdi::HDC DrawingSurface::hdc(gdi::COLORREF background) {
  if (dc_ == gdi::kNoDC && width_ > 0 && height_ > 0) {
    dc_ = gdi::CreateSurface(width_, height_);
    gdi::FillSurface(dc_, background);
  }
  return dc_;
}

void DrawingSurface::PaintPicture(Picture& picture, int x, int y, gdi::COLORREF background) {
  const gdi::HDC target = hdc(background);
  if (target == gdi::kNoDC) return;
  gdi::BitBlt(target, x, y, picture.Width(), picture.Height(), picture.hdc(), 0, 0, gdi::SRCCOPY);
}

void DrawingSurface::Release() {
  if (dc_ != gdi::kNoDC) gdi::DeleteSurface(dc_);
  dc_ = gdi::kNoDC;
}

}  // namespace toolkit
