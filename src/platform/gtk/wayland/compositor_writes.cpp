#include "platform/gtk/wayland/compositor_writes.h"

#include <gdk/gdkwayland.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

namespace gtk_backend {

// The compositor may itself be waiting to write to the program, and ends a client that
// reads nothing: what it sends is read meanwhile, into the queues GDK dispatches from. A
// queue of this function's own, always empty, lets it read while events wait in GDK's.
void WriteAllToCompositor(GdkDisplay* display) {
  wl_display* compositor = gdk_wayland_display_get_wl_display(display);
  static wl_event_queue* const none = wl_display_create_queue(compositor);
  while (wl_display_flush(compositor) < 0 && errno == EAGAIN) {
    if (wl_display_prepare_read_queue(compositor, none) != 0) return;
    pollfd socket{wl_display_get_fd(compositor), POLLIN | POLLOUT, 0};
    poll(&socket, 1, -1);
    if (socket.revents & POLLIN) {
      if (wl_display_read_events(compositor) < 0) return;
    } else {
      wl_display_cancel_read(compositor);
    }
  }
}

namespace {

void OnAfterPaint(GdkFrameClock*, gpointer window) {
  WriteAllToCompositor(gdk_window_get_display(static_cast<GdkWindow*>(window)));
}

struct WritingSource {
  GSource source;
  GdkDisplay* display;
};

gboolean PrepareWriting(GSource* source, gint* timeout) {
  *timeout = -1;
  WriteAllToCompositor(reinterpret_cast<WritingSource*>(source)->display);
  return FALSE;
}

GSourceFuncs kWritingFuncs{PrepareWriting, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

// Connected after GDK's own handler, which commits the paint.
void WriteAllAfterEachPaint(GdkWindow* window) {
  g_signal_connect_object(gdk_window_get_frame_clock(window), "after-paint",
                          G_CALLBACK(OnAfterPaint), window, GConnectFlags(0));
}

// Prepared before GDK's event source, whose prepare flushes.
GSource* WriteAllBeforeEachPass(GdkDisplay* display) {
  GSource* source = g_source_new(&kWritingFuncs, sizeof(WritingSource));
  reinterpret_cast<WritingSource*>(source)->display = display;
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_attach(source, nullptr);
  return source;
}

}  // namespace gtk_backend
