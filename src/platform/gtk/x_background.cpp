/*
 * Converts an optional colour to a pixel of the window's own visual and makes it the background
 * the X server fills exposed parts with.
 */
#include "platform/gtk/x_background.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gtk_backend {

namespace {

// Keeps the value's top bits, as many as the visual has for the channel: with precision 5, shift
// 11 and mask 0xF800, 200 becomes 25, then 0xC800.
unsigned long Channel(GdkVisual* visual, unsigned value,
                      void (*details)(GdkVisual*, guint32*, gint*, gint*)) {
  guint32 mask = 0;
  gint shift = 0;
  gint precision = 0;
  details(visual, &mask, &shift, &precision);
  return (static_cast<unsigned long>(value >> (8 - precision)) << shift) & mask;
}

}  // namespace

void SetServerBackground(GdkWindow* window, std::optional<gdi::COLORREF> colour) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window xid = GDK_WINDOW_XID(window);
  if (!colour) {
    XSetWindowBackgroundPixmap(display, xid, None);
    return;
  }
  GdkVisual* visual = gdk_window_get_visual(window);
  // Red is the low byte: 0x00FF8000 is red 0, green 128, blue 255.
  const unsigned long pixel =
      Channel(visual, *colour & 0xFF, gdk_visual_get_red_pixel_details) |
      Channel(visual, (*colour >> 8) & 0xFF, gdk_visual_get_green_pixel_details) |
      Channel(visual, (*colour >> 16) & 0xFF, gdk_visual_get_blue_pixel_details);
  XSetWindowBackground(display, xid, pixel);
}

}  // namespace gtk_backend
