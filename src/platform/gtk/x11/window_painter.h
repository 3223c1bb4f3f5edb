// Paints an X window straight through Xlib and XRender, in the same batch of requests as
// its new geometry and shape: inside the shape its colours or back buffers, around it fully
// transparent. A compositor then never shows a frame painted only in part, and a window
// drawn where shapes are ignored shows nothing but its shape. Each frame is painted on a
// canvas (a pixmap) and copied to the window whole: X clips every rectangle drawn on a
// window by each of the rectangles of its shape, so drawing thousands of sparks straight
// onto a window of thousands of sparks costs the server their product.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <gdk/gdk.h>

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/gtk/x11/device_grid.h"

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

  // Starts a frame of width x height device pixels, the canvas as it was left where the
  // size did not grow.
  void Begin(int width, int height);
  // The frame's top-left width x height to the window.
  void Show(int width, int height);

  // On the canvas, device rectangles relative to the X window, as from DeviceRectangles.
  void ClearToTransparent(const std::vector<XRectangle>& rectangles);
  void FillColour(const std::vector<XRectangle>& rectangles, gdi::COLORREF colour);
  // Each device pixel shows the logical pixel under it of the buffer of a window at logical
  // (x, y) of the grid, the X window's top-left at root pixel (left, top), the window above
  // and left of every rectangle; where the buffer ends, the background colour.
  void CopyBackBuffer(const std::vector<XRectangle>& rectangles, const BackBufferPixels& buffer,
                      gdi::COLORREF background, const DeviceGrid& grid, int x, int y, int left,
                      int top);

 private:
  // 0x00RRGGBB as the visual holds it, opaque.
  std::uint32_t DevicePixel(std::uint32_t rgb) const;
  void FreeCanvas();

  Display* display_;
  Window window_;
  Visual* visual_;
  int depth_;
  GC gc_ = nullptr;
  Pixmap canvas_ = None;
  Picture picture_ = None;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  std::uint32_t opaque_ = 0;
  bool plainRgb_ = false;
  std::vector<std::uint32_t> rows_;
  std::vector<int> columns_;  // the buffer column of each device column of a rectangle
};

}  // namespace gtk_backend
