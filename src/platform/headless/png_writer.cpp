/*
 * Encodes an Image as an 8-bit RGB PNG through libpng's simplified API, into an AtomicFile that is
 * committed only after the whole picture was written.
 */
#include "platform/headless/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/headless/atomic_file.h"
#include "platform/headless/output_file_error.h"

namespace headless {

void WritePng(AtomicFile& file, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    file.Fail("the image is empty or malformed");
  }
  std::vector<png_byte> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t pixel : image.pixels) {
    // Drops the unused top byte: 0x00FF8040 becomes the bytes FF, 80, 40.
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image png;
  // libpng expects the structure zeroed, with the version set, before its first use.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;

  // Its own descriptor, so closing the stream leaves the file's own open.
  const int descriptor = ::dup(file.Descriptor());
  std::FILE* stream = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (!stream) {
    // Saved before close, which may overwrite errno. Fail must not return here, as the code below
    // needs a stream.
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    file.Fail(std::strerror(reason));
  }
  // The row stride counts components, three per pixel, with no padding.
  const bool encoded = png_image_write_to_stdio(&png, stream, 0, rgb.data(), image.width * 3,
                                                nullptr) != 0;
  const std::string message = png.message;
  png_image_free(&png);
  bool written = std::fflush(stream) == 0 && !std::ferror(stream);
  int reason = errno;
  // Closing can fail too, but an earlier error keeps its own reason.
  if (std::fclose(stream) != 0 && written) {
    written = false;
    reason = errno;
  }
  // Checked before the encoder's result, since a failed write can also make encoding fail and
  // errno names the cause.
  if (!written) file.FailWriting(reason);
  if (!encoded) file.Fail(message);
}

void WritePng(const std::string& path, const Image& image) {
  AtomicFile file(path);
  WritePng(file, image);
  file.Commit();
}

}  // namespace headless
