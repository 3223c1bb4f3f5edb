// Keeps from GDK the map and unmap notifications of a popup's own hiding and showing. On a
// server without a window manager, GDK answers every unmap notification by asking the
// server whether a window manager supports _NET_WM_STATE_HIDDEN: a round trip, inside a
// frame when a burst hides the rocket layer. For an unmap the program asked for, GDK has
// seen the window withdrawn already, and the notification would only freeze the window's
// frame clock until the next map notification thaws it; so both are kept from it, in pairs,
// and its count of freezes stays as it was. The X window is unmapped all the same, and an
// unmap by another client reaches GDK as before.
#pragma once

#include <X11/Xlib.h>
#include <gdk/gdk.h>

namespace gtk_backend {

class OwnUnmaps {
 public:
  // The window must be realized.
  explicit OwnUnmaps(GdkWindow* window);
  ~OwnUnmaps();
  OwnUnmaps(const OwnUnmaps&) = delete;
  OwnUnmaps& operator=(const OwnUnmaps&) = delete;

  // Just before the program unmaps the window, while it is mapped.
  void Expect() { ++expected_; }

 private:
  static GdkFilterReturn Filter(GdkXEvent* native, GdkEvent* event, gpointer self);

  GdkWindow* window_;
  ::Window xid_;
  // Unmaps asked for whose notification has not come yet.
  int expected_ = 0;
  // An unmap notification was kept from GDK, and the map notification after it has not come.
  bool unmapKept_ = false;
};

}  // namespace gtk_backend
