// Pictures of the interface as GDI objects: window icons and images painted on a DC.
#pragma once

#include <cstdint>
#include <vector>

#include "windows_api.h"

namespace win32 {

// A fully opaque icon; the caller destroys it with DestroyIcon.
::HICON CreateIconFrom(const platform::Icon& icon);

// Draws width x height 0x00RRGGBB rows at (x, y), stretched to deviceWidth x deviceHeight.
void DrawPixels(::HDC dc, int x, int y, int width, int height,
                const std::vector<std::uint32_t>& pixels, int deviceWidth, int deviceHeight);

}  // namespace win32
