// Build tool: writes the program's icon, the version box's picture, as a PNG file for the
// Linux desktop entry.
#include <cstdio>

#include "platform/headless/image_file_error.h"
#include "platform/headless/png_writer.h"
#include "ui/version_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const toolkit::Icon icon = ui::VersionIcon();
  headless::Image image(icon.width, icon.height);
  image.pixels = icon.pixels;
  try {
    headless::WritePng(argv[1], image);
  } catch (const headless::ImageFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
