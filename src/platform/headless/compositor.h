// Renders windows, bottom to top, onto a picture of the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/box_with_margin.h"
#include "platform/device_scale.h"
#include "platform/headless/image.h"
#include "platform/headless/pixel_canvas.h"

namespace headless {

struct CompositorLayer {
  PixelRect bounds;                                // screen pixels
  const std::vector<platform::Box>* shape = nullptr;  // screen pixels; null is all of bounds
  std::uint32_t backgroundRgb = 0;
  const std::uint32_t* pixels = nullptr;        // the back buffer, or null
  int pixelsWidth = 0;
  int pixelsHeight = 0;
};

// Each layer's pixels within its bounds, the screen and its shape: the back buffer's pixel
// where it covers the pixel, else the background. Layers are in logical pixels; the
// picture is in the device pixels of a monitor at `scale`.
Image CompositeLayers(int screenWidth, int screenHeight, std::uint32_t desktopRgb,
                      const std::vector<CompositorLayer>& bottomToTop,
                      const platform::DeviceScale& scale);

}  // namespace headless
