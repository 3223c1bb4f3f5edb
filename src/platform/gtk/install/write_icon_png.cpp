// Build tool: writes the program's icon, the version box's picture, as a PNG file.
#include <png.h>

#include <cstdio>
#include <vector>

#include "ui/version_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const platform::Icon icon = ui::VersionIcon();

  // Zeroed because libpng's simplified API needs the opaque pointer null before a write.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.width);
  image.height = static_cast<png_uint_32>(icon.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb;
  rgb.reserve(icon.pixels.size() * 3);
  for (const std::uint32_t pixel : icon.pixels) {
    // Each cast keeps the low eight bits, so 0x00123456 becomes 0x12, 0x34, 0x56 and the top byte
    // is dropped.
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  // A row stride of 0 means rows packed without padding, as the loop leaves them.
  if (!png_image_write_to_file(&image, argv[1], 0, rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
