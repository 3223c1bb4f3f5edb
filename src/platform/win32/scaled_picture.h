// Draws part of a window's picture on a native surface, each logical pixel the block of
// device pixels the scale rule gives it, so that the picture lands exactly on the window's
// region and on the pixels a press maps back from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/box_with_margin.h"
#include "platform/device_scale.h"
#include "platform/gdi.h"
#include "windows_api.h"

namespace win32 {

class ScaledPicture {
 public:
  // The logical pixels of a window with client (0, 0) at logical screen pixel `window`
  // that cover `deviceArea` (screen device pixels), cut to a width x height picture.
  static platform::Box Covering(const platform::Box& deviceArea, int windowX, int windowY,
                                int width, int height, const platform::DeviceScale& scale);

  // Draws `part` (client pixels) of `picture` on a DC whose (0, 0) is screen device pixel
  // (originX, originY).
  void Draw(::HDC dc, int originX, int originY, gdi::HDC picture, const platform::Box& part,
            int windowX, int windowY, const platform::DeviceScale& scale);

 private:
  // A fractional scale's blocks are one size or the next: they are copied here first.
  std::vector<std::uint32_t> scratch_;
  std::vector<int> columns_;  // the picture column of each device column
};

}  // namespace win32
