/*
 * Copies packed 32-bit pixels into a new GdkPixbuf, three bytes each, dropping the top byte.
 */
#include "platform/gtk/common/pixbuf.h"

namespace gtk_backend {

GdkPixbuf* PixbufFromPixels(int width, int height, const std::vector<std::uint32_t>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  if (!pixbuf) return nullptr;
  guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride, as GdkPixbuf may pad them: 3 pixels fill 9 bytes, but the next
    // row may start at 12.
    guchar* out = rows + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // 0x00112233 is written as the bytes 11, 22, 33.
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
      *out++ = static_cast<guchar>(pixel >> 16);
      *out++ = static_cast<guchar>(pixel >> 8);
      *out++ = static_cast<guchar>(pixel);
    }
  }
  return pixbuf;
}

}  // namespace gtk_backend
