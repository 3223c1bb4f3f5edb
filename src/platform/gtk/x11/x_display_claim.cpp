#include "platform/gtk/x11/x_display_claim.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gdk/gdkx.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace gtk_backend {

namespace {

// A lock in the session's runtime directory, named for the compositor's socket, held
// open for the rest of the process.
bool ClaimWaylandSession() {
  std::string name = g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : "wayland-0";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::string path = std::string(g_get_user_runtime_dir()) + "/glimmerfall-" + name + ".lock";
  const int lock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock to take, the show runs rather than not at all.
  if (lock < 0) return true;
  if (flock(lock, LOCK_EX | LOCK_NB) == 0) return true;
  close(lock);
  return false;
}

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

}  // namespace

bool ClaimDisplay() {
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return ClaimWaylandSession();
  return ClaimXDisplay();
}

}  // namespace gtk_backend
