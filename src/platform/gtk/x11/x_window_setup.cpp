/*
 * Small direct Xlib calls on a window or the root, each going to the server without GTK keeping
 * track of the result.
 */
#include "platform/gtk/x11/x_window_setup.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gtk_backend {

void ClearServerBackground(GdkWindow* window) {
  XSetWindowBackgroundPixmap(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), None);
}

void ExcludeFromShadows(GdkWindow* window) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  // Xlib takes 32-bit property data as an array of long, even where long has 64 bits.
  const long none = 0;
  XChangeProperty(display, GDK_WINDOW_XID(window),
                  gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window),
                                                        "_COMPTON_SHADOW"),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&none),
                  1);
}

std::vector<::Window> RootStackingOrder(Display* display) {
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  std::vector<::Window> order;
  // Zero means the query failed, and the order then stays empty.
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    order.assign(children, children + count);
  }
  // Xlib allocates the list and the caller frees it; with no children it is null.
  if (children) XFree(children);
  return order;
}

}  // namespace gtk_backend
