// Platform pictures (0x00RRGGBB rows) as GdkPixbufs for icons and dialog images.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <vector>

namespace gtk_backend {

// A new reference, opaque RGB; null when the size and the pixel count disagree.
GdkPixbuf* PixbufFromPixels(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace gtk_backend
