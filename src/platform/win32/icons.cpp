/*
 * Turns rows of 32-bit pixels into GDI output, either as an icon handle or as a stretched picture
 * on a DC. Both paths first check that the pixels fill the stated size, and describe them to GDI
 * as a top-down 32-bit DIB.
 */
#include "icons.h"

#include <algorithm>

#include "top_down_dib.h"

namespace win32 {
namespace {

using gdi_win32::TopDown32;

bool Complete(int width, int height, const std::vector<std::uint32_t>& pixels) {
  return width > 0 && height > 0 && pixels.size() >= std::size_t(width) * height;
}

}  // namespace

::HICON CreateIconFrom(const platform::Icon& icon) {
  if (!Complete(icon.width, icon.height, icon.pixels)) return nullptr;
  const BITMAPINFO info = TopDown32(icon.width, icon.height);
  void* bits = nullptr;
  const ::HBITMAP colour = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  // Full alpha: the icon is opaque whichever of alpha and mask the system goes by.
  std::transform(icon.pixels.begin(), icon.pixels.begin() + icon.width * icon.height,
                 static_cast<std::uint32_t*>(bits),
                 [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
  // Rows of a monochrome bitmap are padded to 16 bits: a width of 17 takes 4 bytes. Zero bits in
  // the mask mean opaque.
  const std::vector<std::uint8_t> opaque(std::size_t((icon.width + 15) / 16 * 2) * icon.height, 0);
  const ::HBITMAP mask = ::CreateBitmap(icon.width, icon.height, 1, 1, opaque.data());

  ICONINFO parts{TRUE, 0, 0, mask, colour};
  // The icon gets its own copies of both bitmaps, so they are deleted here whether or not it was
  // created.
  const ::HICON created = ::CreateIconIndirect(&parts);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return created;
}

void DrawPixels(::HDC dc, int x, int y, int width, int height,
                const std::vector<std::uint32_t>& pixels, int deviceWidth, int deviceHeight) {
  if (!Complete(width, height, pixels)) return;
  const BITMAPINFO info = TopDown32(width, height);
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchDIBits(dc, x, y, deviceWidth, deviceHeight, 0, 0, width, height, pixels.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace win32
