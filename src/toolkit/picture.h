// A 24-bit picture held as pixel data, drawn at its natural size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace toolkit {

class Picture {
 public:
  Picture(int width, int height, std::vector<std::uint32_t> pixels);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // A surface holding the picture, made on first use.
  gdi::HDC hdc();

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  gdi::HDC surface_ = gdi::kNoDC;
};

}  // namespace toolkit
