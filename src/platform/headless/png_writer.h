// Writes an Image as an RGB PNG file.
#pragma once

#include <string>

#include "platform/headless/image.h"

namespace headless {

// Throws ImageFileError when the file cannot be written; no partial file is left behind.
void WritePng(const std::string& path, const Image& image);

}  // namespace headless
