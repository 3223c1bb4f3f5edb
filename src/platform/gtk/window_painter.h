// Paints a native window straight through Xlib and XRender, in the same batch of requests
// as its new geometry and shape: inside the shape its colour or its back buffer, around it
// fully transparent. A compositor then never shows a frame painted only in part, and a
// window drawn where shapes are ignored shows nothing but its shape.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <gdk/gdk.h>

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/gtk/window_box.h"

namespace gtk_backend {

// A back buffer's rows of 0x00RRGGBB, logical pixels.
struct BackBufferPixels {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

class WindowPainter {
 public:
  // The window must be realized.
  explicit WindowPainter(GdkWindow* window);
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // Device rectangles relative to the window, as from DeviceRectangles.
  void ClearToTransparent(const std::vector<XRectangle>& rectangles);
  void FillColour(const std::vector<XRectangle>& rectangles, gdi::COLORREF colour);
  // Each device pixel shows the logical pixel under it; where the buffer ends, the
  // background colour.
  void CopyBackBuffer(const std::vector<XRectangle>& rectangles, const BackBufferPixels& buffer,
                      gdi::COLORREF background, const WindowBox& box, int scale);

 private:
  // 0x00RRGGBB as the visual holds it, opaque.
  std::uint32_t DevicePixel(std::uint32_t rgb) const;

  Display* display_;
  Window window_;
  Visual* visual_;
  int depth_;
  Picture picture_;
  GC gc_;
  std::uint32_t opaque_ = 0;
  bool plainRgb_ = false;
  std::vector<std::uint32_t> rows_;
};

}  // namespace gtk_backend
