/*
 * A GDK filter on the window, installed for the object's lifetime, swallows each unmap
 * notification that Expect() has announced, then the next map notification.
 */
#include "platform/gtk/x11/own_unmaps.h"

#include <gdk/gdkx.h>

namespace gtk_backend {

OwnUnmaps::OwnUnmaps(GdkWindow* window) : window_(window), xid_(GDK_WINDOW_XID(window)) {
  gdk_window_add_filter(window_, Filter, this);
}

OwnUnmaps::~OwnUnmaps() { gdk_window_remove_filter(window_, Filter, this); }

GdkFilterReturn OwnUnmaps::Filter(GdkXEvent* native, GdkEvent*, gpointer self) {
  const XEvent& event = *static_cast<const XEvent*>(native);
  auto& unmaps = *static_cast<OwnUnmaps*>(self);
  // A child's notifications reach the window too.
  if (event.type == UnmapNotify && event.xunmap.window == unmaps.xid_ && unmaps.expected_ > 0) {
    --unmaps.expected_;
    unmaps.unmapKept_ = true;
    return GDK_FILTER_REMOVE;
  }
  // Only a map that follows a kept unmap is dropped; while unmapKept_ is false, as at the start,
  // maps go on to GDK.
  if (event.type == MapNotify && event.xmap.window == unmaps.xid_ && unmaps.unmapKept_) {
    unmaps.unmapKept_ = false;
    return GDK_FILTER_REMOVE;
  }
  return GDK_FILTER_CONTINUE;
}

}  // namespace gtk_backend
