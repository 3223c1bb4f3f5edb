// Requests to the compositor leave in full before GDK flushes on its own: GDK and the
// Wayland client library end the process when a write to the compositor's socket would
// block, which happens whenever the compositor reads more slowly than a busy frame writes.
#pragma once

#include <gdk/gdk.h>

namespace gtk_backend {

// Waits until the compositor has taken every request queued so far, or the connection has
// failed (left to GDK to report).
void WriteAllToCompositor(GdkDisplay* display);

// Does so after each paint of the window: one paint's requests at most are then queued
// when a later write finds the socket full.
void WriteAllAfterEachPaint(GdkWindow* window);

// Does so at the start of each pass of the main loop, before GDK flushes. The source is the
// caller's to destroy.
GSource* WriteAllBeforeEachPass(GdkDisplay* display);

}  // namespace gtk_backend
