// Writes an Image as an RGB PNG file.
#pragma once

#include <string>

#include "platform/headless/image.h"

namespace headless {

class AtomicFile;

// Writes the picture into the file, which its owner then commits. Throws OutputFileError
// with the reason.
void WritePng(AtomicFile& file, const Image& image);
// Writes and commits; on failure no file is left behind.
void WritePng(const std::string& path, const Image& image);

}  // namespace headless
