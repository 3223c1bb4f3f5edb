// The look and hit-testing of a popup menu: a column of rows at the pointer, moved to fit
// on the screen as a system does.
#pragma once

#include <vector>

#include "platform/headless/image.h"
#include "platform/headless/pixel_canvas.h"
#include "platform/platform.h"

namespace headless {

class PopupMenuWindow {
 public:
  static constexpr int kItemHeight = 22;
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kBorder = 3;

  PopupMenuWindow(const std::vector<platform::MenuItem>& items, int pointerX, int pointerY,
                  int screenWidth, int screenHeight);

  PixelRect Bounds() const { return bounds_; }  // screen pixels
  const Image& Pixels() const { return pixels_; }
  // The item whose row holds the client pixel, or -1 (separators and the border included).
  int ItemAt(int clientX, int clientY) const;

 private:
  std::vector<PixelRect> rows_;  // client pixels, one per item
  std::vector<bool> choosable_;
  PixelRect bounds_;
  Image pixels_;
};

}  // namespace headless
