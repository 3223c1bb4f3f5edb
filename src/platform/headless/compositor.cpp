/*
 * Fills a picture with the desktop colour and paints the layers over it in order, so that later
 * ones cover earlier ones. Each rectangle is cut to the layer's bounds in logical pixels,
 * converted to device pixels unless the scale is one, and cut to the screen. At scale one a row is
 * copied in a run; otherwise each device pixel looks up its logical one.
 */
#include "platform/headless/compositor.h"

#include <algorithm>

namespace headless {
namespace {

// Paints one screen rectangle of a layer, row by row.
void PaintSpan(Image& screen, const CompositorLayer& layer, PixelRect span) {
  for (int y = span.y; y < span.y + span.height; ++y) {
    std::uint32_t* out = &screen.At(span.x, y);
    // Not negative, nor is the column, because callers keep the span within the layer's bounds.
    int clientY = y - layer.bounds.y;
    int clientX = span.x - layer.bounds.x;
    int copied = 0;
    if (layer.pixels && clientY < layer.pixelsHeight) {
      // With a back buffer 100 wide, a span 50 wide from client column 80 copies 20 pixels and
      // leaves 30 to the background. A span starting past the buffer's right edge copies none.
      copied = std::clamp(layer.pixelsWidth - clientX, 0, span.width);
      // x8r8g8b8 leaves the top byte undefined; the picture keeps it zero.
      const std::uint32_t* from =
          layer.pixels + static_cast<std::size_t>(clientY) * layer.pixelsWidth + clientX;
      std::transform(from, from + copied, out, [](std::uint32_t p) { return p & 0xFFFFFFu; });
    }
    std::fill(out + copied, out + span.width, layer.backgroundRgb);
  }
}

// The same in device pixels: each one shows the logical pixel whose block holds it.
// `logicalColumn` holds that pixel's column for every device column of the screen.
void PaintScaledSpan(Image& screen, const CompositorLayer& layer, PixelRect deviceSpan,
                     const platform::DeviceScale& scale, const std::vector<int>& logicalColumn) {
  for (int y = deviceSpan.y; y < deviceSpan.y + deviceSpan.height; ++y) {
    std::uint32_t* out = &screen.At(deviceSpan.x, y);
    const int clientY = scale.ToLogical(y) - layer.bounds.y;
    const bool rowHasPixels = layer.pixels && clientY < layer.pixelsHeight;
    const std::uint32_t* row =
        rowHasPixels ? layer.pixels + static_cast<std::size_t>(clientY) * layer.pixelsWidth
                     : nullptr;
    for (int x = 0; x < deviceSpan.width; ++x) {
      const int clientX = logicalColumn[deviceSpan.x + x] - layer.bounds.x;
      // A null row, above or past the buffer's last line, gives background for the full width.
      out[x] = row && clientX < layer.pixelsWidth ? row[clientX] & 0xFFFFFFu : layer.backgroundRgb;
    }
  }
}

PixelRect Scaled(PixelRect logical, const platform::DeviceScale& scale) {
  const platform::Box box = scale.ToDevice(platform::Box{
      logical.x, logical.y, logical.x + logical.width, logical.y + logical.height});
  // The size is read off the converted box, not scaled separately from the position.
  return {box.left, box.top, box.Width(), box.Height()};
}

}  // namespace

Image CompositeLayers(int screenWidth, int screenHeight, std::uint32_t desktopRgb,
                      const std::vector<CompositorLayer>& bottomToTop,
                      const platform::DeviceScale& scale) {
  // The picture in device pixels. Spans are cut to it, which keeps row addresses and the column
  // table's indices in range.
  const PixelRect whole = Scaled({0, 0, screenWidth, screenHeight}, scale);
  Image screen(whole.width, whole.height, desktopRgb);
  std::vector<int> logicalColumn;
  // Worked out once for the picture instead of for each row of each layer; at scale one it stays
  // empty and unread.
  if (!scale.IsOne()) {
    logicalColumn.resize(static_cast<std::size_t>(whole.width));
    for (int x = 0; x < whole.width; ++x) logicalColumn[x] = scale.ToLogical(x);
  }
  const auto paint = [&](const CompositorLayer& layer, PixelRect logicalBox) {
    if (scale.IsOne()) {
      const PixelRect span = Intersect(logicalBox, whole);
      if (span.width > 0 && span.height > 0) PaintSpan(screen, layer, span);
      return;
    }
    const PixelRect span = Intersect(Scaled(logicalBox, scale), whole);
    if (span.width > 0 && span.height > 0) {
      PaintScaledSpan(screen, layer, span, scale, logicalColumn);
    }
  };
  for (const auto& layer : bottomToTop) {
    // Null means unshaped; a shape with no boxes, by contrast, paints nothing.
    if (!layer.shape) {
      paint(layer, layer.bounds);
      continue;
    }
    for (const platform::Box& box : *layer.shape) {
      paint(layer, Intersect({box.left, box.top, box.Width(), box.Height()}, layer.bounds));
    }
  }
  return screen;
}

}  // namespace headless
