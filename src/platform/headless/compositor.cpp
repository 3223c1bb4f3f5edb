/*
 * Builds the screen picture by painting layers over the desktop colour from the bottom up, so a
 * later layer overwrites what lies beneath it. CompositeLayers cuts each layer to the screen and
 * to its region, and hands PaintSpan only non-empty rectangles inside the picture. PaintSpan
 * depends on that, as it checks against the back buffer's size but not the screen's.
 */
#include "platform/headless/compositor.h"

#include <algorithm>

#include "platform/gdi_pixman/region.h"

namespace headless {
namespace {

// Paints one screen rectangle of a layer, row by row.
void PaintSpan(Image& screen, const CompositorLayer& layer, PixelRect span) {
  for (int y = span.y; y < span.y + span.height; ++y) {
    std::uint32_t* out = &screen.At(span.x, y);
    int clientY = y - layer.bounds.y;
    int clientX = span.x - layer.bounds.x;
    int copied = 0;
    if (layer.pixels && clientY < layer.pixelsHeight) {
      // How much of the row the back buffer can supply: a span 50 wide from client x 80 over a
      // buffer 100 wide copies 20 pixels and leaves 30 to the background.
      copied = std::clamp(layer.pixelsWidth - clientX, 0, span.width);
      // x8r8g8b8 leaves the top byte undefined; the picture keeps it zero.
      const std::uint32_t* from =
          layer.pixels + static_cast<std::size_t>(clientY) * layer.pixelsWidth + clientX;
      std::transform(from, from + copied, out, [](std::uint32_t p) { return p & 0xFFFFFFu; });
    }
    std::fill(out + copied, out + span.width, layer.backgroundRgb);
  }
}

}  // namespace

Image CompositeLayers(int screenWidth, int screenHeight, std::uint32_t desktopRgb,
                      const std::vector<CompositorLayer>& bottomToTop) {
  Image screen(screenWidth, screenHeight, desktopRgb);
  PixelRect whole{0, 0, screenWidth, screenHeight};
  for (const auto& layer : bottomToTop) {
    PixelRect clip = Intersect(layer.bounds, whole);
    if (clip.width == 0 || clip.height == 0) continue;
    if (!layer.region) {
      PaintSpan(screen, layer, clip);
      continue;
    }
    for (const pixman_box32_t& rect : gdi_pixman::Boxes(*layer.region)) {
      PixelRect box{rect.x1 + layer.bounds.x, rect.y1 + layer.bounds.y, rect.x2 - rect.x1,
                    rect.y2 - rect.y1};
      PixelRect span = Intersect(box, clip);
      if (span.width > 0 && span.height > 0) PaintSpan(screen, layer, span);
    }
  }
  return screen;
}

}  // namespace headless
