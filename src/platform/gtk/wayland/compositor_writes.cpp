#include "platform/gtk/wayland/compositor_writes.h"

#include <gdk/gdkwayland.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

namespace gtk_backend {

void WriteAllToCompositor(GdkDisplay* display) {
  wl_display* compositor = gdk_wayland_display_get_wl_display(display);
  while (wl_display_flush(compositor) < 0 && errno == EAGAIN) {
    pollfd writable{wl_display_get_fd(compositor), POLLOUT, 0};
    poll(&writable, 1, -1);
  }
}

namespace {

void OnAfterPaint(GdkFrameClock*, gpointer window) {
  WriteAllToCompositor(gdk_window_get_display(static_cast<GdkWindow*>(window)));
}

}  // namespace

// Connected after GDK's own handler, which commits the paint.
void WriteAllAfterEachPaint(GdkWindow* window) {
  g_signal_connect_object(gdk_window_get_frame_clock(window), "after-paint",
                          G_CALLBACK(OnAfterPaint), window, GConnectFlags(0));
}

}  // namespace gtk_backend
