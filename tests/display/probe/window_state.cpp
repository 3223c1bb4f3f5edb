/*
 * Asks the X server about a window over an XClient's connection. The property readers fall back to
 * an empty list or WithdrawnState when nothing suitable can be read, and Hidden searches the list
 * from NetWmStateOf. Pressed consumes queued events, so its answer depends on earlier calls.
 */
#include "window_state.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace display_probe {

std::vector<std::string> NetWmStateOf(XClient& x, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  if (XGetWindowProperty(x.Raw(), window, XInternAtom(x.Raw(), "_NET_WM_STATE", False), 0, 64,
                         False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, so they are read as
    // Atom, not as 32-bit integers.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(x.Raw(), atoms[i]);
      names.emplace_back(name ? name : "");
      if (name) XFree(name);
    }
  }
  if (data) XFree(data);
  return names;
}

bool Hidden(XClient& x, Window window) {
  const std::vector<std::string> state = NetWmStateOf(x, window);
  return std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN") != state.end();
}

long WmState(XClient& x, Window window) {
  const Atom wmState = XInternAtom(x.Raw(), "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = WithdrawnState;
  if (XGetWindowProperty(x.Raw(), window, wmState, 0, 2, False, wmState, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count > 0) {
    state = reinterpret_cast<const long*>(data)[0];
  }
  if (data) XFree(data);
  return state;
}

bool Viewable(XClient& x, Window window) {
  XWindowAttributes attributes{};
  // A mapped window inside an unmapped parent is IsUnviewable and gives false.
  return XGetWindowAttributes(x.Raw(), window, &attributes) && attributes.map_state == IsViewable;
}

// Empties the queue of the window's presses without blocking: three waiting presses give true
// once, then false.
bool Pressed(XClient& x, Window window) {
  XEvent event{};
  bool pressed = false;
  while (XCheckWindowEvent(x.Raw(), window, ButtonPressMask, &event)) pressed = true;
  return pressed;
}

}  // namespace display_probe
