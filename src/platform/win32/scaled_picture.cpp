/*
 * Maps between a window's logical picture and screen device pixels, and paints the picture through
 * that mapping. Covering finds which part of the picture a device area needs, and Draw paints such
 * a part. Draw leaves scales of one and whole factors to GDI, and for other scales looks up each
 * device pixel's source itself.
 */
#include "scaled_picture.h"

#include <algorithm>

#include "gdi_win32.h"
#include "top_down_dib.h"

namespace win32 {

platform::Box ScaledPicture::Covering(const platform::Box& deviceArea, int windowX, int windowY,
                                      int width, int height,
                                      const platform::DeviceScale& scale) {
  const platform::Box screen = scale.CoveringLogical(deviceArea);
  return platform::Intersection({screen.left - windowX, screen.top - windowY,
                                 screen.right - windowX, screen.bottom - windowY},
                                {0, 0, width, height});
}

void ScaledPicture::Draw(::HDC dc, int originX, int originY, gdi::HDC picture,
                         const platform::Box& part, int windowX, int windowY,
                         const platform::DeviceScale& scale) {
  // The lookup below reads the picture without bounds checks, so the part must lie inside it, as
  // the cut in Covering ensures.
  if (part.Empty()) return;
  const platform::Box device = scale.ToDevice(platform::Box{
      windowX + part.left, windowY + part.top, windowX + part.right, windowY + part.bottom});
  const ::HDC source = gdi_win32::Native(picture);
  if (scale.IsOne()) {
    ::BitBlt(dc, device.left - originX, device.top - originY, part.Width(), part.Height(), source,
             part.left, part.top, SRCCOPY);
    return;
  }
  if (scale.IsWhole()) {
    // Whole blocks are what a stretch by a whole factor draws.
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, device.left - originX, device.top - originY, device.Width(), device.Height(),
                 source, part.left, part.top, part.Width(), part.Height(), SRCCOPY);
    return;
  }
  int width = 0, height = 0;
  const std::uint32_t* bits = gdi_win32::SurfaceBits(picture, &width, &height);
  if (bits == nullptr) return;
  // A device column maps to the same picture column in every row, so the mapping is worked out
  // once. Both buffers are members, so later draws can reuse their memory.
  columns_.resize(static_cast<std::size_t>(device.Width()));
  for (int x = device.left; x < device.right; ++x) {
    columns_[x - device.left] = scale.ToLogical(x) - windowX;
  }
  scratch_.resize(static_cast<std::size_t>(device.Width()) * device.Height());
  std::uint32_t* out = scratch_.data();
  for (int y = device.top; y < device.bottom; ++y) {
    // ToLogical gives a logical screen row; taking off the window's position makes it a row of the
    // picture, whose rows are `width` pixels apart.
    const std::uint32_t* row = bits + static_cast<std::size_t>(scale.ToLogical(y) - windowY) * width;
    for (const int column : columns_) *out++ = row[column];
  }
  const BITMAPINFO info = gdi_win32::TopDown32(device.Width(), device.Height());
  ::SetDIBitsToDevice(dc, device.left - originX, device.top - originY,
                      static_cast<DWORD>(device.Width()), static_cast<DWORD>(device.Height()), 0,
                      0, 0, static_cast<UINT>(device.Height()), scratch_.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace win32
