#include "platform/gtk/x11/x_display_claim.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gtk_backend {

bool ClaimXDisplay() {
  Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  const Atom selection = XInternAtom(display, "_GLIMMERFALL_SHOW", False);
  // A window of our own to own it, never mapped; the server destroys it with the
  // connection.
  const Window owner =
      XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
  // Looking and taking in one step: two starts at once must not both find it free.
  XGrabServer(display);
  const bool free = XGetSelectionOwner(display, selection) == None;
  if (free) XSetSelectionOwner(display, selection, owner, CurrentTime);
  XUngrabServer(display);
  XSync(display, False);
  if (!free) XDestroyWindow(display, owner);
  return free;
}

}  // namespace gtk_backend
