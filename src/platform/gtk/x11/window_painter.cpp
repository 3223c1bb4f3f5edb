/*
 * Draws a frame off screen and copies it to the X window in one request. Begin comes first, as it
 * makes or enlarges the canvas that the fill and copy methods draw on; Show then puts the result
 * on the window. Plain colours go through XRender, which converts them to the visual's format,
 * while back buffers are converted pixel by pixel here and sent as images.
 */
#include "platform/gtk/x11/window_painter.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <bit>

namespace gtk_backend {

namespace {

XRenderColor RenderColour(gdi::COLORREF colour) {
  // XRender channels have 16 bits; repeating the byte maps the full range, so 0x80 becomes 0x8080
  // and 0xFF becomes 0xFFFF.
  auto channel = [](unsigned value) { return static_cast<unsigned short>(value * 0x101); };
  return {channel(colour & 0xFF), channel((colour >> 8) & 0xFF), channel((colour >> 16) & 0xFF),
          0xFFFF};
}

// The value of an 8-bit channel in a TrueColor visual's mask.
std::uint32_t InMask(unsigned value, unsigned long mask) {
  // For a green mask of 0x07E0, shift is 5 and bits is 6: 0xFF loses its 2 low bits to give 0x3F,
  // which moves up to 0x07E0.
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return static_cast<std::uint32_t>(((value >> (8 - bits)) << shift) & mask);
}

}  // namespace

WindowPainter::WindowPainter(GdkWindow* window)
    : display_(GDK_WINDOW_XDISPLAY(window)),
      window_(GDK_WINDOW_XID(window)),
      visual_(GDK_VISUAL_XVISUAL(gdk_window_get_visual(window))),
      depth_(gdk_visual_get_depth(gdk_window_get_visual(window))) {
  XGCValues values{};
  // Nothing is copied from where the canvas could be hidden: no exposure events back.
  values.graphics_exposures = False;
  gc_ = XCreateGC(display_, window_, GCGraphicsExposures, &values);
  // With colour masks that together cover 0x00FFFFFF at depth 32, the complement leaves opaque_ as
  // 0xFF000000.
  const unsigned long colourBits = visual_->red_mask | visual_->green_mask | visual_->blue_mask;
  // A 32-bit visual's remaining bits are its alpha.
  opaque_ = depth_ == 32 ? static_cast<std::uint32_t>(~colourBits) : 0;
  plainRgb_ = visual_->red_mask == 0xFF0000 && visual_->green_mask == 0xFF00 &&
              visual_->blue_mask == 0xFF;
}

WindowPainter::~WindowPainter() {
  FreeCanvas();
  XFreeGC(display_, gc_);
}

void WindowPainter::Begin(int width, int height) {
  // The canvas only ever grows, each side on its own: a 300 x 200 canvas asked for 400 x 100
  // becomes 400 x 200. Growing starts a fresh pixmap with undefined contents, so the whole frame
  // must then be painted again.
  if (width <= canvasWidth_ && height <= canvasHeight_) return;
  FreeCanvas();
  canvasWidth_ = std::max(width, canvasWidth_);
  canvasHeight_ = std::max(height, canvasHeight_);
  canvas_ = XCreatePixmap(display_, window_, static_cast<unsigned>(canvasWidth_),
                          static_cast<unsigned>(canvasHeight_), static_cast<unsigned>(depth_));
  picture_ = XRenderCreatePicture(display_, canvas_, XRenderFindVisualFormat(display_, visual_), 0,
                                  nullptr);
}

void WindowPainter::Show(int width, int height) {
  if (canvas_ == None) return;
  XCopyArea(display_, canvas_, window_, gc_, 0, 0,
            static_cast<unsigned>(std::min(width, canvasWidth_)),
            static_cast<unsigned>(std::min(height, canvasHeight_)), 0, 0);
}

// Leaves canvasWidth_ and canvasHeight_ alone, because Begin still takes the larger of the old and
// new sizes after this.
void WindowPainter::FreeCanvas() {
  if (canvas_ == None) return;
  XRenderFreePicture(display_, picture_);
  XFreePixmap(display_, canvas_);
  canvas_ = None;
  picture_ = None;
}

void WindowPainter::ClearToTransparent(const std::vector<XRectangle>& rectangles) {
  if (rectangles.empty()) return;
  const XRenderColor none{0, 0, 0, 0};
  // PictOpSrc replaces what is there, alpha included; blending a fully transparent colour over the
  // canvas would change nothing.
  XRenderFillRectangles(display_, PictOpSrc, picture_, &none, rectangles.data(),
                        static_cast<int>(rectangles.size()));
}

void WindowPainter::FillColour(const std::vector<XRectangle>& rectangles, gdi::COLORREF colour) {
  if (rectangles.empty()) return;
  const XRenderColor fill = RenderColour(colour);
  XRenderFillRectangles(display_, PictOpSrc, picture_, &fill, rectangles.data(),
                        static_cast<int>(rectangles.size()));
}

std::uint32_t WindowPainter::DevicePixel(std::uint32_t rgb) const {
  if (plainRgb_) return opaque_ | rgb;
  return opaque_ | InMask((rgb >> 16) & 0xFF, visual_->red_mask) |
         InMask((rgb >> 8) & 0xFF, visual_->green_mask) | InMask(rgb & 0xFF, visual_->blue_mask);
}

void WindowPainter::CopyBackBuffer(const std::vector<XRectangle>& rectangles,
                                   const BackBufferPixels& buffer, gdi::COLORREF background,
                                   const DeviceGrid& grid, int x, int y, int left, int top) {
  const std::uint32_t backgroundPixel = DevicePixel(gdi::RgbFromColorref(background));
  for (const XRectangle& r : rectangles) {
    rows_.resize(static_cast<std::size_t>(r.width) * r.height);
    columns_.resize(r.width);
    for (int column = 0; column < r.width; ++column) {
      // Worked out once per rectangle, as every row uses the same columns. With left 100 and r.x
      // 10, column 0 is root pixel 110; if the grid puts that in logical column 55 and x is 50,
      // the buffer column is 5.
      columns_[column] = grid.LogicalX(left + r.x + column) - x;
    }
    std::uint32_t* out = rows_.data();
    for (int row = r.y; row < r.y + r.height; ++row) {
      const int sourceY = grid.LogicalY(top + row) - y;
      for (const int sourceX : columns_) {
        // Only the far edges are tested: the caller keeps the rectangles from starting left of or
        // above the window, so neither index is negative.
        const bool inBuffer = sourceX < buffer.width && sourceY < buffer.height;
        *out++ = inBuffer ? DevicePixel(buffer.pixels[sourceY * buffer.width + sourceX])
                          : backgroundPixel;
      }
    }
    XImage image{};
    image.width = r.width;
    image.height = r.height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(rows_.data());
    // The pixels are native 32-bit integers, so the image declares the host's byte order and Xlib
    // swaps them if the server's differs.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = r.width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual_->red_mask;
    image.green_mask = visual_->green_mask;
    image.blue_mask = visual_->blue_mask;
    // Sets up the image's function table, which XPutImage needs. The image only borrows rows_, so
    // it is never passed to XDestroyImage, which would free that memory. XPutImage has read the
    // pixels by the time it returns, so the next rectangle can reuse rows_.
    XInitImage(&image);
    XPutImage(display_, canvas_, gc_, &image, 0, 0, r.x, r.y, r.width, r.height);
  }
}

}  // namespace gtk_backend
