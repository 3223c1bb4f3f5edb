// Reads a PNG file back as the headless desktop's Image (any PNG, flattened to RGB).
#pragma once

#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/image.h"

namespace testing_support {

// None when the file is missing or is not a PNG.
inline std::optional<headless::Image> ReadPngFile(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  headless::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  }
  return image;
}

}  // namespace testing_support
