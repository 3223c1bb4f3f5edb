// Plain drawing on an Image for the desktop's own windows (menus, dialogs). Everything is
// clipped to the image and, where given, to a clip rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/image.h"

namespace headless {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

PixelRect Intersect(PixelRect a, PixelRect b);

void FillRect(Image& image, PixelRect rect, std::uint32_t rgb);
void FrameRect(Image& image, PixelRect rect, int thickness, std::uint32_t rgb);
// A line drawn with a square pen of the given width whose top-left corner follows the line.
void DrawLine(Image& image, int x1, int y1, int x2, int y2, int width, std::uint32_t rgb,
              PixelRect clip);
void DrawPixels(Image& image, PixelRect at, const std::vector<std::uint32_t>& pixels,
                PixelRect clip);
// Stands in for text: one small box per character, wide characters wider, left to right
// from (x, y) within the clip rectangle.
void DrawTextBoxes(Image& image, int x, int y, const std::string& utf8, int pixelHeight,
                   std::uint32_t rgb, PixelRect clip);
// The width DrawTextBoxes takes for a text.
int TextBoxesWidth(const std::string& utf8, int pixelHeight);

}  // namespace headless
