// Build tool: writes the program's icon, the version box's picture, as a PNG file for the
// Linux desktop, at its own 32 x 32 pixels or scaled to another square size.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/output_file_error.h"
#include "platform/headless/png_writer.h"
#include "ui/version_icon.h"

namespace {

// Each target pixel is the area-weighted mean of the source pixels it covers: whole
// multiples repeat the pixel art exactly, halving averages 2 x 2 blocks.
headless::Image Scaled(const toolkit::Icon& icon, int size) {
  headless::Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[3] = {0, 0, 0};
      // Target pixel (x, y) covers [x, x + 1) * width / size in source pixels.
      const double left = static_cast<double>(x) * icon.width / size;
      const double right = static_cast<double>(x + 1) * icon.width / size;
      const double top = static_cast<double>(y) * icon.height / size;
      const double bottom = static_cast<double>(y + 1) * icon.height / size;
      for (int sy = static_cast<int>(top); sy < bottom && sy < icon.height; ++sy) {
        const double h = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
        for (int sx = static_cast<int>(left); sx < right && sx < icon.width; ++sx) {
          const double w = std::min<double>(sx + 1, right) - std::max<double>(sx, left);
          const std::uint32_t pixel = icon.pixels[static_cast<std::size_t>(sy) * icon.width + sx];
          for (int channel = 0; channel < 3; ++channel) {
            sum[channel] += w * h * ((pixel >> (8 * channel)) & 0xFF);
          }
        }
      }
      const double area = (right - left) * (bottom - top);
      std::uint32_t pixel = 0;
      for (int channel = 0; channel < 3; ++channel) {
        pixel |= static_cast<std::uint32_t>(sum[channel] / area + 0.5) << (8 * channel);
      }
      image.pixels[static_cast<std::size_t>(y) * size + x] = pixel;
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  const toolkit::Icon icon = ui::VersionIcon();
  const int size = argc == 3 ? std::atoi(argv[2]) : icon.width;
  if (argc < 2 || argc > 3 || size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  try {
    headless::WritePng(argv[1], Scaled(icon, size));
  } catch (const headless::OutputFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
