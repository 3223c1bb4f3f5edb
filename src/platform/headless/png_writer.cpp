#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/headless/atomic_file.h"
#include "platform/headless/image_file_error.h"

namespace headless {

void WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    throw ImageFileError("cannot write " + path + ": the image is empty or malformed");
  }
  std::vector<png_byte> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t pixel : image.pixels) {
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;

  AtomicFile file(path);
  bool written = png_image_write_to_file(&png, file.TemporaryPath().c_str(), 0, rgb.data(),
                                         image.width * 3, nullptr);
  std::string message = png.message;
  png_image_free(&png);
  if (!written) throw ImageFileError("cannot write " + path + ": " + message);
  file.Commit();
}

}  // namespace headless
