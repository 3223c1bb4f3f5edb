// A back-buffered drawing surface that costs nothing until something is drawn on it:
// until then it reads as its background colour.
#pragma once

#include "platform/gdi.h"

namespace toolkit {

class Picture;

class DrawingSurface {
 public:
  DrawingSurface() = default;
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  // Keeps what was drawn where old and new sizes overlap.
  void Resize(int width, int height, gdi::COLORREF background);
  void Clear(gdi::COLORREF background);
  // The device context, allocating the bitmap on first use.
  gdi::HDC hdc(gdi::COLORREF background);
  // The device context if the bitmap exists, else kNoDC.
  gdi::HDC Existing() const { return dc_; }
  // Draws the picture at (x, y) pixels, natural size, SRCCOPY, honouring the clip region.
  void PaintPicture(Picture& picture, int x, int y, gdi::COLORREF background);
  void Release();

 private:
  int width_ = 0;
  int height_ = 0;
  gdi::HDC dc_ = gdi::kNoDC;
};

}  // namespace toolkit
